#pragma once
// What scripts/test-input-methods reads from the program it types into: the probe build of the
// program answers requests on its standard input, one a line, with lines on its standard
// output. Keys and clicks come from outside, through the X server and the input method, as a
// user's do; the probe only tells what the windows then hold, which neither the screen nor an
// accessibility bus gives reliably on a bare Xvfb.
//
//   dump        every visible window, the focused control, every visible text box, button and
//               filled grid cell, and every message box, then "end N"
//   shot PATH   a picture of the whole screen (input method windows included) as PNG, then
//               "end N"
//
// Output lines are tab-separated:
//   ready
//   window  TITLE  ACTIVE(0|1)
//   focus   NAME  IM(0|1)            IM: whether the control takes the input method, as Qt asks
//   box     NAME  TEXT  X,Y          X,Y: the middle of the box on the screen
//   button  NAME  X,Y
//   cell    GRID  ROW  COLUMN  TEXT  the grid's row and column headers
//   message TEXT
//   end     N                        N counts the requests, from 1
// Names are the accessible names the controls have for a screen reader. Tabs and line breaks in
// a field are written as spaces. End of input ends the program.

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace tessora::ui {

class BoxProbe {
 public:
  BoxProbe() : input_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&input_, &QSocketNotifier::activated, [this] { Read(); });
  }

  // Call when every window exists: "ready" follows on the event loop's first turn, when the
  // windows can take keys.
  void Ready() {
    readyTurn_.setSingleShot(true);
    QObject::connect(&readyTurn_, &QTimer::timeout, [] { Line({QStringLiteral("ready")}); });
    readyTurn_.start(0);
  }

 private:
  void Read() {
    char chunk[4096];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
      input_.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending_.append(chunk, got);
    for (qsizetype newline; (newline = pending_.indexOf('\n')) >= 0;) {
      const QString request = QString::fromUtf8(pending_.left(newline)).trimmed();
      pending_.remove(0, newline + 1);
      if (!request.isEmpty()) Answer(request);
    }
  }

  void Answer(const QString& request) {
    ++requests_;
    if (request == QStringLiteral("dump")) {
      Dump();
    } else if (request.startsWith(QStringLiteral("shot "))) {
      const QString path = request.mid(5);
      QScreen* screen = QGuiApplication::primaryScreen();
      const bool saved = screen != nullptr && screen->grabWindow(0).save(path, "PNG");
      if (!saved) Line({QStringLiteral("error"), QStringLiteral("no picture taken: ") + path});
    } else {
      Line({QStringLiteral("error"), QStringLiteral("unknown request: ") + request});
    }
    Line({QStringLiteral("end"), QString::number(requests_)});
  }

  static QString Where(const QWidget* widget) {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y());
  }

  static void Dump() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
      if (!window->isVisible()) continue;
      if (const auto* message = qobject_cast<const QMessageBox*>(window)) {
        Line({QStringLiteral("message"), message->text()});
      }
      Line({QStringLiteral("window"), window->windowTitle(),
            window->isActiveWindow() ? QStringLiteral("1") : QStringLiteral("0")});
    }
    if (QObject* focus = QGuiApplication::focusObject()) {
      // The question Qt itself asks before it lets an input method compose in a control.
      QInputMethodQueryEvent query(Qt::ImEnabled);
      QCoreApplication::sendEvent(focus, &query);
      const auto* widget = qobject_cast<const QWidget*>(focus);
      Line({QStringLiteral("focus"), widget ? widget->accessibleName() : focus->objectName(),
            query.value(Qt::ImEnabled).toBool() ? QStringLiteral("1") : QStringLiteral("0")});
    }
    for (const QWidget* window : windows) {
      if (!window->isVisible()) continue;
      for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->isVisible())
          Line({QStringLiteral("box"), box->accessibleName(), box->text(), Where(box)});
      }
      for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->accessibleName().isEmpty()) {
          Line({QStringLiteral("button"), button->accessibleName(), Where(button)});
        }
      }
      for (const QTableView* grid : window->findChildren<QTableView*>()) {
        if (grid->isVisible()) Cells(grid);
      }
    }
  }

  // The grids' first rows, as far as they hold text.
  static void Cells(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (model == nullptr) return;
    const int rows = qMin(model->rowCount(), 20);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < model->columnCount(); ++col) {
        const QString text = model->index(row, col).data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        Line({QStringLiteral("cell"), grid->accessibleName(),
              model->headerData(row, Qt::Vertical).toString(),
              model->headerData(col, Qt::Horizontal).toString(), text});
      }
    }
  }

  static void Line(QStringList fields) {
    for (QString& field : fields) {
      field.replace(QLatin1Char('\t'), QLatin1Char(' '))
          .replace(QLatin1Char('\n'), QLatin1Char(' '))
          .replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

  QSocketNotifier input_;
  // The event loop's first turn after Ready().
  QTimer readyTurn_;
  QByteArray pending_;
  int requests_ = 0;
};

}  // namespace tessora::ui
