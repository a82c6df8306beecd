#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "app/widgets/lunar_date_box.h"

using zanpo::app::LunarDateBox;

class LunarDateBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheGregorianDateWithAPopUpAndTheLunarDateBeside() {
    LunarDateBox box;
    box.setObjectName("C农历日期框");
    box.setDate(QDate(2015, 2, 8));
    auto* edit = box.findChild<QDateEdit*>();
    QVERIFY(edit != nullptr);
    QVERIFY(edit->calendarPopup());
    QCOMPARE(edit->text(), QStringLiteral("2015-02-08"));
    QCOMPARE(box.lunarText(), QStringLiteral("甲午年(马) 腊月二十"));
    QVERIFY(box.findChild<QLabel*>()->text() == box.lunarText());
  }

  void steppingADayAtATimeCrossesMonthAndYearEnds() {
    LunarDateBox box;
    box.setDate(QDate(2014, 12, 31));
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);
    const std::pair<QDate, QString> steps[] = {
        {QDate(2015, 1, 1), QStringLiteral("甲午年(马) 冬月十一")},
        {QDate(2015, 1, 2), QStringLiteral("甲午年(马) 冬月十二")},
    };
    for (const auto& [date, text] : steps) {
      box.setDate(box.date().addDays(1));
      QCOMPARE(box.date(), date);
      QCOMPARE(box.lunarText(), text);
    }
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toDate(), QDate(2015, 1, 2));

    box.setDate(QDate(2015, 2, 18));
    QCOMPARE(box.lunarText(), QStringLiteral("甲午年(马) 腊月三十"));
    box.setDate(box.date().addDays(1));
    QCOMPARE(box.lunarText(), QStringLiteral("乙未年(羊) 正月初一"));
    box.setDate(QDate(2015, 3, 1).addDays(-1));
    QCOMPARE(box.date(), QDate(2015, 2, 28));
  }

  void settingTheSameDateAgainSignalsNothing() {
    LunarDateBox box;
    box.setDate(QDate(2020, 5, 23));
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);
    box.setDate(QDate(2020, 5, 23));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.lunarText(), QStringLiteral("庚子年(鼠) 闰四月初一"));
  }

  void typingADateUpdatesTheLunarDate() {
    LunarDateBox box;
    box.setDate(QDate(2015, 2, 8));
    auto* edit = box.findChild<QDateEdit*>();
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(edit, "2033");
    edit->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(edit, "12");
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, "22");
    QCOMPARE(box.date(), QDate(2033, 12, 22));
    QCOMPARE(box.lunarText(), QStringLiteral("癸丑年(牛) 闰冬月初一"));
    QCOMPARE(changed.last().at(0).toDate(), QDate(2033, 12, 22));
  }

  void anInvalidDateIsIgnored() {
    LunarDateBox box;
    box.setDate(QDate(2015, 2, 8));
    box.setDate(QDate());
    QCOMPARE(box.date(), QDate(2015, 2, 8));
    QCOMPARE(box.lunarText(), QStringLiteral("甲午年(马) 腊月二十"));
  }
};

QTEST_MAIN(LunarDateBoxTest)
#include "lunar_date_box_test.moc"
