#pragma once
// One run of the program under test (support/tested_program.cpp) as its
// own process, in a fresh program directory of its own, driven through its
// remote control as a user would drive it.
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <optional>

#include "io/gb18030_qt.h"
#include "tests/io/support/temp_files.h"

namespace zanpo::test {

class ProgramRun {
 public:
  // Bounds so that a broken run ends.
  static constexpr int kWaitMs = 30000;

  // The program's directory holds the program as "Zanpo", settings that name
  // `server` as the maker's, and the web engine plugin with `plugin` for its
  // bytes (none: no plugin file). Updates are trusted when signed with
  // `updateKey`.
  ProgramRun(const QString& server, const QByteArray& updateKey, const std::optional<QByteArray>& plugin) {
    QVERIFY(QFile::copy(QStringLiteral(ZANPO_PROGRAM_UNDER_TEST), path("Zanpo")));
    if (plugin) writeBytes(path("libzanpo_web_engine.so"), *plugin);
    writeBytes(path("Zanpo.ini"), toGb18030(QStringLiteral("[软件设置参数]\r\n服务器=%1\r\n").arg(server)).value());
    QProcessEnvironment environment = offscreen();
    environment.insert("ZANPO_TEST_UPDATE_PUBLIC_KEY", QString::fromLatin1(updateKey.toHex()));
    environment.insert("ZANPO_TEST_REMOTE", remoteName_);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(path("Zanpo"), {});
  }

  // Starts the program in the directory once more, as the file `name` (a
  // copy of the program when there is none), with no remote control;
  // returns its exit code once it ended by itself, or nothing.
  std::optional<int> startAgainAs(const QString& name) {
    if (!QFile::exists(path(name)) && !QFile::copy(path("Zanpo"), path(name))) return std::nullopt;
    QProcess again;
    again.setProcessEnvironment(offscreen());
    again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    again.start(path(name), {});
    if (!waitUntil([&] { return again.state() == QProcess::NotRunning; })) {
      again.kill();
      again.waitForFinished();
      return std::nullopt;
    }
    return again.exitStatus() == QProcess::NormalExit ? std::optional(again.exitCode()) : std::nullopt;
  }
  ~ProgramRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // The bytes of the plugin that the program ships.
  static QByteArray shippedPlugin() { return readBytes(QStringLiteral(ZANPO_WEB_ENGINE_PLUGIN)).value_or(""); }

  QString path(const QString& name) const { return dir_.filePath(name); }
  QStringList files() const { return namesIn(dir_.path()); }

  // The property of a named control, read in the running program.
  QString get(const QString& name, const char* property) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(ask("get\t" + name + '\t' + property)));
  }
  bool click(const QString& name) { return ask("click\t" + name) == "ok"; }
  bool close() { return ask("close") == "ok"; }

  bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }
  bool shows(const QString& name, const char* property, const QString& value) {
    return waitUntil([&] { return get(name, property) == value; });
  }
  // True when the program ended by itself with exit code 0.
  bool ends() {
    return waitUntil([&] { return process_.state() == QProcess::NotRunning; }) &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

 private:
  static QProcessEnvironment offscreen() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("ZANPO_TEST_REMOTE");
    return environment;
  }

  // Waits on the event loop throughout, so that the test's server keeps answering.
  QByteArray ask(const QString& request) {
    if (socket_.state() != QLocalSocket::ConnectedState && !QTest::qWaitFor(
                                                               [&] {
                                                                 if (socket_.state() == QLocalSocket::UnconnectedState)
                                                                   socket_.connectToServer(remoteName_);
                                                                 return socket_.waitForConnected(100);
                                                               },
                                                               kWaitMs))
      return "!unreachable";
    socket_.write(request.toUtf8() + '\n');
    socket_.flush();
    if (!QTest::qWaitFor([&] { return socket_.canReadLine() || socket_.waitForReadyRead(10); }, kWaitMs))
      return "!unanswered";
    return socket_.readLine().chopped(1);
  }

  QTemporaryDir dir_;
  QString remoteName_ = QStringLiteral("zanpo-test-") + QUuid::createUuid().toString(QUuid::Id128);
  QProcess process_;
  QLocalSocket socket_;
};

}  // namespace zanpo::test
