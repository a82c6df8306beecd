#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/web_engine/web_engine_plugin.h"
#include "app/widgets/chinese_font.h"
#include "core/memory/huge_page_heap.h"
#include "io/program_dir.h"

int main(int argc, char* argv[]) {
  // The start-up makes some megabytes of small objects.
  zanpo::startHeapInHugePages(std::size_t(32) << 20);
  zanpo::app::prepareForWebViews();
  QApplication app(argc, argv);
  zanpo::app::installQtTranslation(app);
  zanpo::app::useChineseSansFont(app);
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart());
  window.startUp();
  return app.exec();
}
