// The Debian package as the package manager unpacks it: its files where a
// desktop looks for them, its entries passing the desktop's validators, and
// its program keeping its files in the user's home and leaving updates to
// the package manager.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "io/settings_file.h"
#include "io/updater.h"
#include "tests/io/support/test_server.h"

using zanpo::test::Response;

namespace {

constexpr int kWaitMs = 60000;
const QString kDataDir = QStringLiteral(".local/share/Zanpo");

// The program's files, a link and the desktop's share of the package.
QStringList packagedFiles() {
  QStringList files = {"usr/bin/zanpo",
                       "usr/bin/zanpo-cli",
                       "usr/lib/zanpo/Zanpo",
                       "usr/lib/zanpo/libzanpo_web_engine.so",
                       "usr/share/applications/zanpo.desktop",
                       "usr/share/doc/zanpo/changelog.gz",
                       "usr/share/doc/zanpo/copyright",
                       "usr/share/man/man1/zanpo-cli.1.gz",
                       "usr/share/man/man1/zanpo.1.gz",
                       "usr/share/metainfo/zanpo.metainfo.xml"};
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/zanpo.png").arg(size);
  files.sort();
  return files;
}

struct Ran {
  int exitCode = -1;
  QByteArray output;
};

Ran run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(kWaitMs)) qWarning("%s did not end", qPrintable(program));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

}  // namespace

class PackageTest : public QObject {
  Q_OBJECT

  QTemporaryDir root_;

  QString unpacked(const QString& path) const { return root_.filePath(path); }

  // Every file and link below the unpacked root, sorted.
  QStringList filesUnpacked() const {
    QStringList files;
    QDirIterator it(root_.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root_.path()).relativeFilePath(it.next());
    files.sort();
    return files;
  }

  // The unpacked program with `home` for its home, as a user starts it from
  // the menu.
  void startProgram(QProcess& program, const QString& home) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
      environment.remove(xdg);
    environment.insert("HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "zanpo.update.info=true");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(unpacked("usr/bin/zanpo"), {});
  }

 private slots:
  void initTestCase() {
    const QStringList packages =
        QDir(QStringLiteral(ZANPO_PACKAGE_DIR)).entryList({"zanpo_*.deb"}, QDir::Files, QDir::Time);
    QVERIFY2(!packages.isEmpty(), "no package was built");
    const Ran unpacking =
        run("dpkg-deb", {"-x", QDir(QStringLiteral(ZANPO_PACKAGE_DIR)).filePath(packages.first()), root_.path()});
    QVERIFY2(unpacking.exitCode == 0, unpacking.output.constData());
  }

  void theFilesAreWhereTheDesktopLooksForThem() {
    QCOMPARE(filesUnpacked(), packagedFiles());
    QCOMPARE(QFileInfo(unpacked("usr/bin/zanpo")).symLinkTarget(), unpacked("usr/lib/zanpo/Zanpo"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
      QCOMPARE(QImageReader(unpacked(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/zanpo.png").arg(size))).size(),
               QSize(size, size));
  }

  void theDesktopsValidatorsAcceptTheEntries_data() {
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry") << "desktop-file-validate"
                                   << QStringList{unpacked("usr/share/applications/zanpo.desktop")};
    QTest::newRow("AppStream metainfo") << "appstreamcli"
                                        << QStringList{"validate", "--no-net",
                                                       unpacked("usr/share/metainfo/zanpo.metainfo.xml")};
  }
  void theDesktopsValidatorsAcceptTheEntries() {
    QFETCH(QString, validator);
    QFETCH(QStringList, arguments);
    const Ran validation = run(validator, arguments);
    QVERIFY2(validation.exitCode == 0, validation.output.constData());
  }

  void zanpoCliTellsItsVersion() {
    const Ran version = run(unpacked("usr/bin/zanpo-cli"), {"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.output, QByteArray("zanpo-cli 20150208\n"));
  }

  void theProgramKeepsItsFilesInTheHomeAndLeavesUpdatesToThePackageManager() {
    QTemporaryDir home;
    const QString settings = QDir(home.path()).filePath(kDataDir + QStringLiteral("/Zanpo.ini"));
    {
      // A first start writes the default settings.
      QProcess first;
      startProgram(first, home.path());
      QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(settings); }, kWaitMs));
      first.kill();
      first.waitForFinished();
    }

    zanpo::test::TestServer server;
    server.serve(zanpo::Updater::kVersionPath, Response::ok("20150301 1.A@2.B\n"));
    QVERIFY(zanpo::SettingsFile(settings).write(QStringLiteral("软件设置参数"), QStringLiteral("服务器"),
                                                server.address()));
    QProcess second;
    startProgram(second, home.path());
    const QByteArray note = QStringLiteral("有新版本：20150301。请通过系统的软件包管理器更新。").toUtf8();
    QByteArray output;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   output += second.readAll();
                   return output.contains(note);
                 },
                 kWaitMs),
             output.constData());
    second.kill();
    second.waitForFinished();
    QCOMPARE(server.requestCount(zanpo::Updater::kManifestPath), 0);
    QCOMPARE(filesUnpacked(), packagedFiles());
  }
};

QTEST_MAIN(PackageTest)
#include "package_test.moc"
