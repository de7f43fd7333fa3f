// Writes a PNG of each window as it looks at start, for checking the layout by eye.
//   render_windows <output folder>
// To add a window: one line in the table below.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "core/batchtables.h"
#include "core/rowops.h"
#include "platform/editbox.h"
#include "platform/messages.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/app.h"
#include "ui/filecommands.h"

namespace {

// Rows typed as a user would leave them, each evaluated by its row rule.
void BatchInUse(Windows& w) {
  using tessora::TableId;
  const auto row = [&w](TableId id, std::int32_t r, std::initializer_list<const char*> inputs) {
    tessora::BatchTable& table = w.Form2->Table(id);
    std::int32_t col = 1;
    for (const char* text : inputs) table.SetCell(col++, r, text);
    tessora::EvaluateRow(table, r, table.Cell(1, r));
  };
  row(TableId::Agougucalxian, 1, {"3", "4"});
  row(TableId::Agougucalxian, 2, {"1", "1"});
  row(TableId::Agougucalxian, 3, {"4", "3"});
  // A pasted 400-digit leg: its cell shows the head of it, elided.
  static const std::string kLongLeg = "3." + std::string(398, '1');
  row(TableId::Agougucalxian, 4, {kLongLeg.c_str(), "4"});
  row(TableId::Bgouxiancalgu, 1, {"3", "5"});
  row(TableId::Cguxiancalgou, 1, {"12", "13"});
  tessora::AddRows(w.Form2->Table(TableId::Cguxiancalgou), 6);
  row(TableId::Dsjxcheck, 1, {"3", "4", "5"});
  row(TableId::Dsjxcheck, 2, {"1", "1", "1.4142135623731"});
  row(TableId::Ecalsqr, 1, {"1.5"});
  row(TableId::Fcalsqrt, 1, {"2"});
  w.Form2->Agougucalxian->SetCurrentCell(2, 2);
}

// Form7 as a user sees it after a search: its grid full and its count line written.
QWidget* Form7AfterSearch(Windows& w) {
  TForm7* form = w.Form7;
  form->goumin->setText(QStringLiteral("1"));
  form->goumax->setText(QStringLiteral("20"));
  form->gumin->setText(QStringLiteral("1"));
  form->gumax->setText(QStringLiteral("20"));
  QEventLoop searched;
  QObject::connect(form->Results(), &QAbstractItemModel::modelReset, &searched, &QEventLoop::quit);
  form->gocal->click();
  searched.exec();
  return form;
}

struct Shot {
  const char* file;
  std::function<QWidget*(Windows&)> window;
  // Optional: puts the window into the state worth seeing.
  std::function<void(Windows&)> prepare = nullptr;
  // Optional, once the window is on screen: opens a popup, drawn into the picture over it.
  std::function<void(Windows&)> open = nullptr;
};

// A grid's context menu, as a right-click into the cell opens it.
void OpenGridMenu(QAbstractItemView* view, int modelRow, int modelCol) {
  const QPoint at = view->visualRect(view->model()->index(modelRow, modelCol)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &event);
}

// Every panel of the basic-mode window after a worked example, the long reason lines included.
void FillForm1(Windows& w) {
  TForm1* f = w.Form1;
  const std::pair<QLineEdit*, const char*> inputs[] = {
      {f->Agou, "3"},    {f->Agu, "4"},   {f->Bgou, "3"},   {f->Bxian, "5"},
      {f->Cgu, "4"},     {f->Cxian, "5"}, {f->Dgou, "0.3"}, {f->Dgu, "0.4"},
      {f->Dxian, "0.5"}, {f->Eds, "1.5"}, {f->Fsqr, "2"}};
  for (const auto& [box, text] : inputs) {
    box->setText(QString::fromLatin1(text));
    static_cast<tessora::platform::EditBox*>(box)->SetFontColor(Qt::black);
  }
  for (QPushButton* button : {f->Acal, f->Bcal, f->Ccal, f->Dcal, f->Ecal, f->Fcal}) {
    button->click();
  }
}

// A main window's first menu, opened: the pictures of the mode items.
QWidget* OpenModeMenu(QMainWindow* form) {
  QMenu* menu = form->menuBar()->actions().constFirst()->menu();
  menu->popup(form->mapToGlobal(QPoint(0, 0)));
  return menu;
}

const Shot kShots[] = {
    {"Form1.png", [](Windows& w) -> QWidget* { return w.Form1; }},
    {"Form1-worked.png", [](Windows& w) -> QWidget* { return w.Form1; }, FillForm1},
    {"Form2.png", [](Windows& w) -> QWidget* { return w.Form2; }},
    {"Form3.png", [](Windows& w) -> QWidget* { return w.Form3; }},
    {"Form4.png", [](Windows& w) -> QWidget* { return w.Form4; }},
    {"Form5.png", [](Windows& w) -> QWidget* { return w.Form5; }},
    {"Form6.png", [](Windows& w) -> QWidget* { return w.Form6; }},
    {"Form7.png", [](Windows& w) -> QWidget* { return w.Form7; }},
    {"Form7-search.png", Form7AfterSearch},
    {"Form8.png", [](Windows& w) -> QWidget* { return w.Form8; }},
    // Batch mode in use: results in every grid, and a grid long enough to scroll.
    {"Form2-in-use.png", [](Windows& w) -> QWidget* { return w.Form2; }, BatchInUse},
    {"Form2-menu.png", [](Windows& w) -> QWidget* { return w.Form2; }, nullptr,
     [](Windows& w) {
       QGuiApplication::clipboard()->setText(QStringLiteral("3\t4\r\n"));
       OpenGridMenu(w.Form2->Agougucalxian, 2, 2);
     }},
    {"Form7-menu.png", [](Windows& w) -> QWidget* { return w.Form7; }, nullptr,
     [](Windows& w) { OpenGridMenu(w.Form7->ArrTable, 3, 1); }},
    {"Form4-add-rows.png", [](Windows& w) -> QWidget* { return w.Form4; },
     [](Windows& w) { w.Form2->addmorerow->trigger(); }},
    {"Form2-data-menu.png", [](Windows& w) -> QWidget* { return w.Form2; }, nullptr,
     [](Windows& w) {
       QMenu* data = w.Form2->exporttable->associatedObjects().isEmpty()
                         ? nullptr
                         : qobject_cast<QMenu*>(w.Form2->exporttable->associatedObjects().front());
       if (data) data->popup(w.Form2->mapToGlobal(QPoint(120, 0)));
     }},
    {"Export-dialog.png",
     [](Windows& w) -> QWidget* {
       // The batch window owns the dialog, as it does in the program.
       return tessora::ui::MakeExportDialog(w.Form2, false, QStringLiteral("已知勾和股，计算弦")).release();
     }},
    {"Export-all-dialog.png",
     [](Windows& w) -> QWidget* {
       // The batch window owns the dialog, as it does in the program.
       return tessora::ui::MakeExportDialog(w.Form2, true, QStringLiteral("Tessora")).release();
     }},
    {"Import-dialog.png",
     [](Windows& w) -> QWidget* {
       // The batch window owns the dialog, as it does in the program.
       return tessora::ui::MakeImportDialog(w.Form2).release();
     }},
    {"Form1-copy-menu.png", [](Windows& w) -> QWidget* { return w.Form1; }, FillForm1,
     [](Windows& w) {
       const QPoint at = w.Form1->process1->rect().center();
       QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.Form1->process1->mapToGlobal(at));
       QApplication::sendEvent(w.Form1->process1, &event);
     }},
    {"Form1-mode-menu.png", [](Windows& w) -> QWidget* { return OpenModeMenu(w.Form1); }},
    {"Form2-mode-menu.png", [](Windows& w) -> QWidget* { return OpenModeMenu(w.Form2); }},
};

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSORA_OFFSCREEN_CONFIG);
  }
  QApplication app(argc, argv);
  tessora::ui::InitApplication(app);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
  QDir().mkpath(outDir);

  Windows windows;
  tessora::ui::CreateWindows(windows);
  int failures = 0;
  for (const Shot& shot : kShots) {
    QWidget* window = shot.window(windows);
    if (shot.prepare) shot.prepare(windows);
    window->show();
    QApplication::processEvents();
    if (shot.open) {
      shot.open(windows);
      QApplication::processEvents();
    }
    QPixmap picture = window->grab();
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QPainter painter(&picture);
      painter.drawPixmap(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()),
                         popup->grab());
      painter.end();
      popup->close();
    }
    const QString path = QDir(outDir).filePath(QString::fromLatin1(shot.file));
    if (!picture.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
    if (window != windows.Form1) window->hide();
  }
  // A message box as the program shows one (a real, modal box), with two buttons, taken once it
  // is on screen and answered No.
  {
    const QString path = QDir(outDir).filePath(QStringLiteral("Message-box.png"));
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      timer.stop();
      if (!box->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
      } else {
        std::printf("%s\n", qPrintable(path));
      }
      box->button(QMessageBox::No)->click();
    });
    timer.start();
    windows.Form1->show();
    windows.Form1->activateWindow();
    tessora::platform::MessageRequest request;
    request.icon = tessora::platform::MessageIcon::Question;
    request.buttons = tessora::platform::MessageButtons::YesNo;
    request.caption = QStringLiteral("Tessora");
    request.text = QStringLiteral("导出的表格已有同名文件。\r要替换它吗？");
    tessora::platform::ShowMessage(request);
  }
  tessora::ui::DestroyWindows(windows);
  return failures == 0 ? 0 : 1;
}
