/*
 * Declares a window whose public pointers are null after construction and are filled by
 * BuildOnFirstShow. They do not own their controls: each control has the form or a group box as
 * its Qt parent and is destroyed with it.
 */
#pragma once

#include "platform/form.h"
#include "platform/groupbox.h"
#include "ui/app.h"
#include "ui/pitchtext.h"

// The help window: fixed usage notes in labels and group boxes, nothing that takes the focus.
class TForm8 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(Windows& windows);

  using Label = tessora::ui::PitchLabel;

  Label* Label1 = nullptr;
  GroupBox* Groupbox5 = nullptr;
  Label* Label2 = nullptr;
  GroupBox* Groupbox2 = nullptr;
  Label* Label15 = nullptr;
  Label* Label3 = nullptr;
  GroupBox* Groupbox3 = nullptr;
  Label* Label9 = nullptr;
  Label* Label4 = nullptr;
  Label* Label5 = nullptr;
  Label* Label6 = nullptr;
  Label* Label7 = nullptr;
  Label* Label8 = nullptr;
  Label* Label10 = nullptr;
  Label* Label11 = nullptr;
  Label* Label12 = nullptr;
  Label* Label13 = nullptr;
  Label* Label14 = nullptr;
  GroupBox* GroupBox1 = nullptr;
  Label* Label17 = nullptr;
  Label* Label18 = nullptr;
  Label* Label32 = nullptr;

 protected:
  void BuildOnFirstShow() override;

 private:
  // Held by reference, so the set must outlive the form; RunProgram keeps it until DestroyWindows
  // has returned.
  Windows& windows_;
};
