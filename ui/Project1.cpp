/*
 * Starts the program: the setup steps run in a fixed order around the QApplication, then
 * RunProgram takes over and its result becomes the exit code.
 */
#include <QApplication>

#include "platform/application.h"
#include "platform/fonts.h"
#include "ui/Unit1.h"
#include "ui/app.h"

#ifdef TESSORA_STARTUP_PROBE
#include "ui/startupprobe.h"
#endif
#ifdef TESSORA_BOX_PROBE
#include "ui/boxprobe.h"
#endif

int main(int argc, char* argv[]) {
  // Comes before the QApplication, because Qt settles its platform plugin in that constructor and
  // a later choice would have no effect.
  tessora::platform::ChooseWindowSystem();
  QApplication app(argc, argv);
  tessora::platform::FontConfigLoader fontConfig(app);
  tessora::ui::InitApplication(app);
  fontConfig.Wait();
#ifdef TESSORA_STARTUP_PROBE
  // With --first-frame the probe ends at the first frame, so a profile covers just that.
  tessora::ui::ExposeProbe probe(app, !app.arguments().contains(QStringLiteral("--first-frame")));
  return tessora::ui::RunProgram([&probe](Windows&) { probe.Ready(); });
#elif defined(TESSORA_BOX_PROBE)
  tessora::ui::BoxProbe probe;
  return tessora::ui::RunProgram([&probe](Windows&) { probe.Ready(); });
#else
  return tessora::ui::RunProgram();
#endif
}
