// The program as the end-to-end tests start it: the real window over the
// directory of its executable, the one copy there as the program is, with
// the web engine plugin beside it, but trusting the update key that the
// test generated (hex in ZANPO_TEST_UPDATE_PUBLIC_KEY), answering the test's
// remote control (ZANPO_TEST_REMOTE) and checking the version at once
// instead of after five seconds. Only tests build this file; the program itself reads neither
// variable and trusts only the key built into it.
#include <QApplication>
#include <QTimer>

#include "app/bring_to_front.h"
#include "app/main_window.h"
#include "app/web_engine/web_engine_plugin.h"
#include "io/program_dir.h"
#include "io/single_instance.h"
#include "tests/app/support/remote_control.h"

int main(int argc, char* argv[]) {
  zanpo::app::prepareForWebViews();
  QApplication app(argc, argv);
  const zanpo::app::UpdateTrust trust{QCoreApplication::applicationFilePath(),
                                      QByteArray::fromHex(qgetenv("ZANPO_TEST_UPDATE_PUBLIC_KEY"))};
  const zanpo::ProgramDir dir = zanpo::ProgramDir::atStart();
  zanpo::SingleInstance instance(dir.path());
  if (!instance.claim()) return 0;
  zanpo::app::MainWindow window(dir, zanpo::app::messageBoxQuestion(), trust);
  QObject::connect(&instance, &zanpo::SingleInstance::anotherStartAsked, &window,
                   [&window] { zanpo::app::bringToFront(window); });
  zanpo::test::RemoteControl remote(window, QString::fromLocal8Bit(qgetenv("ZANPO_TEST_REMOTE")));
  window.show();
  // Once the pages exist, which the start-up builds after the first paint.
  QObject::connect(&window, &zanpo::app::MainWindow::startedUp, &window,
                   [&window] { window.findChild<QTimer*>(QStringLiteral("AA时钟"))->start(0); });
  window.startUp();
  const int status = app.exec();
  instance.release();
  return status;
}
