#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "app/chinese_font.h"
#include "app/widgets/lunar_date_box.h"

using zanpo::app::LunarDateBox;
using zanpo::app::useChineseSansFont;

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

  // A whole date typed or pasted over the selected text, in either form.
  void wholeDatesAreTakenTypedOrPasted_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QDate>("date");
    QTest::newRow("digits typed") << "20170321" << false << QDate(2017, 3, 21);
    QTest::newRow("digits typed, one taken back") << "201702\b321" << false << QDate(2017, 3, 21);
    QTest::newRow("with dashes typed") << "2017-03-21" << false << QDate(2017, 3, 21);
    QTest::newRow("short month typed, taken on Enter") << "2017-3-21" << false << QDate(2017, 3, 21);
    QTest::newRow("digits pasted") << "19991231" << true << QDate(1999, 12, 31);
    QTest::newRow("with dashes pasted") << "2015-02-08" << true << QDate(2015, 2, 8);
    QTest::newRow("short month and day pasted") << "2016-2-9" << true << QDate(2016, 2, 9);
    QTest::newRow("no such day") << "20170231" << false << QDate(2014, 6, 6);
    QTest::newRow("outside the calendar's years") << "21000101" << true << QDate(2014, 6, 6);
  }
  void wholeDatesAreTakenTypedOrPasted() {
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QDate, date);
    LunarDateBox box;
    box.setDate(QDate(2014, 6, 6));
    box.show();
    QApplication::setActiveWindow(&box);
    auto* edit = box.findChild<QDateEdit*>();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (pasted) {
      QGuiApplication::clipboard()->setText(entered);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      for (const QChar c : entered)
        QTest::keyClick(edit, c == '\b' ? Qt::Key_Backspace : Qt::Key(c.unicode()), Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(box.date(), date);
    QCOMPARE(box.lunarText(), box.findChild<QLabel*>()->text());
    QCOMPARE(edit->text(), date.toString("yyyy-MM-dd"));
  }

  // The calendar speaks Chinese under any system language.
  void theCalendarIsChineseUnderAnEnglishSystem() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LunarDateBox box;
    QLocale::setDefault(before);
    const QCalendarWidget* calendar = box.findChild<QDateEdit*>()->calendarWidget();
    QCOMPARE(calendar->locale().language(), QLocale::Chinese);
    QCOMPARE(calendar->locale().monthName(1, QLocale::LongFormat), QStringLiteral("一月"));
  }

  // The date's text stands clear of the drop-down arrow.
  void theDateTextKeepsClearOfTheArrow() {
    useChineseSansFont(*qApp);  // the program's face, wider than the test platform's
    LunarDateBox box;
    box.setDate(QDate(2028, 8, 28));
    box.show();
    auto* line = box.findChild<QDateEdit*>()->findChild<QLineEdit*>();
    line->end(false);
    const int gap = line->width() - line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QVERIFY2(gap >= 6, qPrintable(QString::number(gap)));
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
