#pragma once

#include <QPointer>
#include <QTableView>
#include <memory>

#include "platform/bitmapbutton.h"
#include "platform/editbox.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "ui/app.h"
#include "ui/pitchtext.h"
#include "ui/triplemodel.h"
#include "ui/triplerunner.h"

namespace tessora::ui {

// The result grid: read-only, every typed character dropped (so no type-ahead search and no
// copy), while arrows, Page keys and the mouse still move and widen the selection.
class TripleGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TripleGrid(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessora::ui

// The triple window: two ranges of legs in, the Pythagorean triples found and their number out.
class TForm7 : public tessora::platform::Form {
  Q_OBJECT
 public:
  explicit TForm7(Windows& windows);
  ~TForm7() override;

  using Label = tessora::ui::PitchLabel;

  Label* title = nullptr;
  GroupBox* setvalue = nullptr;
  Label* xgoumin = nullptr;
  Label* xgumin = nullptr;
  Label* xgoumax = nullptr;
  Label* xgumax = nullptr;
  EditBox* goumin = nullptr;
  EditBox* goumax = nullptr;
  EditBox* gumin = nullptr;
  EditBox* gumax = nullptr;
  Label* xresult = nullptr;
  tessora::platform::BitmapButton* gocal = nullptr;
  GroupBox* calx = nullptr;
  tessora::ui::TripleGrid* ArrTable = nullptr;
  tessora::platform::Label* madeby = nullptr;

  tessora::ui::TripleTableModel* Results() const { return model_; }
  // True from the start of a search until its rows are shown or it is cancelled.
  bool Searching() const { return runner_->Running(); }
  tessora::ui::TripleRunner& Runner() { return *runner_; }

 protected:
  void FormShow() override;
  void BuildOnFirstShow() override;
  // No FormClose: closing only hides, so a running search goes on and its rows and count line
  // are there when the window is shown again.

 private:
  void FormCreate();
  void gocalClick();
  void SearchEnded();
  void ShowRows(const tessora::ui::TripleResultPtr& result);
  // The result grid's context menu: "复制" and "全部复制".
  void ArrTableCopyClick();
  void ArrTableCopyAllClick();

  Windows& windows_;
  tessora::ui::TripleTableModel* model_ = nullptr;
  std::unique_ptr<tessora::ui::TripleRunner> runner_;
  // Where the focus went when the button it was on turned grey for a search.
  QPointer<QWidget> focusLeftButtonFor_;
};
