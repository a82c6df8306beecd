#include <QApplication>

#include "app/bring_to_front.h"
#include "app/chinese_font.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/skins.h"
#include "app/web_engine/web_engine_plugin.h"
#include "io/program_dir.h"
#include "io/single_instance.h"

// The portable program keeps its files beside itself and updates itself.
// The program of the system's package (built with ZANPO_PACKAGED) keeps
// them in the user's data directory, whoever runs it, and leaves its updates
// to the package manager unless its build turned the self-update on
// (ZANPO_SELF_UPDATE).
#ifndef ZANPO_PACKAGED
#define ZANPO_PACKAGED 0
#endif
#ifndef ZANPO_SELF_UPDATE
#define ZANPO_SELF_UPDATE 1
#endif

int main(int argc, char* argv[]) {
  zanpo::app::prepareForWebViews();
  QApplication app(argc, argv);
  // Names the per-user data directory, whatever the file that was started
  // is called (a link, or an update's new name); the desktop finds the
  // package's menu entry, and with it the icon, for the window.
  QCoreApplication::setApplicationName(QStringLiteral("Zanpo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zanpo"));
  zanpo::app::installQtTranslation(app);
  zanpo::app::useChineseSansFont(app);
  zanpo::app::useVisibleScrollBars(app);
  const zanpo::ProgramDir dir = ZANPO_PACKAGED ? zanpo::ProgramDir::ofUser() : zanpo::ProgramDir::atStart();
  zanpo::SingleInstance instance(dir.path());
  if (!instance.claim()) return 0;
  zanpo::app::MainWindow window(dir, zanpo::app::messageBoxQuestion(),
                                zanpo::app::UpdateTrust::ofThisProgram(ZANPO_SELF_UPDATE));
  QObject::connect(&instance, &zanpo::SingleInstance::anotherStartAsked, &window,
                   [&window] { zanpo::app::bringToFront(window); });
  window.startUp();
  const int status = app.exec();
  // Before the window ends: the update it installs starts the new program then.
  instance.release();
  return status;
}
