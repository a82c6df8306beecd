// One running copy per program directory, with the program started as its
// own processes: a second start brings the running window to the front and
// ends, whatever name its file has; a copy in another directory runs.
#include <QTest>

#include "support/program_run.h"

using zanpo::test::ProgramRun;

class SingleCopyEndToEndTest : public QObject {
  Q_OBJECT

  // No server answers: the version check fails, as it does offline.
  static QString noServer() { return QStringLiteral("http://127.0.0.1:9"); }

 private slots:
  void aSecondStartInTheSameDirectoryBringsTheFirstToTheFrontAndEnds() {
    ProgramRun run(noServer(), {}, std::nullopt);
    QVERIFY(run.shows("", "visible", "true"));
    // As an update leaves the directory: the old program under another name.
    for (const QString& name : {QStringLiteral("Zanpo"), QStringLiteral("Zanpo.bak")}) {
      QVERIFY(run.click("图形按钮_最小化"));
      QVERIFY(run.shows("", "minimized", "true"));
      QCOMPARE(run.startAgainAs(name), std::optional(0));
      QVERIFY(run.shows("", "minimized", "false"));
    }
    QVERIFY(run.close());
    QVERIFY(run.ends());
  }

  void copiesInTwoDirectoriesBothRun() {
    ProgramRun first(noServer(), {}, std::nullopt);
    ProgramRun second(noServer(), {}, std::nullopt);
    QVERIFY(first.shows("", "visible", "true"));
    QVERIFY(second.shows("", "visible", "true"));
    QVERIFY(first.close());
    QVERIFY(second.close());
    QVERIFY(first.ends());
    QVERIFY(second.ends());
  }
};

QTEST_MAIN(SingleCopyEndToEndTest)
#include "single_copy_end_to_end_test.moc"
