#include "ui/Unit2.h"

#include <QIcon>
#include <QMenuBar>

#include "platform/menus.h"
#include "platform/messages.h"
#include "ui/pictures.h"

using tessora::platform::AddMenu;
using tessora::platform::AddMenuItem;
using tessora::platform::ConnectGuarded;

TForm2::TForm2(Windows& windows)
    : MainForm({QStringLiteral("Tessora V1.2 [批量计算模式]"), QSize(955, 566),
                QString::fromLatin1(tessora::ui::kWindowIcon),
                tessora::platform::BorderIcons::MinimizeBox,
                tessora::platform::CloseRule::Terminate}),
      windows_(windows),
      tables_(tessora::MakeBatchTables()) {
  QMenuBar* bar = menuBar();
  QMenu* moding = AddMenu(bar, QStringLiteral("计算器模式(&M)"));
  defaultmode = AddMenuItem(moding, QStringLiteral("基本模式(&A)"), Qt::Key_F2,
                            QIcon(tessora::ui::kBasicModePicture));
  batchmode = AddMenuItem(moding, QStringLiteral("批量计算模式(&B)"), Qt::Key_F3,
                          QIcon(tessora::ui::kBatchModePicture));
  QMenu* N6 = AddMenu(bar, QStringLiteral("行(&R)"));
  addrow = AddMenuItem(N6, QStringLiteral("添加一行(&N)"), Qt::CTRL | Qt::Key_Insert);
  delrow = AddMenuItem(N6, QStringLiteral("删除一行(&E)"), Qt::CTRL | Qt::Key_Delete);
  addmorerow = AddMenuItem(N6, QStringLiteral("添加多行(&D)"), Qt::CTRL | Qt::Key_D);
  delmorerow = AddMenuItem(N6, QStringLiteral("删除多行(&K)"), Qt::CTRL | Qt::Key_K);
  delrowall = AddMenuItem(N6, QStringLiteral("删除所有行(&L)"), Qt::CTRL | Qt::Key_L);
  QMenu* N1 = AddMenu(bar, QStringLiteral("数据(&S)"));
  addconbybatch = AddMenuItem(N1, QStringLiteral("批量添加值(&L)"), Qt::SHIFT | Qt::Key_F5);
  addvarbybatch = AddMenuItem(N1, QStringLiteral("递增添加值(&D)"), Qt::SHIFT | Qt::Key_F6);
  xclear = AddMenuItem(N1, QStringLiteral("清除(&C)"), Qt::ALT | Qt::Key_C);
  QMenu* tools = AddMenu(bar, QStringLiteral("工具(&T)"));
  gouguarr = AddMenuItem(tools, QStringLiteral("勾股数组(&A)"), Qt::ALT | Qt::Key_R);
  QMenu* helping = AddMenu(bar, QStringLiteral("帮助(&H)"));
  about = AddMenuItem(helping, QStringLiteral("关于(&A)"), Qt::Key_F4);
  help = AddMenuItem(helping, QStringLiteral("使用帮助(&H)"), Qt::Key_F8);

  ConnectGuarded(defaultmode, &QAction::triggered, this, &TForm2::defaultmodeClick);
  ConnectGuarded(addrow, &QAction::triggered, this, &TForm2::addrowClick);
  ConnectGuarded(delrow, &QAction::triggered, this, &TForm2::delrowClick);
  ConnectGuarded(addmorerow, &QAction::triggered, this, &TForm2::addmorerowClick);
  ConnectGuarded(delmorerow, &QAction::triggered, this, &TForm2::delmorerowClick);
  ConnectGuarded(delrowall, &QAction::triggered, this, &TForm2::delrowallClick);
  ConnectGuarded(addconbybatch, &QAction::triggered, this, &TForm2::addconbybatchClick);
  ConnectGuarded(addvarbybatch, &QAction::triggered, this, &TForm2::addvarbybatchClick);
  ConnectGuarded(xclear, &QAction::triggered, this, &TForm2::xclearClick);
  ConnectGuarded(gouguarr, &QAction::triggered, this, &TForm2::gouguarrClick);
  ConnectGuarded(about, &QAction::triggered, this, &TForm2::aboutClick);
  ConnectGuarded(help, &QAction::triggered, this, &TForm2::helpClick);
}

void TForm2::defaultmodeClick() { tessora::ui::SwitchToBasicMode(windows_); }

// The row and data commands arrive with the batch window's grids.
void TForm2::addrowClick() {}
void TForm2::delrowClick() {}
void TForm2::addmorerowClick() {}
void TForm2::delmorerowClick() {}
void TForm2::delrowallClick() {}
void TForm2::addconbybatchClick() {}
void TForm2::addvarbybatchClick() {}
void TForm2::xclearClick() {}

void TForm2::gouguarrClick() { tessora::ui::ShowTripleWindow(windows_); }
void TForm2::aboutClick() { tessora::ui::ShowAboutBox(); }
void TForm2::helpClick() { tessora::ui::ShowHelpWindow(windows_); }
