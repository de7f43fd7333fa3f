/*
 * Declares the batch window and the state it shares with its dialogs. The dialogs reach the tables
 * and the pending command through accessors that hand out references into this object, so what a
 * dialog changes is changed here at once. The menu actions exist once the constructor is done; the
 * labels, boxes and grids stay null until the first showing. Each grid has a key handler and an
 * edit handler, and the edit handlers meet in EvaluateEdit.
 */
#pragma once

#include <QAction>
#include <cstdint>
#include <string>

#include "core/batchtables.h"
#include "core/rowops.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/stringgrid.h"
#include "ui/app.h"

// The batch-mode window: six live grids, one per batch table, and the row and data commands.
class TForm2 : public tessora::platform::MainForm {
  Q_OBJECT
 public:
  explicit TForm2(Windows& windows);
  ~TForm2() override;

  tessora::BatchTables& Tables() { return tables_; }
  // The enum's number is the index, so the order of tables_ has to follow the order of TableId.
  tessora::BatchTable& Table(tessora::TableId id) { return tables_[static_cast<int>(id)]; }
  // Code that sets a row command clears the file command and the other way round, so that TForm3
  // acts on the latest one.
  tessora::RowCommandState& RowState() { return rowState_; }

  // The file commands after the table choice: "全部" or a table's choice name.
  void RunFileCommand(tessora::FileCommand command, const std::string& choice);

  // From here to Fcalsqrt the widgets belong to their Qt parents; these pointers do not own them.
  Label* title = nullptr;
  GroupBox* maincal = nullptr;
  GroupBox* Axiancal = nullptr;
  StringGrid* Agougucalxian = nullptr;
  GroupBox* Bgucal = nullptr;
  GroupBox* BgucalFrame = nullptr;
  StringGrid* Bgouxiancalgu = nullptr;
  GroupBox* Cgoucal = nullptr;
  GroupBox* CgoucalFrame = nullptr;
  StringGrid* Cguxiancalgou = nullptr;
  GroupBox* Dratcheckcal = nullptr;
  GroupBox* Dggxcheck = nullptr;
  StringGrid* Dsjxcheck = nullptr;
  GroupBox* Esqrcal = nullptr;
  GroupBox* Epf = nullptr;
  StringGrid* Ecalsqr = nullptr;
  GroupBox* Fsqrtcal = nullptr;
  GroupBox* Fpfg = nullptr;
  StringGrid* Fcalsqrt = nullptr;

  QAction* defaultmode = nullptr;
  QAction* batchmode = nullptr;
  QAction* addrow = nullptr;
  QAction* delrow = nullptr;
  QAction* addmorerow = nullptr;
  QAction* delmorerow = nullptr;
  QAction* delrowall = nullptr;
  QAction* addconbybatch = nullptr;
  QAction* addvarbybatch = nullptr;
  QAction* xclear = nullptr;
  QAction* exporttable = nullptr;
  QAction* importtable = nullptr;
  QAction* gouguarr = nullptr;
  QAction* about = nullptr;
  QAction* help = nullptr;

 protected:
  void BuildOnFirstShow() override;
  void FormShow() override;

 private:
  void BuildMenu();
  void BuildControls();
  void FormCreate();

  bool AgougucalxianKeyPress(char32_t key, const QString& text);
  bool BgouxiancalguKeyPress(char32_t key, const QString& text);
  bool CguxiancalgouKeyPress(char32_t key, const QString& text);
  bool DsjxcheckKeyPress(char32_t key, const QString& text);
  bool EcalsqrKeyPress(char32_t key, const QString& text);
  bool FcalsqrtKeyPress(char32_t key, const QString& text);
  void AgougucalxianSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  void BgouxiancalguSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  void CguxiancalgouSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  void DsjxcheckSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  void EcalsqrSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  void FcalsqrtSetEditText(std::int32_t col, std::int32_t row, const std::string& text);
  // The six edit handlers end here, differing in the id they pass.
  void EvaluateEdit(tessora::TableId id, std::int32_t row, const std::string& text);

  // The grids' context menu: "复制", "全部复制", "粘贴".
  void AttachCopyMenu(StringGrid* grid);
  void CopyCells(const StringGrid* grid);
  void CopyTable(const StringGrid* grid);
  void PasteCells(StringGrid* grid);

  void defaultmodeClick();
  void addrowClick();
  void delrowClick();
  void addmorerowClick();
  void delmorerowClick();
  void delrowallClick();
  void addconbybatchClick();
  void addvarbybatchClick();
  void xclearClick();
  void exporttableClick();
  void importtableClick();
  void gouguarrClick();
  void aboutClick();
  void helpClick();

  void ShowTableChoice(const char* command);
  void ShowFileChoice(tessora::FileCommand command);
  // Null until the grids are built, and for an id outside the six.
  StringGrid* GridOf(tessora::TableId id) const;
  void ShowRowCount(const char* command, const QString& caption, const QString& groupCaption);

  // Used to reach the other windows; it is a reference, so the object has to outlive this window.
  Windows& windows_;
  tessora::BatchTables tables_;
  tessora::RowCommandState rowState_;
};
