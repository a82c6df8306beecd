#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>

#include "app/pages/statistics_page.h"
#include "app/text/text_lines.h"
#include "app_fixture.h"
#include "core/numbers/category_table.h"
#include "core/site.h"
#include "core/stats/expansion_table.h"
#include "core/stats/statistics_run.h"
#include "core/tooltips/tooltips.h"
#include "io/utf8_view.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

const QString kInput = QStringLiteral("T编辑框_统计内容框");
const QString kReport = QStringLiteral("T编辑框_统计结果框");
const QString kNote = QStringLiteral("T标签_统计器提示");

QString reportOf(const QString& input, bool removeBrackets) {
  return toWidgetText(QString::fromStdString(stats::runStatistics(toFileText(input).toStdString(), removeBrackets, 2015)));
}

// The page shown, its boxes as given and the window active, so that focus
// moves can be seen.
void openPage(AppFixture& app, const QString& input = {}) {
  QApplication::setActiveWindow(app.window.get());
  app.click("图形按钮2_统计器");
  app.find<QPlainTextEdit>(kInput)->setPlainText(input);
}

QString noteText(const AppFixture& app) {
  auto* note = app.find<QLabel>(kNote);
  return note->isVisible() ? note->text() : QString();
}

}  // namespace

class StatisticsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void commandControlsAndTheirCaptions() {
    AppFixture app;
    const std::pair<const char*, const char*> captions[] = {
        {"T按钮_段", "段"},           {"T按钮_统计", "统　计"},
        {"T按钮_清空", "清 空"},      {"T按钮_清空上", "上"},
        {"T按钮_清空下", "下"},       {"T按钮_复制统计结果", "复制统计结果"},
        {"T按钮_复制统计结果到备忘录", "复制统计结果到备忘录"},
    };
    for (const auto& [name, caption] : captions) QCOMPARE(app.find<QPushButton>(name)->text(), QString(caption));
    QCOMPARE(app.find<QLabel>("T标签2")->text(), QStringLiteral("统计数据："));
    QCOMPARE(app.find<QLabel>("T标签3")->text(), QStringLiteral("统计结果："));
    QCOMPARE(app.find<QLabel>("T标签1")->text(), QStringLiteral("至"));
    for (const char* name : {"T编辑框_段数1", "T编辑框_段数2"}) {
      auto* box = app.find<QLineEdit>(name);
      QCOMPARE(box->maxLength(), 2);
      QCOMPARE(box->alignment(), Qt::AlignCenter);
    }
    QVERIFY(!app.find(kNote)->isVisible());
    QCOMPARE(app.find<QTimer>("T时钟")->isActive(), false);
  }

  // The name buttons are exactly the names the Number count expands, and
  // carry the tooltips; Numbers and 段 have none.
  void theAppendButtonsFollowTheCoreTables() {
    AppFixture app;
    QStringList names;
    for (const stats::Expansion& e : stats::expansionTable(2015)) {
      const QString name = toQString(statisticsButtonName(CategoryTable::ofYear(2015).at(e.name)));
      auto* button = app.find<QPushButton>(name);
      QCOMPARE(button->text(), toQString(e.name));
      QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
      names << name;
    }
    QCOMPARE(names.size(), 115);
    QCOMPARE(app.find<QPushButton>("T按钮_红波")->text(), QStringLiteral("红"));
    QCOMPARE(app.find<QPushButton>("T按钮_蓝波")->text(), QStringLiteral("蓝"));
    for (int n = 1; n <= 49; ++n) {
      auto* button = app.find<QPushButton>(QStringLiteral("T按钮%1").arg(n));
      QCOMPARE(button->text(), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
      QVERIFY(button->toolTip().isEmpty());
    }
    QVERIFY(app.find<QPushButton>("T按钮_段")->toolTip().isEmpty());

    const QStringList commands = {"T按钮_段", "T按钮_统计", "T按钮_清空", "T按钮_清空上", "T按钮_清空下",
                                  "T按钮_复制统计结果", "T按钮_复制统计结果到备忘录"};
    int pageButtons = 0;
    for (QPushButton* b : app.find(kInput)->parentWidget()->findChildren<QPushButton*>())
      if (!commands.contains(b->objectName())) ++pageButtons;
    QCOMPARE(pageButtons, 164);
  }

  void appendsAtTheEndWhateverTheSelection() {
    AppFixture app;
    openPage(app, QStringLiteral("今期\n看好"));
    auto* input = app.find<QPlainTextEdit>(kInput);
    QTextCursor middle(input->document());
    middle.setPosition(1);
    middle.setPosition(4, QTextCursor::KeepAnchor);
    input->setTextCursor(middle);
    app.click("T按钮_红波");
    app.click("T按钮_马");
    app.click("T按钮_4头双");
    app.click("T按钮7");
    QCOMPARE(input->toPlainText(), QStringLiteral("今期\n看好红 马 4头双 07 "));
    QCOMPARE(input->textCursor().position(), input->document()->characterCount() - 1);
    QVERIFY(!input->textCursor().hasSelection());
  }

  // Tab leaves the input box for the next control; Ctrl+Tab still types a tab.
  void tabLeavesTheInputBoxAndCtrlTabTypesOne() {
    AppFixture app;
    openPage(app, QStringLiteral("05"));
    auto* input = app.find<QPlainTextEdit>(kInput);
    input->setFocus();
    input->moveCursor(QTextCursor::End);
    QTest::keyClick(input, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(input->toPlainText(), QStringLiteral("05\t"));
    QVERIFY(input->hasFocus());
    QTest::keyClick(input, Qt::Key_Tab);
    QCOMPARE(input->toPlainText(), QStringLiteral("05\t"));
    QVERIFY(!input->hasFocus());
  }

  void aLongInputScrollsToWhatWasAppended() {
    AppFixture app;
    openPage(app, QStringLiteral("05 红\n").repeated(300));
    auto* input = app.find<QPlainTextEdit>(kInput);
    input->moveCursor(QTextCursor::Start);
    QCOMPARE(input->verticalScrollBar()->value(), 0);
    app.click("T按钮_大");
    QVERIFY(input->verticalScrollBar()->value() > 0);
    QCOMPARE(input->verticalScrollBar()->value(), input->verticalScrollBar()->maximum());
  }

  void theRangeButton_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("refusal");
    QString up, down;
    for (int n = 1; n <= 49; ++n) {
      up += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
      down += QStringLiteral("%1 ").arg(50 - n, 2, 10, QLatin1Char('0'));
    }
    const QString bad = QStringLiteral("请输入正确的段数 --->");
    const QString missing = QStringLiteral("请输入段数 --->");
    QTest::newRow("1 to 49") << "1" << "49" << up << QString();
    QTest::newRow("49 to 1") << "49" << "1" << down << QString();
    QTest::newRow("one-character end") << "7" << "10" << "07 08 09 10 " << QString();
    QTest::newRow("downwards") << "12" << "09" << "12 11 10 09 " << QString();
    QTest::newRow("neighbours") << "5" << "6" << "05 06 " << QString();
    QTest::newRow("equal ends") << "3" << "3" << QString() << bad;
    QTest::newRow("zero") << "0" << "5" << QString() << bad;
    QTest::newRow("above 49") << "12" << "50" << QString() << bad;
    QTest::newRow("empty last") << "12" << "" << QString() << missing;
    QTest::newRow("empty first") << "" << "12" << QString() << missing;
  }

  void theRangeButton() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, appended);
    QFETCH(QString, refusal);
    AppFixture app;
    openPage(app, QStringLiteral("旧 "));
    app.find<QLineEdit>("T编辑框_段数1")->setText(first);
    app.find<QLineEdit>("T编辑框_段数2")->setText(last);
    app.click("T按钮_段");
    QCOMPARE(app.find<QPlainTextEdit>(kInput)->toPlainText(), QStringLiteral("旧 ") + appended);
    QCOMPARE(noteText(app), refusal);
    if (!refusal.isEmpty()) QCOMPARE(QApplication::focusWidget(), app.find("T编辑框_段数1"));
    QCOMPARE(app.find<QLineEdit>("T编辑框_段数1")->text(), first);
    QCOMPARE(app.find<QLineEdit>("T编辑框_段数2")->text(), last);
  }

  void theRangeBoxesTakeTwoDigitsOnly() {
    AppFixture app;
    openPage(app);
    auto* box = app.find<QLineEdit>("T编辑框_段数1");
    box->setFocus();
    QTest::keyClicks(box, "a4-x93");
    QCOMPARE(box->text(), QStringLiteral("49"));
  }

  void anEmptyInputListsEveryNumberAndCanBeCopied() {
    AppFixture app;
    openPage(app);
    app.click("T按钮_统计");
    const QString report = app.find<QPlainTextEdit>(kReport)->toPlainText();
    QVERIFY(report.startsWith(QStringLiteral("【综合统计】(总次数:０次)\n〖００次〗01 02 03 ")));
    QVERIFY(report.endsWith(QStringLiteral("48 49  (共４９码)\n")));
    QCOMPARE(noteText(app), QString());

    app.click("T按钮_复制统计结果");
    const QString copied = QGuiApplication::clipboard()->text();
    const QString head = "\r\n砚溪挑码助手2015\r\n" + toQString(site::kSignature) + "\r\n\r\n";
    QVERIFY2(copied.startsWith(head + toFileText(report) + "\r\n\r\n【"), qPrintable(copied));
    QVERIFY2(QRegularExpression(QStringLiteral("【\\d{4}年\\d{1,2}月\\d{1,2}日(\\d{1,2}时(\\d{1,2}分(\\d{1,2}秒)?)?)?】\r\n$"))
                 .match(copied)
                 .hasMatch(),
             qPrintable(copied));
    QCOMPARE(noteText(app), QStringLiteral("统计结果已经复制到剪贴板。"));
  }

  void bothCopyButtonsNeedAReport_data() {
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("copy");
    QTest::newRow("清 空, clipboard") << "T按钮_清空" << "T按钮_复制统计结果";
    QTest::newRow("下, clipboard") << "T按钮_清空下" << "T按钮_复制统计结果";
    QTest::newRow("清 空, memo") << "T按钮_清空" << "T按钮_复制统计结果到备忘录";
    QTest::newRow("下, memo") << "T按钮_清空下" << "T按钮_复制统计结果到备忘录";
  }

  void bothCopyButtonsNeedAReport() {
    QFETCH(QString, clear);
    QFETCH(QString, copy);
    AppFixture app;
    openPage(app, QStringLiteral("05"));
    app.click("T按钮_统计");
    app.click(clear);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    app.click(copy);
    QCOMPARE(noteText(app), QStringLiteral("请先进行统计。"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(app.find(kInput)->isVisible());
    QVERIFY(!QFile::exists(app.path("备忘录.txt")));
  }

  void theClearButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("inputKept");
    QTest::addColumn<bool>("reportKept");
    QTest::newRow("清 空") << "T按钮_清空" << false << false;
    QTest::newRow("上") << "T按钮_清空上" << false << true;
    QTest::newRow("下") << "T按钮_清空下" << true << false;
  }

  void theClearButtons() {
    QFETCH(QString, button);
    QFETCH(bool, inputKept);
    QFETCH(bool, reportKept);
    AppFixture app;
    openPage(app, QStringLiteral("05"));
    app.click("T按钮_统计");
    app.click(button);
    QCOMPARE(app.find<QPlainTextEdit>(kInput)->toPlainText().isEmpty(), !inputKept);
    QCOMPARE(app.find<QPlainTextEdit>(kReport)->toPlainText().isEmpty(), !reportKept);
  }

  // The settings box is read at every run; a first start has it on.
  void theBracketOptionComesFromTheSettingsPage() {
    AppFixture app;
    const QString input = QStringLiteral("【06】 红双");
    openPage(app, input);
    app.click("T按钮_统计");
    QCOMPARE(app.find<QPlainTextEdit>(kReport)->toPlainText(), reportOf(input, true));

    app.click("图形按钮8_软件设置");
    app.click("F选择框_统计时过滤括号内容");
    QVERIFY(!app.find<QCheckBox>("F选择框_统计时过滤括号内容")->isChecked());
    app.click("图形按钮2_统计器");
    app.click("T按钮_统计");
    QCOMPARE(app.find<QPlainTextEdit>(kReport)->toPlainText(), reportOf(input, false));
    QVERIFY(reportOf(input, false) != reportOf(input, true));
  }

  void theReportBoxCannotBeTypedInto() {
    AppFixture app;
    openPage(app, QStringLiteral("05"));
    app.click("T按钮_统计");
    auto* report = app.find<QPlainTextEdit>(kReport);
    const QString before = report->toPlainText();
    report->setFocus();
    QTest::keyClicks(report, "abc");
    QTest::keyClick(report, Qt::Key_Backspace);
    QTest::keyClick(report, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keySequence(report, QKeySequence::Paste);
    QCOMPARE(report->toPlainText(), before);
  }

  void theInputBoxHasTheFocusWhenThePageIsShown() {
    AppFixture app;
    QApplication::setActiveWindow(app.window.get());
    app.click("图形按钮2_统计器");
    QCOMPARE(QApplication::focusWidget(), app.find(kInput));
  }

  // The memo page comes up with its own button down, the text at the end of
  // the memo, and the memo file written; the clipboard is left alone.
  void copyToTheMemo() {
    AppFixture app({}, QStringLiteral("旧笔记"));
    openPage(app, QStringLiteral("01 02 红双 马"));
    app.click("T按钮_统计");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    app.click("T按钮_复制统计结果到备忘录");

    QVERIFY(app.find("D编辑框")->isVisible());
    QVERIFY(app.find<QAbstractButton>("图形按钮5_备忘录")->isChecked());
    QVERIFY(!app.find<QAbstractButton>("图形按钮2_统计器")->isChecked());
    const QString memo = app.readFile("备忘录.txt");
    QVERIFY2(memo.startsWith("旧笔记\r\n砚溪挑码助手2015\r\n" + toQString(site::kSignature) +
                             "\r\n\r\n【综合统计】(总次数:１５次)\r\n"),
             qPrintable(memo));
    QVERIFY(memo.contains(QStringLiteral("\r\n【半波统计】(总次数:１次)\r\n")));
    QVERIFY(memo.endsWith(QStringLiteral("】\r\n")));
    QCOMPARE(app.find<QPlainTextEdit>("D编辑框")->toPlainText(), toWidgetText(memo));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!app.find(kNote)->isVisible());
  }

  // A large paste is counted on a worker: 统　计 stays off until the report is
  // in the box, and the report is the one the core gives for that text.
  void aLargeInputRunsInTheBackground() {
    AppFixture app;
    QString input;
    while (input.size() < 2 * StatisticsPage::kBackgroundRunLength)
      input += QStringLiteral("今期推荐：红双 05 龍 馬（06） 3余0 【特 12】 ３３\n");
    openPage(app, input);
    auto* run = app.find<QPushButton>("T按钮_统计");
    auto* report = app.find<QPlainTextEdit>(kReport);
    app.click("T按钮_统计");
    QVERIFY(!run->isEnabled());
    QCOMPARE(report->toPlainText(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 30000);
    QCOMPARE(report->toPlainText(), reportOf(input, true));
  }

  // Every caption fits inside its control and no two controls overlap, in
  // the window's first-start look.
  void nothingIsClippedOrCovered() {
    AppFixture app;
    openPage(app);
    QWidget* page = app.find(kInput)->parentWidget();
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->objectName() != "T标签") controls << w;
    for (QWidget* w : controls) {
      QVERIFY2(page->rect().contains(w->geometry()), qPrintable(w->objectName()));
      if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= inside.width(),
                 qPrintable(button->objectName()));
      }
    }
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
  }
};

QTEST_MAIN(StatisticsPageTest)
#include "statistics_page_test.moc"
