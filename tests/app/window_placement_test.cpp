#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/window_placement.h"

using namespace zanpo::app;

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("centred on 1280 x 800") << QRect(0, 0, 1280, 800) << QPoint(215, 65);
    QTest::newRow("below a top panel") << QRect(0, 30, 1280, 770) << QPoint(215, 80);
    QTest::newRow("larger than the screen") << QRect(0, 0, 640, 400) << QPoint(0, 0);
    QTest::newRow("larger than a second screen") << QRect(1280, 100, 640, 400) << QPoint(1280, 100);
    QTest::newRow("wider only") << QRect(0, 0, 800, 1000) << QPoint(0, 165);
  }
  void placement() {
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(QSize(850, 670), available), topLeft);
  }

  // This process runs at scale factor 2 on a 1280 x 800 screen, where the
  // window is larger than the screen's 640 x 400 device-independent pixels.
  void atScaleTwoTheTopLeftCornerIsOnScreen() {
    QTemporaryDir dir;
    MainWindow window(zanpo::ProgramDir(dir.path()),
                      [](QWidget*, const QString&, QMessageBox::StandardButtons, const ButtonLabels&) {
                        return QMessageBox::No;
                      });
    window.startUp();
    const QRect available = window.screen()->availableGeometry();
    QCOMPARE(available.size(), QSize(640, 400));
    QCOMPARE(window.frameGeometry().topLeft(), available.topLeft());
  }
};

int main(int argc, char* argv[]) {
  QTemporaryDir config;
  const QString screens = config.filePath("screens.json");
  QFile file(screens);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 800,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  WindowPlacementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_placement_test.moc"
