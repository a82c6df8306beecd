#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "io/program_dir.h"

int main(int argc, char* argv[]) {
  // The web views share the window's graphics context.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  zanpo::app::installQtTranslation(app);
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart());
  window.startUp();
  return app.exec();
}
