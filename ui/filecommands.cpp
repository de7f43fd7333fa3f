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
#include <cstdio>
#include <cstring>

#include "platform/application.h"
#include "platform/messages.h"

namespace tessora::ui {
namespace {

std::chrono::milliseconds progressDelay = kFileProgressDelay;
QString lastFolder;

const QString kCsvFilter = QStringLiteral("CSV 文件（逗号分隔） (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");

// Reports work done in a modal progress dialog that appears once the work has taken longer
// than the delay. The work runs on this thread; the dialog's events are taken between steps.
class FileProgress : public QObject {
 public:
  FileProgress(QWidget* window, QString label) : window_(window), label_(std::move(label)) {
    clock_.start();
  }
  ~FileProgress() override { delete dialog_; }
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;

  WorkProgress Callback() {
    return [this](std::int64_t done, std::int64_t total) { return Step(done, total); };
  }
  bool Cancelled() const { return cancelled_; }

 private:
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

void WriteFailed(const QString& path, const QString& reason) {
  platform::ShowFailure(QStringLiteral("无法导出到文件“%1”。\n"
                                       "请检查文件夹是否存在并允许写入、磁盘是否还有空间。\n"
                                       "（%2）")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// True when the file was written; false after a cancel or a reported failure.
bool WriteCsv(QWidget* window, const QString& path, const BatchTable& table) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    WriteFailed(path, file.errorString());
    return false;
  }
  FileProgress progress(window, QStringLiteral("正在导出表格…"));
  const bool written = WriteTableCsv(
      table,
      [&](std::string_view piece) {
        return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
               static_cast<qint64>(piece.size());
      },
      progress.Callback());
  if (!written) {
    const QString reason = file.errorString();
    file.cancelWriting();
    if (!progress.Cancelled()) WriteFailed(path, reason);
    return false;
  }
  if (!file.commit()) {
    WriteFailed(path, file.errorString());
    return false;
  }
  return true;
}

bool WriteXlsx(QWidget* window, const QString& path, const std::vector<SheetSource>& sheets) {
  // The library writes the whole workbook when it closes it; it writes into a file of its own
  // beside the target, which takes the target's name only once it is complete.
  const QFileInfo target(path);
  QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
  if (!temp.open()) {
    WriteFailed(path, temp.errorString());
    return false;
  }
  temp.close();
  FileProgress progress(window, QStringLiteral("正在导出表格…"));
  const XlsxOutcome outcome =
      WriteTablesXlsx(QFile::encodeName(temp.fileName()).toStdString(), sheets, progress.Callback(),
                      QFile::encodeName(target.absolutePath()).toStdString());
  if (outcome.cancelled) return false;
  if (!outcome.error.empty()) {
    WriteFailed(path, QString::fromStdString(outcome.error));
    return false;
  }
  // A temporary file is the owner's alone; the workbook gets the permissions of a new file.
  temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                  QFile::encodeName(path).constData()) != 0) {
    WriteFailed(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  temp.setAutoRemove(false);
  return true;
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
  const bool xlsx = suffix == QStringLiteral("xlsx") ||
                    (suffix != QStringLiteral("csv") && dialog.selectedNameFilter() == kXlsxFilter);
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
