#pragma once
// Start-up and the window set: eight windows created once, in their order, and only ever
// shown and hidden.

#include <QString>
#include <functional>

class QApplication;
class QWidget;

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// Every window gets this set at construction and keeps a reference to reach the others. The
// pointers are filled in creation order, so a constructor sees only the windows before it.
struct Windows {
  TForm1* Form1 = nullptr;
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  TForm4* Form4 = nullptr;
  TForm5* Form5 = nullptr;
  TForm6* Form6 = nullptr;
  TForm7* Form7 = nullptr;
  TForm8* Form8 = nullptr;
};

namespace tessora::ui {

// Sets up the application object and its title. Call before any window exists.
void InitApplication(QApplication& app);

// Creates Form1 ... Form8 in order; Form1 is shown, the other seven stay hidden.
void CreateWindows(Windows& windows);
// Destroys them in reverse order (the program itself never does this before it ends).
void DestroyWindows(Windows& windows);

// The program from its first window to its end: creates the windows, runs the message loop
// until a main window is closed, and takes the windows down only then, so that a triple search
// still running stops and its thread is joined before the process exits. `started` runs once
// the windows exist, before the loop (tests drive the program from there). Returns the exit
// code.
int RunProgram(const std::function<void(Windows&)>& started = {});

// Menu actions that both main windows share.
void SwitchToBatchMode(Windows& windows);
void SwitchToBasicMode(Windows& windows);
// The triple and help windows are windows of their own, shown without blocking.
void ShowTripleWindow(Windows& windows);
void ShowHelpWindow(Windows& windows);
void ShowAboutBox();
// The five lines of the About box, separated by a lone carriage return.
QString AboutText();

}  // namespace tessora::ui
