#include "ui/filecommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/application.h"
#include "platform/messages.h"

namespace tessora::ui {
namespace {

std::chrono::milliseconds progressDelay = kFileProgressDelay;
// Shared by both dialogs and set as soon as a file is chosen, so it stays changed even when the
// work then fails or is refused.
QString lastFolder;

// These texts are also compared with the filter the dialog reports, so the list and the
// comparisons must use the same constants.
const QString kCsvFilter = QStringLiteral("CSV 文件（逗号分隔） (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");

// Reports work done in a modal progress dialog that appears once the work has taken longer
// than the delay. The work runs on this thread; the dialog's events are taken between steps.
class FileProgress : public QObject {
 public:
  // The delay counts from here, so create the object right before the work, not before a dialog
  // the user may leave open.
  FileProgress(QWidget* window, QString label) : window_(window), label_(std::move(label)) {
    clock_.start();
  }
  // The QPointer turns null if the dialog was already destroyed along with its window, and
  // deleting null does nothing.
  ~FileProgress() override { delete dialog_; }
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;

  // The callback holds `this`, so it must not be called once this object is gone.
  WorkProgress Callback() {
    return [this](std::int64_t done, std::int64_t total) { return Step(done, total); };
  }
  bool Cancelled() const { return cancelled_; }

 private:
  // Work that ends within the delay shows no dialog. Progress is in thousandths, rounded down: 3
  // of 8 gives 3000 / 8 = 375, and a total of zero gives 0 instead of a division by zero. Events
  // are taken before the flag is read, so a cancel clicked during this step already stops the work
  // here.
  bool Step(std::int64_t done, std::int64_t total) {
    if (!dialog_ && clock_.elapsed() >= progressDelay.count()) Show();
    if (dialog_) {
      bar_->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
      QCoreApplication::processEvents();
    }
    return !cancelled_;
  }

  void Show() {
    dialog_ = platform::MakeProgressDialog(window_, label_, &bar_);
    dialog_->setObjectName(QStringLiteral("fileProgress"));
    // The signal arrives inside processEvents and only sets a flag; the work itself stops when
    // Step returns. The class derives from QObject to serve as context here.
    connect(dialog_, &QProgressDialog::canceled, this, [this] { cancelled_ = true; });
    platform::ShowProgress(dialog_);
  }

  QWidget* window_;
  QString label_;
  QElapsedTimer clock_;
  QPointer<QProgressDialog> dialog_;
  QProgressBar* bar_ = nullptr;
  bool cancelled_ = false;
};

// Both values go into one arg call: with two chained calls, a "%2" inside the path would be taken
// for the second marker.
void WriteFailed(const QString& path, const QString& reason) {
  platform::ShowFailure(QStringLiteral("无法导出到文件“%1”。\n"
                                       "请检查文件夹是否存在并允许写入、磁盘是否还有空间。\n"
                                       "（%2）")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// Why a file operation failed: the system's reason in Chinese where the error number is one
// the core knows, Qt's words otherwise. The number is taken right after the failing call.
QString FailureReason(int error, const QFileDevice& file) {
  const std::string reason = FileErrorReason(error);
  if (!reason.empty()) return QString::fromStdString(reason);
  return file.errorString();
}

// A path that names something other than an ordinary file, a link's target included: a pipe
// would block the window until some program wrote to it or read from it, a device would give or
// take without end.
bool IsOtherThanAFile(const QFileInfo& info) { return info.exists() && !info.isFile(); }

// The export's target is refused when it is such a thing; false then.
bool TargetIsAFileOrNew(const QString& path) {
  if (!IsOtherThanAFile(QFileInfo(path))) return true;
  platform::ShowWarning(
      QStringLiteral(
          "“%1”不是普通文件（可能是文件夹、管道或设备），不能导出到这里。请选择其他文件名。")
          .arg(QDir::toNativeSeparators(path)));
  return false;
}

// Writes through QSaveFile, which writes the file whole or not at all: into a scratch file
// beside it that replaces it at the end, on every system; keeping the permissions of the file
// that was there and writing through a link to its target; straight into the file where its
// folder takes no scratch file. `write` puts the contents in; false from it stops. True when
// the file was written; false after a stop or a reported failure.
bool SaveWhole(const QString& path, const std::function<bool(QSaveFile&, int& error)>& write,
               const std::function<bool()>& stopped) {
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    WriteFailed(path, FailureReason(errno, file));
    return false;
  }
  int error = 0;
  if (!write(file, error)) {
    const QString reason = FailureReason(error, file);
    file.cancelWriting();
    if (!stopped()) WriteFailed(path, reason);
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    WriteFailed(path, FailureReason(errno, file));
    return false;
  }
  return true;
}

bool WriteCsv(QWidget* window, const QString& path, const BatchTable& table) {
  if (!TargetIsAFileOrNew(path)) return false;
  FileProgress progress(window, QStringLiteral("正在导出表格…"));
  return SaveWhole(
      path,
      [&](QSaveFile& file, int& error) {
        return WriteTableCsv(
            table,
            [&](std::string_view piece) {
              errno = 0;
              const bool whole = file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                                 static_cast<qint64>(piece.size());
              if (!whole) error = errno;
              return whole;
            },
            progress.Callback());
      },
      [&] { return progress.Cancelled(); });
}

std::filesystem::path FileSystemPath(const QString& path) {
  return QFileInfo(path).filesystemAbsoluteFilePath();
}

bool WriteXlsx(QWidget* window, const QString& path, const std::vector<SheetSource>& sheets) {
  if (!TargetIsAFileOrNew(path)) return false;
  // The library writes the whole workbook by name when it closes it, into a scratch file of its
  // own; the workbook then goes into the target as the CSV does. The scratch file goes beside
  // the target, so that the library's unchecked writes meet the same disk; where that folder
  // takes none, into the system's. A short name of its own keeps it within the longest name
  // a folder allows, whatever the target's name.
  const QFileInfo target(path);
  const QString targetFile =
      target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
  // QTemporaryFile keeps its file open until it goes, even after close(), and Windows lets no
  // one else open a file held so: the name is reserved, the file closed, and removed here on
  // every path.
  QString scratchName;
  QString failure;
  const auto reserve = [&](const QString& pattern) {
    QTemporaryFile file(pattern);
    file.setAutoRemove(false);
    errno = 0;
    if (!file.open()) {
      failure = FailureReason(errno, file);
      return false;
    }
    scratchName = file.fileName();
    return true;
  };
  if (!reserve(QFileInfo(targetFile).absolutePath() + QStringLiteral("/.tessora-XXXXXX.xlsx")) &&
      !reserve(QDir::tempPath() + QStringLiteral("/tessora-XXXXXX.xlsx"))) {
    WriteFailed(path, failure);
    return false;
  }
  struct Remover {
    QString name;
    ~Remover() { QFile::remove(name); }
  } const removeScratch{scratchName};
  FileProgress progress(window, QStringLiteral("正在导出表格…"));
  const XlsxOutcome outcome =
      WriteTablesXlsx(FileSystemPath(scratchName), sheets, progress.Callback(),
                      FileSystemPath(QFileInfo(scratchName).absolutePath()));
  if (outcome.cancelled) return false;
  if (!outcome.error.empty()) {
    WriteFailed(path, QString::fromStdString(outcome.error));
    return false;
  }
  QFile workbook(scratchName);
  if (!workbook.open(QIODevice::ReadOnly)) {
    WriteFailed(path, workbook.errorString());
    return false;
  }
  return SaveWhole(
      path,
      [&](QSaveFile& file, int& error) {
        std::vector<char> buffer(std::size_t{1} << 20);
        for (;;) {
          const qint64 got = workbook.read(buffer.data(), static_cast<qint64>(buffer.size()));
          if (got < 0) return false;
          if (got == 0) return true;
          errno = 0;
          if (file.write(buffer.data(), got) != got) {
            error = errno;
            return false;
          }
        }
      },
      [] { return false; });
}

}  // namespace

void SetFileProgressDelay(std::chrono::milliseconds delay) { progressDelay = delay; }

QString LastFileFolder() { return lastFolder.isEmpty() ? QDir::homePath() : lastFolder; }

void ExportTables(QWidget* window, const ExportSource& source) {
  if (source.tables.empty()) return;
  const bool several = source.tables.size() > 1;
  const std::unique_ptr<QFileDialog> made = MakeExportDialog(window, several, source.suggestedName);
  QFileDialog& dialog = *made;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  lastFolder = QFileInfo(path).absolutePath();

  const QString suffix = QFileInfo(path).suffix().toLower();
  // The suffix decides first, in any letter case, and the filter only when the suffix is neither
  // of the two: "a.XLSX" is a workbook under either filter, and "a.txt" follows the filter.
  const bool xlsx = suffix == QStringLiteral("xlsx") ||
                    (suffix != QStringLiteral("csv") && dialog.selectedNameFilter() == kXlsxFilter);
  // Reached when the user types a .csv name, although the dialog offers only workbooks for several
  // tables.
  if (!xlsx && several) {
    platform::ShowWarning(
        QStringLiteral("一个CSV文件只能存放一个表格。导出“全部”表格时请选择"
                       "Excel 工作簿（.xlsx），每个表格一张工作表。"));
    return;
  }
  if (xlsx) {
    WriteXlsx(window, path, source.tables);
  } else {
    WriteCsv(window, path, *source.tables.front().table);
  }
}

std::unique_ptr<QFileDialog> MakeExportDialog(QWidget* window, bool several,
                                              const QString& suggestedName) {
  auto dialog = std::make_unique<QFileDialog>(window, QStringLiteral("导出表格"));
  dialog->setObjectName(QStringLiteral("exportDialog"));
  dialog->setOption(QFileDialog::DontUseNativeDialog, !platform::SystemFileDialogs());
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // A CSV file holds one table; all six go into one workbook, a sheet each.
  dialog->setNameFilters(several ? QStringList{kXlsxFilter} : QStringList{kCsvFilter, kXlsxFilter});
  dialog->setDefaultSuffix(several ? QStringLiteral("xlsx") : QStringLiteral("csv"));
  QFileDialog* d = dialog.get();
  QObject::connect(d, &QFileDialog::filterSelected, d, [d](const QString& f) {
    d->setDefaultSuffix(f == kXlsxFilter ? QStringLiteral("xlsx") : QStringLiteral("csv"));
  });
  dialog->setDirectory(LastFileFolder());
  dialog->selectFile(suggestedName + (several ? QStringLiteral(".xlsx") : QStringLiteral(".csv")));
  return dialog;
}

std::unique_ptr<QFileDialog> MakeImportDialog(QWidget* window) {
  auto dialog = std::make_unique<QFileDialog>(window, QStringLiteral("导入表格"));
  dialog->setObjectName(QStringLiteral("importDialog"));
  dialog->setOption(QFileDialog::DontUseNativeDialog, !platform::SystemFileDialogs());
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // Pipes, devices and sockets are listed too: the dialog would otherwise take a typed name of
  // one only at times, as it happened to know of it, and the import refuses them with a reason.
  dialog->setFilter(dialog->filter() | QDir::System);
  dialog->setNameFilters(
      {QStringLiteral("CSV 或文本文件 (*.csv *.txt *.tsv)"), QStringLiteral("所有文件 (*)")});
  dialog->setDirectory(LastFileFolder());
  return dialog;
}

void ImportTable(QWidget* window, BatchTable& table) {
  const std::unique_ptr<QFileDialog> made = MakeImportDialog(window);
  QFileDialog& dialog = *made;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  lastFolder = QFileInfo(path).absolutePath();

  QFile file(path);
  // Only an ordinary file is opened: opening a pipe waits for a writer, a device never ends.
  if (IsOtherThanAFile(QFileInfo(path))) {
    platform::ShowWarning(QStringLiteral("“%1”不是普通文件（可能是管道、设备或套接字），不能导入。"
                                         "请选择CSV文件或以制表符分隔的文本文件。")
                              .arg(QDir::toNativeSeparators(path)));
    return;
  }
  // The size is judged before a byte is read: a huge file is refused at once.
  const std::string tooBig = CheckImportSize(QFileInfo(path).size());
  if (!tooBig.empty()) {
    platform::ShowWarning(QString::fromStdString(tooBig));
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    platform::ShowFailure(QStringLiteral("无法读取文件“%1”。\n（%2）")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  if (file.read(bytes.data(), file.size()) != file.size()) {
    platform::ShowFailure(QStringLiteral("无法读取文件“%1”。\n（%2）")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  file.close();

  ImportResult result;
  {
    FileProgress progress(window, QStringLiteral("正在导入表格…"));
    result = ReadTableFile(table, std::move(bytes), progress.Callback());
  }
  if (result.cancelled) return;
  if (!result.refusal.empty()) {
    platform::ShowWarning(QString::fromStdString(result.refusal));
    return;
  }
  table.TakeContents(*result.table);
  result.table.reset();
  // A row rule that failed is reported as a paste reports it, by the error boundary.
  if (result.failure) std::rethrow_exception(result.failure);
}

}  // namespace tessora::ui
