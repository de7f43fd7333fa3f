// The batch window's file commands, driven from their menu items and shortcuts through the
// table-choice dialog and Qt's own file dialogs; and the basic window's derivation copy.

#include "ui/filecommands.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <csignal>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "uitestfixture.h"

using tessora::TableId;
using tessora::uitest::UiFixture;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// What the file dialog showed when it came up.
struct FileDialogSeen {
  bool shown = false;
  QString title;
  QStringList filters;
  QString folder;
  bool ownDialog = false;
};

// Runs action; when Qt's file dialog comes up it takes `path` as the file name and is
// accepted with its own button, or cancelled when path is empty. The dialog's question about
// replacing a file that is there is answered yes. onAccepted runs as the accepted dialog goes,
// before the command goes on with the file.
FileDialogSeen WithFileDialog(const std::function<void()>& action, const QString& path,
                              const std::function<void()>& onAccepted = {}) {
  FileDialogSeen seen;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal);
        box != nullptr && box->isVisible() && qobject_cast<QFileDialog*>(box->parentWidget())) {
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (seen.shown || dialog == nullptr || !dialog->isVisible()) return;
    seen = {true, dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath(),
            dialog->testOption(QFileDialog::DontUseNativeDialog)};
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (path.isEmpty()) {
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      return;
    }
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    if (onAccepted) QObject::connect(dialog, &QDialog::accepted, onAccepted);
    QPointer<QPushButton> accept = buttons->button(QDialogButtonBox::Save);
    if (accept == nullptr) accept = buttons->button(QDialogButtonBox::Open);
    // Pressed after this turn of the timer: a question the dialog asks then comes in a loop of
    // its own, which this timer must go on watching.
    QTimer::singleShot(0, accept, [accept] { QTest::mouseClick(accept, Qt::LeftButton); });
  });
  timer.start();
  action();
  timer.stop();
  return seen;
}

// Presses 取消 on the file progress dialog as soon as it is up, or once its bar has moved
// (`midway`: the work has begun, scratch files and all); counts the presses.
class CancelOnProgress {
 public:
  explicit CancelOnProgress(bool midway = false) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this, midway] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(top);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        if (dialog->objectName() != QStringLiteral("fileProgress")) continue;
        if (midway && dialog->findChild<QProgressBar*>()->value() == 0) continue;
        width = dialog->width();
        titleWidth = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        ++presses;
        timer_.stop();
      }
    });
    timer_.start();
  }
  int presses = 0;
  int width = 0, titleWidth = 0;

 private:
  QTimer timer_;
};

// Descriptors of this process open on files in the folder, deleted ones included: what the
// xlsx library's scratch files would keep if they were left open.
// Windows refuses to delete a file that is open, so there a scratch file left open stays in the
// folder, which the tests' listings of it catch.
int OpenFilesIn(const QString& folder) {
#ifdef _WIN32
  Q_UNUSED(folder);
  return 0;
#else
  int open = 0;
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  for (const QString& fd : QDir(QStringLiteral("/proc/self/fd"))
                               .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    char target[4096];
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
    const ssize_t length = readlink(link.constData(), target, sizeof target);
    if (length > 0 && QFile::decodeName(QByteArray(target, static_cast<int>(length)))
                          .startsWith(canonical + QLatin1Char('/'))) {
      ++open;
    }
  }
  return open;
#endif
}

// A right-click at a point of the widget, through its window as the platform sends it.
void RightClickAt(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT
  UiFixture fx;
  std::unique_ptr<QTemporaryDir> dir;

  TForm2* f2() { return fx.windows.Form2; }
  TForm3* f3() { return fx.windows.Form3; }
  tessora::BatchTable& table(TableId id) { return f2()->Table(id); }
  QString at(const QString& name) { return dir->filePath(name); }

  static void choose(tessora::platform::ComboBox* box, const QString& entry) {
    box->setFocus();
    const int target = box->findText(entry);
    QVERIFY(target >= 0);
    while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->Text(), entry);
  }

  // The rows' inputs, then the row rule over them, as a fill would leave them.
  void fill(TableId id, const std::vector<std::vector<std::string>>& rows) {
    tessora::BatchTable& t = table(id);
    t.SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        t.SetCell(static_cast<std::int32_t>(c + 1), static_cast<std::int32_t>(r + 1), rows[r][c]);
      }
    }
    tessora::RecomputeRows(t, 1, t.RowCount() - 1);
  }
  // n rows of Ecalsqr: bases 1 ... n and their squares.
  void fillSquares(std::int32_t n) {
    tessora::BatchTable& t = table(TableId::Ecalsqr);
    t.SetRowCount(n + 1);
    for (std::int32_t row = 1; row <= n; ++row) t.SetCell(1, row, tessora::IntToText(row));
    tessora::RecomputeRows(t, 1, n);
  }

  // The batch window active again, with a focus widget for the next keys. The window manager,
  // or on Wayland the compositor, gives it back its activation when a dialog goes; offscreen,
  // nothing does. QTest::qWaitForWindowActive() would not do: on Wayland, where Qt does not
  // claim window activation, it waits only for the window to be exposed, which it still is,
  // and the keys would come before the compositor's focus and reach no window.
  bool batchActive() {
    f2()->activateWindow();
    return tessora::uitest::ActiveAsAfterAClick(f2()) && QApplication::focusWidget() != nullptr;
  }

  // Ctrl+S, the table chosen in the table-choice dialog, its OK, then the save dialog.
  FileDialogSeen exportByKeys(const QString& entry, const QString& path,
                              const std::function<void()>& onAccepted = {}) {
    if (!batchActive()) return {};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    if (!f3()->isVisible()) return {};
    choose(f3()->addto, entry);
    return WithFileDialog([&] { QTest::mouseClick(f3()->ok, Qt::LeftButton); }, path, onAccepted);
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    fx.Create();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(tessora::uitest::WaitActive(f2()));
    // The progress dialog comes only in the tests that ask for it, however slow the machine.
    tessora::ui::SetFileProgressDelay(std::chrono::hours(24));
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    fx.Destroy();
    dir.reset();
  }

  QStringList texts(TableId id) {
    QStringList all;
    const tessora::BatchTable& t = table(id);
    for (std::int32_t row = 0; row < t.RowCount(); ++row) {
      for (std::int32_t col = 0; col < t.ColCount(); ++col) {
        all << QString::fromStdString(t.Cell(col, row));
      }
    }
    return all;
  }

  // Ctrl+O, the table chosen, its OK, then the open dialog.
  FileDialogSeen importByKeys(const QString& entry, const QString& path) {
    if (!batchActive()) return {};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    if (!f3()->isVisible()) return {};
    choose(f3()->addto, entry);
    return WithFileDialog([&] { QTest::mouseClick(f3()->ok, Qt::LeftButton); }, path);
  }

  void exportsOneTableAsCsvWithTheShownTexts() {
    fill(TableId::Agougucalxian, {{"3", "4"}, {"4", "3"}, {"1", "1"}, {}, {"1.50", "007"}});
    const FileDialogSeen seen = exportByKeys(QStringLiteral("已知勾和股，计算弦"), at("a.csv"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("导出表格"));
    QVERIFY(seen.ownDialog);
    QCOMPARE(seen.filters.size(), 2);
    QVERIFY(seen.filters[0].endsWith(QStringLiteral("(*.csv)")));
    QVERIFY(seen.filters[1].endsWith(QStringLiteral("(*.xlsx)")));
    QVERIFY(!f3()->isVisible());
    QCOMPARE(ReadAll(at("a.csv")), QByteArray("\xEF\xBB\xBF"
                                              "勾,股,弦\r\n"
                                              "3,4,5\r\n"
                                              "4,3,勾大于股\r\n"
                                              "1,1,1.4142135623731\r\n"
                                              ",,\r\n"
                                              "1.50,007,7.15891053163818\r\n"));
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.csv"});

    // The next save dialog opens where the last file went.
    QDir(dir->path()).mkdir(QStringLiteral("sub"));
    QVERIFY(exportByKeys(QStringLiteral("平方运算"), at("sub/e.csv")).shown);
    const FileDialogSeen again = exportByKeys(QStringLiteral("平方运算"), QString());
    QCOMPARE(again.folder, QDir(at("sub")).absolutePath());
    QVERIFY(!QFile::exists(at("sub/e.csv.xlsx")));
  }

  void exportsAllSixAsOneWorkbookFromTheMenu() {
    fill(TableId::Dsjxcheck, {{"3", "4", "5"}});
    QMenuBar* bar = f2()->menuBar();
    QAction* data = nullptr;
    for (QAction* top : bar->actions()) {
      if (top->menu() && top->menu()->actions().contains(f2()->exporttable)) data = top;
    }
    QVERIFY(data);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(data).center());
    QTRY_VERIFY(data->menu()->isVisible());
    QCOMPARE(f2()->exporttable->text(), QStringLiteral("导出表格(&E)…"));
    QCOMPARE(f2()->exporttable->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QTest::mouseClick(data->menu(), Qt::LeftButton, {},
                      data->menu()->actionGeometry(f2()->exporttable).center());
    QTRY_VERIFY(f3()->isVisible());
    QCOMPARE(f3()->addto->Text(), QStringLiteral("全部"));
    const FileDialogSeen seen =
        WithFileDialog([&] { QTest::mouseClick(f3()->ok, Qt::LeftButton); }, at("all"));
    // Six tables go into one workbook only; the suffix comes with the type.
    QCOMPARE(seen.filters.size(), 1);
    QVERIFY(seen.filters[0].endsWith(QStringLiteral("(*.xlsx)")));
    QVERIFY(ReadAll(at("all.xlsx")).startsWith("PK\x03\x04"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"all.xlsx"});

    // A CSV name for six tables is refused, and nothing is written.
    fx.ExpectWarning(
        QStringLiteral("一个CSV文件只能存放一个表格。导出“全部”表格时请选择Excel 工作簿（.xlsx），"
                       "每个表格一张工作表。"));
    exportByKeys(QStringLiteral("全部"), at("all.csv"));
    QVERIFY(!QFile::exists(at("all.csv")));
  }

  // Run as root, permission bits stop nothing; a folder that is a file stops everyone.
  void aFolderThatCannotBeWrittenGivesAFailureBoxAndNoFile() {
    fill(TableId::Agougucalxian, {{"3", "4"}});
    WriteAll(at("plain"), "not a folder");
    for (const QString& name : {QStringLiteral("plain/a.csv"), QStringLiteral("plain/a.xlsx")}) {
      fx.ExpectFailure(QStringLiteral("无法导出到文件“%1”。\n请检查文件夹是否存在并允许写入、"
                                      "磁盘是否还有空间。\n（")
                           .arg(QDir::toNativeSeparators(at(name))));
      QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), at(name)).shown);
      fx.VerifyBoxes();
    }
    QCOMPARE(ReadAll(at("plain")), QByteArray("not a folder"));
  }

  // A disk that fills up halfway: the file-size limit makes every write past it fail, for
  // root too. It is below the smallest workbook, so it stops the workbook itself and not only
  // the scratch files of its library. The file that was there keeps its old contents; no piece of
  // the new one stays.
  void aFullDiskLeavesTheOldFileAndNoPiece() {
#ifdef _WIN32
    QSKIP("Windows has no per-process file-size limit to stand in for a full disk");
#else
    fillSquares(50'000);
    for (const QString& name : {QStringLiteral("old.csv"), QStringLiteral("old.xlsx")}) {
      WriteAll(at(name), "old contents");
      // The reason is the system's, in Chinese: the file-size limit here, a full disk where
      // the disk fills up.
      fx.ExpectFailure(QStringLiteral("无法导出到文件“%1”。\n请检查文件夹是否存在并允许写入、"
                                      "磁盘是否还有空间。\n（文件超过了允许的大小）")
                           .arg(QDir::toNativeSeparators(at(name))));
      rlimit before{};
      getrlimit(RLIMIT_FSIZE, &before);
      auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
      // The limit comes only once the dialogs are gone: it holds for every file of the process,
      // and on Wayland the windows' pictures go to the compositor in memory files, which a full
      // disk leaves alone.
      const FileDialogSeen seen = exportByKeys(QStringLiteral("平方运算"), at(name), [&] {
        rlimit small = before;
        small.rlim_cur = 4 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
      });
      setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, previousHandler);
      QVERIFY(seen.shown);
      fx.VerifyBoxes();
      QCOMPARE(ReadAll(at(name)), QByteArray("old contents"));
      QCOMPARE(OpenFilesIn(dir->path()), 0);
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"old.csv", "old.xlsx"}));
#endif
  }

  void aCancelledExportLeavesNoFile() {
    fillSquares(300'000);
    tessora::ui::SetFileProgressDelay(std::chrono::milliseconds(0));
    fx.AllowProgress();
    for (const auto& [name, midway] : {std::pair{QStringLiteral("big.csv"), false},
                                       std::pair{QStringLiteral("big.xlsx"), false},
                                       std::pair{QStringLiteral("big.xlsx"), true}}) {
      CancelOnProgress cancel(midway);
      QVERIFY(exportByKeys(QStringLiteral("平方运算"), at(name)).shown);
      QCOMPARE(cancel.presses, 1);
      QVERIFY(!QFile::exists(at(name)));
      QCOMPARE(OpenFilesIn(dir->path()), 0);
      // The dialog is as wide as its title, which names the window and its mode.
      QVERIFY(cancel.width >= cancel.titleWidth);
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    const QWidgetList tops = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(tops.begin(), tops.end(), [](QWidget* w) {
      return qobject_cast<QProgressDialog*>(w) != nullptr && w->isVisible();
    }));
  }

  // Over a file that is there, both formats keep its permissions and write through a link to
  // its target; a pipe is refused at once instead of blocking the window until someone reads
  // it; a name as long as the folder allows works.
  void anExportOverAFileKeepsItAsItWas() {
#ifdef _WIN32
    QSKIP("pipes, devices, links and Unix permissions: POSIX file kinds that Windows names otherwise");
#else
    fill(TableId::Agougucalxian, {{"3", "4"}});
    for (const QString& suffix : {QStringLiteral(".csv"), QStringLiteral(".xlsx")}) {
      const QString pipe = at("pipe" + suffix);
      QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
      const QString own = at("own" + suffix), real = at("real" + suffix), link = at("link" + suffix);
      WriteAll(own, "old");
      QVERIFY(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
      QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), own).shown);
      struct stat mode {};
      QCOMPARE(stat(QFile::encodeName(own).constData(), &mode), 0);
      QCOMPARE(mode.st_mode & 0777, 0600u);
      QVERIFY(ReadAll(own).size() > 10);
      QVERIFY(suffix == QStringLiteral(".csv") || ReadAll(own).startsWith("PK\x03\x04"));

      WriteAll(real, "old");
      QVERIFY(QFile::link(real, link));
      QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), link).shown);
      // A workbook holds the time it was written: two of them are alike only in their start.
      const auto written = [&](const QString& path) {
        return suffix == QStringLiteral(".csv") ? ReadAll(path) == ReadAll(own)
                                                : ReadAll(path).startsWith("PK\x03\x04");
      };
      QVERIFY(QFileInfo(link).isSymLink());
      QVERIFY(written(real));

      const QString longName = at(QString(255 - suffix.size(), QLatin1Char('n')) + suffix);
      QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), longName).shown);
      QVERIFY(written(longName));
      QVERIFY(QFile::remove(longName));

      fx.ExpectWarning(QStringLiteral("“%1”不是普通文件（可能是文件夹、管道或设备），不能导出到这里。"
                                      "请选择其他文件名。")
                           .arg(QDir::toNativeSeparators(pipe)));
      QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), pipe).shown);
      fx.VerifyBoxes();
      QVERIFY(!QFileInfo(pipe).isFile() && QFileInfo::exists(pipe));
    }
    // Nothing else is left behind.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"link.csv", "link.xlsx", "own.csv", "own.xlsx", "pipe.csv", "pipe.xlsx",
                          "real.csv", "real.xlsx"}));
#endif
  }

  // A pipe, or a device behind a link, is never opened: opening a pipe would wait for a
  // writer with the window frozen, a device would give data without end.
  void anImportOfAPipeOrADeviceIsRefusedAtOnce() {
#ifdef _WIN32
    QSKIP("pipes, devices, links and Unix permissions: POSIX file kinds that Windows names otherwise");
#else
    fill(TableId::Agougucalxian, {{"3", "4"}});
    const QStringList before = texts(TableId::Agougucalxian);
    QVERIFY(mkfifo(QFile::encodeName(at("fifo.csv")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at("zero.csv")));
    for (const char* name : {"fifo.csv", "zero.csv"}) {
      fx.ExpectWarning(QStringLiteral("“%1”不是普通文件（可能是管道、设备或套接字），不能导入。"
                                      "请选择CSV文件或以制表符分隔的文本文件。")
                           .arg(QDir::toNativeSeparators(at(name))));
      QVERIFY(importByKeys(QStringLiteral("已知勾和股，计算弦"), at(name)).shown);
      fx.VerifyBoxes();
      QCOMPARE(texts(TableId::Agougucalxian), before);
    }
#endif
  }

  void importsAFileIntoTheChosenTableAndItsGrid() {
    fill(TableId::Agougucalxian, {{"3", "4"}, {"4", "3"}, {"1.50", "007"}, {}});
    const QStringList before = texts(TableId::Agougucalxian);
    QVERIFY(exportByKeys(QStringLiteral("已知勾和股，计算弦"), at("a.csv")).shown);
    fill(TableId::Agougucalxian, {{"9", "9"}});
    const FileDialogSeen seen = importByKeys(QStringLiteral("已知勾和股，计算弦"), at("a.csv"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("导入表格"));
    QVERIFY(seen.ownDialog);
    QCOMPARE(texts(TableId::Agougucalxian), before);
    QCOMPARE(f2()->Agougucalxian->model()->rowCount(), 4);

    // A GBK file with a header, written by a spreadsheet set to Chinese, into another table.
    QByteArray gbk = QByteArray::fromHex("b5d7cafd");  // 底数
    gbk += "\r\n1.5\r\n12\r\n";
    WriteAll(at("gbk.csv"), gbk);
    QVERIFY(importByKeys(QStringLiteral("平方运算"), at("gbk.csv")).shown);
    QCOMPARE(table(TableId::Ecalsqr).RowCount(), 3);
    QCOMPARE(table(TableId::Ecalsqr).Cell(2, 1), std::string("2.25"));
    QCOMPARE(table(TableId::Ecalsqr).Cell(2, 2), std::string("144"));
    QCOMPARE(f2()->Ecalsqr->model()->rowCount(), 2);
  }

  void badFilesAreRefusedAndTheTableStays() {
    fill(TableId::Agougucalxian, {{"3", "4"}, {"5", "12"}});
    const QStringList before = texts(TableId::Agougucalxian);
    WriteAll(at("bad.csv"), "勾,股\r\n3,4\r\n5,1x2\r\n");
    WriteAll(at("wide.csv"), "3,4\r\n5,12,13,14\r\n");
    WriteAll(at("bin.csv"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    WriteAll(at("empty.csv"), "");
    {
      QFile huge(at("huge.csv"));  // sparse: two gigabytes that take no room
      QVERIFY(huge.open(QIODevice::WriteOnly));
      QVERIFY(huge.resize(qint64{2} << 30));
    }
    const struct {
      const char* file;
      QString warning;
    } cases[] = {
        {"bad.csv",
         QStringLiteral("文件第3行第2列的“1x2”不是数字，不能导入。导入的内容只能是由数字和最多"
                        "一个小数点组成的数，可以带负号和指数（如-2、1.5E-7）。")},
        {"wide.csv",
         QStringLiteral("文件第2行有4列，多于表格“已知勾和股，计算弦”的3列（2个输入列和1个结果列），"
                        "不能导入。")},
        {"bin.csv",
         QStringLiteral("这个文件不是文本表格（其中有二进制数据），不能导入。请选择CSV文件或"
                        "以制表符分隔的文本文件。")},
        {"empty.csv", QStringLiteral("文件是空的，没有可导入的内容。")},
        {"huge.csv", QStringLiteral("文件有2048 MB，超过了导入文件256 MB的上限，不能导入。")},
    };
    for (const auto& c : cases) {
      fx.ExpectWarning(c.warning);
      QVERIFY(importByKeys(QStringLiteral("已知勾和股，计算弦"), at(c.file)).shown);
      fx.VerifyBoxes();
      QCOMPARE(texts(TableId::Agougucalxian), before);
    }

    // One file fills one table: "全部" is refused and the choice stays open.
    fx.ExpectWarning(QStringLiteral("导入表格时请选择一个表格，文件中的数据将导入该表格。"));
    QVERIFY(batchActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(f3()->isVisible());
    QTest::mouseClick(f3()->ok, Qt::LeftButton);
    QVERIFY(f3()->isVisible());
    f3()->close();
  }

  void aCancelledImportLeavesTheTable() {
    fill(TableId::Ecalsqr, {{"2"}, {"3"}});
    const QStringList before = texts(TableId::Ecalsqr);
    QByteArray big;
    for (int i = 1; i <= 300'000; ++i) big += QByteArray::number(i) + "\n";
    WriteAll(at("big.csv"), big);
    tessora::ui::SetFileProgressDelay(std::chrono::milliseconds(0));
    fx.AllowProgress();
    CancelOnProgress cancel;
    QVERIFY(importByKeys(QStringLiteral("平方运算"), at("big.csv")).shown);
    QCOMPARE(cancel.presses, 1);
    QCOMPARE(texts(TableId::Ecalsqr), before);
    QCOMPARE(f2()->Ecalsqr->model()->rowCount(), 2);
  }
};

class DerivationCopyTest : public QObject {
  Q_OBJECT
  UiFixture fx;

  TForm1* f1() { return fx.windows.Form1; }

  static QMenu* menuOn(QWidget* widget) {
    RightClickAt(widget, widget->rect().center());
    return tessora::uitest::OpenedMenu();
  }
  static bool chooseCopy(QMenu* menu) {
    if (menu == nullptr) return false;
    QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() == nullptr ||
        menu->activeAction()->text() != QStringLiteral("复制计算过程")) {
      return false;
    }
    QTest::keyClick(menu, Qt::Key_Return);
    return !menu->isVisible();
  }

 private slots:
  void init() {
    fx.Create();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    fx.Destroy();
  }

  static void enter(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    UiFixture::Type(box, text);
  }

  void copiesTheShownLinesOfADerivation() {
    enter(f1()->Agou, QStringLiteral("3"));
    enter(f1()->Agu, QStringLiteral("4"));
    QTest::mouseClick(f1()->Acal, Qt::LeftButton);
    // A right-click on a line or on the box around it opens the same menu.
    for (QWidget* where :
         {static_cast<QWidget*>(f1()->Aprocess2), static_cast<QWidget*>(f1()->process1)}) {
      QGuiApplication::clipboard()->setText(QStringLiteral("before"));
      QMenu* menu = menuOn(where);
      QVERIFY(menu);
      QCOMPARE(menu->accessibleName(), QStringLiteral("复制计算弦的计算过程"));
      QVERIFY(chooseCopy(menu));
      QCOMPARE(QGuiApplication::clipboard()->text(),
               QStringLiteral("c^2=a^2+b^2\r\n   =3^2+4^2\r\n   =9+16=25\r\n∴c=5"));
    }
  }

  void copiesTheReasonsOfAVerdict() {
    enter(f1()->Dgou, QStringLiteral("3"));
    enter(f1()->Dgu, QStringLiteral("4"));
    enter(f1()->Dxian, QStringLiteral("5"));
    QTest::mouseClick(f1()->Dcal, Qt::LeftButton);
    QMenu* menu = menuOn(f1()->reason1);
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), QStringLiteral("复制直角三角形判定的理由"));
    QVERIFY(chooseCopy(menu));
    const QString want =
        f1()->reason2->Caption().isEmpty()
            ? f1()->reason1->Caption()
            : f1()->reason1->Caption() + QStringLiteral("\r\n") + f1()->reason2->Caption();
    QVERIFY(!want.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), want);
  }

  void anEmptyBoxOffersNothingToCopy() {
    QMenu* menu = menuOn(f1()->process3);
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QVERIFY(!menu->actions().front()->isEnabled());
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }
};

int main(int argc, char** argv) {
  // Where the program shows the system's file dialogs (Windows), the tests drive Qt's own.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  tessora::ui::InitApplication(app);
  int status = 0;
  {
    FileCommandsTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  {
    DerivationCopyTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "filecommands_test.moc"
