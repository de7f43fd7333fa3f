#pragma once
// The batch window's file commands: tables out to CSV or xlsx, a CSV or tab-separated file in.
// Files are written whole or not at all; long work shows a progress dialog with a cancel
// button, and a cancel leaves the files and tables as they were.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/batchtables.h"
#include "core/tablefiles.h"

class QWidget;
class QFileDialog;

namespace tessora::ui {

// Work shorter than this finishes without a dialog flashing up.
inline constexpr std::chrono::milliseconds kFileProgressDelay{500};
// Tests make the dialog come at once; nothing else changes it.
void SetFileProgressDelay(std::chrono::milliseconds delay);

// The tables to write and the names of their sheets (their grids' group captions).
struct ExportSource {
  std::vector<SheetSource> tables;
  // The file name offered in the save dialog, without its suffix.
  QString suggestedName;
};

// Qt's own file dialogs as the commands show them, in the last folder used.
std::unique_ptr<QFileDialog> MakeExportDialog(QWidget* window, bool several,
                                              const QString& suggestedName);
std::unique_ptr<QFileDialog> MakeImportDialog(QWidget* window);

// Asks for a file name in Qt's own save dialog (CSV or xlsx; several tables only as xlsx) and
// writes the tables there. Failures are reported in a box; nothing is left at the path then.
void ExportTables(QWidget* window, const ExportSource& source);

// Asks for a file in Qt's own open dialog and reads it into the table: all of it, or, after a
// refusal, a failure or a cancel, nothing.
void ImportTable(QWidget* window, BatchTable& table);

// The folder the file dialogs open in: the one last used in this run of the program.
QString LastFileFolder();

}  // namespace tessora::ui
