#pragma once

#include <QAction>

#include "core/batchtables.h"
#include "core/rowops.h"
#include "platform/form.h"
#include "ui/app.h"

class TForm2 : public tessora::platform::MainForm {
  Q_OBJECT
 public:
  explicit TForm2(Windows& windows);

  tessora::BatchTables& Tables() { return tables_; }
  tessora::RowCommandState& RowState() { return rowState_; }

  QAction* defaultmode;
  QAction* batchmode;
  QAction* addrow;
  QAction* delrow;
  QAction* addmorerow;
  QAction* delmorerow;
  QAction* delrowall;
  QAction* addconbybatch;
  QAction* addvarbybatch;
  QAction* xclear;
  QAction* gouguarr;
  QAction* about;
  QAction* help;

 private:
  void defaultmodeClick();
  void addrowClick();
  void delrowClick();
  void addmorerowClick();
  void delmorerowClick();
  void delrowallClick();
  void addconbybatchClick();
  void addvarbybatchClick();
  void xclearClick();
  void gouguarrClick();
  void aboutClick();
  void helpClick();

  Windows& windows_;
  tessora::BatchTables tables_;
  tessora::RowCommandState rowState_;
};
