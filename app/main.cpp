#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "io/program_dir.h"

int main(int argc, char* argv[]) {
  // Nothing here draws with OpenGL (the web views draw in software), but the
  // web engine asks for a shared context as the application starts, and on
  // X11 that loads the GL driver before the window can be shown. Without the
  // GL integration that request fails at once. A user's own choice stands.
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  QApplication app(argc, argv);
  zanpo::app::installQtTranslation(app);
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart());
  window.startUp();
  return app.exec();
}
