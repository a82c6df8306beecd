#include <QApplication>

#include "app/main_window.h"
#include "io/program_dir.h"

int main(int argc, char* argv[]) {
  // The web views share the window's graphics context.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart());
  window.show();
  window.startUp();
  return app.exec();
}
