#include "app/web_engine/web_engine_plugin.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zanpo::app;

class WebEnginePluginTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(path));
    return path;
  }

 private slots:
  // Each leaves the views without an engine, saying why, instead of ending
  // the program.
  void aFileThatIsNoPluginOfOursIsRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QFile shipped(webEnginePluginFile());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray plugin = shipped.readAll();
    QTest::newRow("missing") << dir_.filePath("missing.so") << "找不到文件";
    QTest::newRow("empty") << write("empty.so", {}) << "不完整或已损坏";
    QTest::newRow("text") << write("text.so", "not a plugin at all") << "不完整或已损坏";
    // What the dynamic loader would take, and crash on later.
    QTest::newRow("cut short") << write("cut.so", plugin.first(plugin.size() * 9 / 10)) << "不完整或已损坏";
    QTest::newRow("last byte missing") << write("chopped.so", plugin.chopped(1)) << "不完整或已损坏";
    QTest::newRow("a program") << QCoreApplication::applicationFilePath() << "无法加载";
    QTest::newRow("another kind of plugin")
        << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqminimal.so")
        << "不是本程序这一版本的网页组件";
  }
  void aFileThatIsNoPluginOfOursIsRefused() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^web views are not available: "));
    const WebEngine engine = loadWebEngine(file);
    QVERIFY(!engine.maker);
    QVERIFY2(engine.failure.contains(reason), qPrintable(engine.failure));
    QVERIFY2(engine.failure.contains(file), qPrintable(engine.failure));
  }

  void thePluginBesideTheProgramLoadsOnce() {
    const WebEngine& engine = webEngine();
    QVERIFY2(engine.maker, qPrintable(engine.failure));
    QCOMPARE(&webEngine(), &engine);
  }
};

QTEST_MAIN(WebEnginePluginTest)
#include "web_engine_plugin_test.moc"
