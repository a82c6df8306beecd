#include <QTest>
#include <vector>

#include "app/widgets/web_engine_module.h"

using namespace zanpo::app;

class WebEngineModuleTest : public QObject {
  Q_OBJECT

 private slots:
  // Bytes that are no module leave the views blank instead of ending the
  // program.
  void bytesThatAreNoModuleAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("text") << QByteArray("not a module at all");
    QTest::newRow("cut-off ELF header") << QByteArray("\x7f" "ELF\x02\x01\x01", 7);
  }
  void bytesThatAreNoModuleAreRefused() {
    QFETCH(QByteArray, bytes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^web views are not available: "));
    QVERIFY(!loadWebEngineModule(std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())))));
  }

  void theCarriedModuleLoadsOnce() {
    const MakeWebContent make = webEngineModule();
    QVERIFY(make);
    QVERIFY(webEngineModule() == make);
  }
};

QTEST_MAIN(WebEngineModuleTest)
#include "web_engine_module_test.moc"
