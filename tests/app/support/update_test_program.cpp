// The program as the update end-to-end test starts it: the real window over
// the directory of its executable, but trusting the update key that the test
// generated (hex in ZANPO_TEST_UPDATE_PUBLIC_KEY) and answering the test's
// remote control (ZANPO_TEST_REMOTE). Only tests build this file; the program
// itself reads neither variable and trusts only the key built into it.
#include <QApplication>

#include "app/main_window.h"
#include "app/widgets/web_engine_module.h"
#include "io/program_dir.h"
#include "tests/app/support/remote_control.h"

int main(int argc, char* argv[]) {
  zanpo::app::prepareForWebViews();
  QApplication app(argc, argv);
  const zanpo::app::UpdateTrust trust{QCoreApplication::applicationFilePath(),
                                      QByteArray::fromHex(qgetenv("ZANPO_TEST_UPDATE_PUBLIC_KEY"))};
  zanpo::app::MainWindow window(zanpo::ProgramDir::atStart(), zanpo::app::messageBoxQuestion(), trust);
  zanpo::test::RemoteControl remote(window, QString::fromLocal8Bit(qgetenv("ZANPO_TEST_REMOTE")));
  window.show();
  window.startUp();
  return app.exec();
}
