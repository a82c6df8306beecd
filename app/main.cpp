#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/widgets/chinese_font.h"
#include "app/widgets/web_engine_module.h"
#include "io/program_dir.h"

int main(int argc, char* argv[]) {
  zanpo::app::prepareForWebViews();
  QApplication app(argc, argv);
  zanpo::app::installQtTranslation(app);
  zanpo::app::useChineseSansFont(app);
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart());
  window.startUp();
  return app.exec();
}
