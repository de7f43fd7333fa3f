/*
 * Builds menus, fonts and a title from the platform makers, and puts two shared rules in front of
 * the clipboard and a column box. Nothing here keeps state or connects a signal: the menu
 * functions hand their new actions back through the reference parameters, and the caller gives
 * them their effect.
 */
#include "ui/dialogparts.h"

#include "core/tabletext.h"
#include "core/valuefill.h"
#include "platform/fonts.h"
#include "platform/gridmenu.h"
#include "platform/makers.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "platform/picture.h"
#include "ui/pictures.h"

namespace tessora::ui {

void AddModeMenu(QMenuBar* bar, QAction*& basicMode, QAction*& batchMode) {
  QMenu* moding = platform::AddMenu(bar, QStringLiteral("计算器模式(&M)"));
  basicMode = platform::AddMenuItem(moding, QStringLiteral("基本模式(&A)"), Qt::Key_F2,
                                    platform::Picture(kBasicModePicture));
  batchMode = platform::AddMenuItem(moding, QStringLiteral("批量计算模式(&B)"), Qt::Key_F3,
                                    platform::Picture(kBatchModePicture));
}

void AddHelpMenu(QMenuBar* bar, QAction*& about, QAction*& help) {
  QMenu* helping = platform::AddMenu(bar, QStringLiteral("帮助(&H)"));
  about = platform::AddMenuItem(helping, QStringLiteral("关于(&A)"), Qt::Key_F4);
  help = platform::AddMenuItem(helping, QStringLiteral("使用帮助(&H)"), Qt::Key_F8);
}

QFont OuterGroupFont() { return platform::UiFont(platform::Face::MsSansSerif, 13, true); }
QFont InnerGroupFont() { return platform::UiFont(platform::Face::MsSansSerif, 11); }

platform::Label* MakeTitle(QWidget* client, int width) {
  auto* title =
      platform::MakeFixedLabel("title", QStringLiteral("Tessora"), client, {0, 0, width, 20},
                               platform::UiFont(platform::Face::HeiTi, 20));
  title->setAlignment(Qt::AlignCenter);
  return title;
}

void CopyRows(std::int64_t rows, const std::function<std::string()>& text) {
  // A count equal to the limit is still copied. The count is the caller's word and is not compared
  // with the text, and `text` must hold a function, since calling an empty one throws.
  if (rows > kMaxCopyRows) {
    platform::ShowWarning(QString::fromUtf8(kTooManyCopyRowsWarning));
    return;
  }
  platform::SetClipboardText(text());
}

void ApplyColumnChoices(const platform::ComboBox* table, platform::ComboBox* column) {
  const auto choice = ColumnChoices(table->Text().toStdString());
  if (!choice) return;
  // Cleared only after the lookup has succeeded, so a half-typed table name does not cost the user
  // the present entries.
  column->clear();
  for (const std::string& name : choice->columns) column->addItem(QString::fromStdString(name));
  // An editable box makes its first entry current when it gets entries; the text decides.
  column->setCurrentIndex(-1);
  // Must come last: setting the index to -1 also empties the edit text of an editable box.
  column->SetText(QString::fromStdString(choice->text));
}

}  // namespace tessora::ui
