#include <QTest>

#include "app/widgets/status_note.h"

using zanpo::app::StatusNote;

class StatusNoteTest : public QObject {
  Q_OBJECT

 private slots:
  void startsHiddenWithItsTimerStopped() {
    QWidget page;
    StatusNote note(&page, "D标签_备忘录提示", "D时钟3", {0, 0, 100, 20});
    QVERIFY(note.label()->isHidden());
    QVERIFY(!note.timer()->isActive());
    QCOMPARE(page.findChild<QTimer*>("D时钟3"), note.timer());
  }

  void aSecondMessageReplacesTheTextButKeepsTheFirstCountdown() {
    QWidget page;
    StatusNote note(&page, "F标签_软件设置提示", "F时钟", {0, 0, 100, 20});
    note.show("保存成功！＾_＾");
    const int before = note.timer()->remainingTime();
    QTest::qWait(30);
    note.show("恢复成默认设置成功！＾_＾");
    QCOMPARE(note.label()->text(), QStringLiteral("恢复成默认设置成功！＾_＾"));
    QVERIFY(!note.label()->isHidden());
    QVERIFY2(note.timer()->remainingTime() < before, "the countdown was restarted");
  }

  void theTimerHidesTheLabelAndStops() {
    QWidget page;
    StatusNote note(&page, "D标签_备忘录提示", "D时钟3", {0, 0, 100, 20}, 20);
    note.show("保存备忘录内容到文件成功！＾_＾");
    QTRY_VERIFY(note.label()->isHidden());
    QVERIFY(!note.timer()->isActive());
    note.show("again");
    QVERIFY(!note.label()->isHidden());
    QVERIFY(note.timer()->isActive());
  }
};

QTEST_MAIN(StatusNoteTest)
#include "status_note_test.moc"
