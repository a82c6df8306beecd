#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QCheckBox>
#include <QDate>
#include <QStyle>
#include <QStyleOption>

#include "app/chinese_font.h"
#include "app/widgets/picture_button.h"
#include "app/widgets/pictures.h"
#include "app/widgets/zodiac_button.h"
#include "app_fixture.h"

using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

QString twoDigit(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QList<int> numbers(const QString& text) {
  QList<int> out;
  for (const QString& n : text.split(' ', Qt::SkipEmptyParts)) out << n.toInt();
  return out;
}

// Where a cell's ink ends: the box, the gap and the caption of a check box,
// the caption of a label.
int inkRight(const QWidget* cell) {
  if (auto* box = qobject_cast<const QCheckBox*>(cell)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const int captionLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    return box->x() + captionLeft + box->fontMetrics().horizontalAdvance(box->text());
  }
  auto* label = qobject_cast<const QLabel*>(cell);
  return label->x() + label->fontMetrics().horizontalAdvance(label->text());
}

// Every filter row below its group's caption and inside its frame, each box
// whole in the group's contents and clear of the next row, and no caption
// running into the next box.
void expectFiltersClear(const AppFixture& app, const QString& look) {
  for (QGroupBox* group : app.find("A分组框2")->parentWidget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->objectName() == "A分组框16") continue;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const int captionBottom =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group).bottom();
    const QString where = look + " " + group->title();
    QMap<int, QMap<int, QWidget*>> rows;
    for (QWidget* cell : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(cell->y() > captionBottom, qPrintable(where + " caption over " + cell->objectName()));
      QVERIFY2(cell->geometry().bottom() <= group->height() - 2, qPrintable(where + " frame across " + cell->objectName()));
      QVERIFY2(group->contentsRect().contains(cell->geometry()), qPrintable(where + " cuts " + cell->objectName()));
      rows[cell->y()][cell->x()] = cell;
    }
    for (auto row = rows.begin(); std::next(row) != rows.end(); ++row)
      QVERIFY2(row.value().first()->geometry().bottom() < std::next(row).key(),
               qPrintable(where + " rows overlap at " + row.value().first()->objectName()));
    for (const auto& row : rows) {
      const QList<QWidget*> cells = row.values();
      for (int i = 0; i + 1 < cells.size(); ++i)
        QVERIFY2(inkRight(cells[i]) + 3 <= cells[i + 1]->x(),
                 qPrintable(where + " " + cells[i]->objectName() + " runs into " + cells[i + 1]->objectName()));
      QVERIFY2(inkRight(cells.last()) < group->width() - 1, qPrintable(where + " " + cells.last()->objectName()));
    }
  }
}

// Reading the screen row by row.
bool readsBefore(const QWidget* a, const QWidget* b) {
  return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
}

QSet<QRgb> colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
  return seen;
}

}  // namespace

class PickingPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The board shows killed Numbers with the shared tile and the rest with
  // their own ball, and the label follows within one tick.
  void theRedWaveAndFourHeadRoad() {
    AppFixture app;
    app.click("A选择框_红波");
    app.click("A选择框_4头");
    expectKilled(app, numbers("01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 41 42 43 44 45 46 47 48 49 "));
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：25码"));

    app.find<QPlainTextEdit>("A编辑框_杀码出码")->setPlainText("今期 05，18 和 33");
    app.click("A选择框_累计");
    app.click("A按钮_确定");
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：23码"));
    QVERIFY(isKilledOnScreen(app, 5));
    QVERIFY(isKilledOnScreen(app, 33));
    QVERIFY(app.find<QCheckBox>("A选择框_红波")->isChecked());
  }

  void unzodiacFilterRaisesOnlyItsOwnSlots() {
    AppFixture app;
    app.click("A选择框_阴肖");
    app.click("A选择框_吉肖");
    app.click("A选择框_阴肖");
    QList<int> down;
    for (int slot = 1; slot <= 12; ++slot) {
      auto* button = app.find<ZodiacButton>("肖" + twoDigit(slot));
      if (button->isChecked()) down << slot;
      QCOMPARE(button->hoverColour(), button->isChecked() ? QColor(128, 128, 128) : QColor(Qt::black));
    }
    QCOMPARE(down, (QList<int>{1, 5, 11}));
    expectKilled(app, numbers("01 05 11 13 17 23 25 29 35 37 41 47 49"));
  }

  void zodiacButtonOverridesFiltersBothWays() {
    AppFixture app;
    app.click("A选择框_红波");
    app.click("肖01");
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：29码"));
    app.click("肖01");
    QVERIFY(!app.find<ZodiacButton>("肖01")->isChecked());
    for (int n : {1, 13, 25, 37, 49}) QVERIFY(!isKilledOnScreen(app, n));
    QVERIFY(isKilledOnScreen(app, 2));
    app.click("H02");
    QVERIFY(!isKilledOnScreen(app, 2));
    QVERIFY(app.find<QCheckBox>("A选择框_红波")->isChecked());
  }

  void resetClearsTheBoardButNotTheTextKillGroup() {
    AppFixture app;
    app.click("A选择框_单");
    app.click("A选择框_金肖");
    app.click("肖04");
    app.find<QPlainTextEdit>("A编辑框_杀码出码")->setPlainText("08 09");
    app.click("A单选框_出码");
    app.click("A选择框_累计");
    app.click("A按钮_复位");
    expectKilled(app, {});
    for (auto* box : app.find<QGroupBox>("A分组框9")->findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
    for (int slot = 1; slot <= 12; ++slot) QVERIFY(!app.find<ZodiacButton>("肖" + twoDigit(slot))->isChecked());
    QCOMPARE(app.find<QPlainTextEdit>("A编辑框_杀码出码")->toPlainText(), QStringLiteral("08 09"));
    QVERIFY(app.find<QRadioButton>("A单选框_出码")->isChecked());
    QVERIFY(app.find<QCheckBox>("A选择框_累计")->isChecked());
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：49码"));
  }

  void bothArrangements() {
    AppFixture app;
    app.click("H49");
    app.click("图形按钮8_软件设置");
    app.click("F选择框_挑码面版排列1");
    QVERIFY(!app.find<QCheckBox>("F选择框_挑码面版排列2")->isChecked());
    // 鼠 (slot 08) leads, 羊 (slot 01) stands eighth with 49 under it.
    QCOMPARE(app.find("肖08")->pos(), QPoint(20, 10));
    QCOMPARE(app.find("H49")->pos(), QPoint(314, 200));
    QCOMPARE(app.find("H09")->pos(), QPoint(482, 48));
    QCOMPARE(app.find("A按钮_复制剩余号码")->x(), 20);
    app.click("F选择框_挑码面版排列2");
    QVERIFY(!app.find<QCheckBox>("F选择框_挑码面版排列1")->isChecked());
    QCOMPARE(app.find("肖01")->pos(), QPoint(20, 10));
    QCOMPARE(app.find("H49")->pos(), QPoint(20, 200));
    QCOMPARE(app.find("H24")->pos(), QPoint(482, 86));
    QCOMPARE(app.find("A按钮_复制剩余号码")->x(), 272);
    QVERIFY(isKilledOnScreen(app, 49));
  }

  // 自动 follows the calendar across 正月初一 while the program runs: the
  // captions, the year caption and a checked filter's kills move at once.
  void theBoardFollowsTheLunarNewYear() {
    AppFixture app;
    QDate today(2026, 2, 16);
    app.window->lotteryYear().choose(std::nullopt);
    app.window->lotteryYear().setToday([&today] { return today; });
    QCOMPARE(app.find<ZodiacButton>("肖01")->text(), QStringLiteral("蛇"));
    QCOMPARE(app.find<QLabel>("A标签_生肖年份")->text(), QStringLiteral("乙巳蛇年"));
    app.click("A选择框_火肖");  // 蛇 马
    expectKilled(app, numbers("01 12 13 24 25 36 37 48 49"));

    today = QDate(2026, 2, 17);
    app.window->lotteryYear().refresh();
    QStringList captions;
    for (int slot = 1; slot <= 12; ++slot) captions << app.find<ZodiacButton>("肖" + twoDigit(slot))->text();
    QCOMPARE(captions.join(' '), QStringLiteral("马 蛇 龙 兔 虎 牛 鼠 猪 狗 鸡 猴 羊"));
    QCOMPARE(app.find<QLabel>("A标签_生肖年份")->text(), QStringLiteral("丙午马年"));
    expectKilled(app, numbers("01 02 13 14 25 26 37 38 49"));
    QVERIFY(app.find<QCheckBox>("A选择框_火肖")->isChecked());

    // The button that reads 马 kills this year's 马.
    app.click("A按钮_复位");
    app.click("肖01");
    expectKilled(app, numbers("01 13 25 37 49"));
  }

  // A pressed zodiac button kills its animal in every year: after a change
  // of 生肖年份 the button of 马 is down in its new slot, its old Numbers are
  // back, and 回测 still judges 马.
  void aChangeOfYearKeepsThePressedAnimal() {
    AppFixture app;
    app.click("肖02");  // 马 in 2015
    app.click("图形按钮8_软件设置");
    app.find<QSpinBox>("F微调框_生肖年份")->setValue(2026);
    app.click("图形按钮1_首页");
    QCOMPARE(app.find<ZodiacButton>("肖01")->text(), QStringLiteral("马"));
    QVERIFY(app.find<ZodiacButton>("肖01")->isChecked());
    QVERIFY(!app.find<ZodiacButton>("肖02")->isChecked());
    expectKilled(app, numbers("01 13 25 37 49"));

    app.click("A按钮_回测");
    QVERIFY2(app.find<QLabel>("A标签_回测条件")->text().startsWith(QStringLiteral("回测条件：马（")),
             qPrintable(app.find<QLabel>("A标签_回测条件")->text()));
    // The run reads the (absent) record file off the window's thread.
    auto* note = app.find<QLabel>("A标签_回测提示");
    QTRY_VERIFY_WITH_TIMEOUT(note->isHidden() || note->text() != QStringLiteral("正在回测，请稍候..."), 20000);
  }

  // Whichever column the year gives slot 01 in the zodiac arrangement, 49
  // stays clear of the controls below the board.
  void fortyNineIsNeverCovered_data() {
    QTest::addColumn<int>("year");
    for (int year = 2020; year < 2032; ++year) QTest::newRow(qPrintable(QString::number(year))) << year;
  }
  void fortyNineIsNeverCovered() {
    QFETCH(int, year);
    AppFixture app;
    app.window->lotteryYear().choose(year);
    for (const char* arrangement : {"F选择框_挑码面版排列1", "F选择框_挑码面版排列2"}) {
      app.click("图形按钮8_软件设置");
      app.click(arrangement);
      const QRect ball = app.find("H49")->geometry();
      QCOMPARE(ball.top(), 200);
      for (const char* name : {"A按钮_复制剩余号码", "A标签10", "A按钮_复位"})
        QVERIFY2(!app.find(name)->geometry().intersects(ball), name);
    }
  }

  void theTextBoxGrowsWhileItHasTheFocus() {
    AppFixture app;
    auto* group = app.find<QGroupBox>("A分组框16");
    auto* box = app.find<QPlainTextEdit>("A编辑框_杀码出码");
    QApplication::setActiveWindow(app.window.get());
    box->setFocus();
    QTRY_COMPARE(group->geometry(), QRect(472, 245, 296, 290));
    QCOMPARE(box->height(), 255);
    app.find("H01")->setFocus();
    QTRY_COMPARE(group->geometry(), QRect(472, 245, 296, 68));
    QCOMPARE(box->height(), 34);
  }

  // Tab walks the page as it reads: the board row by row with 复制剩余号码
  // before 复位 under it, the maker's side, then the filter groups column
  // by column, each box row by row.
  void tabFollowsTheScreen_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::newRow("numbers") << QString();
    QTest::newRow("zodiacs") << "F选择框_挑码面版排列1";
  }
  void tabFollowsTheScreen() {
    QFETCH(QString, arrangement);
    AppFixture app;
    if (!arrangement.isEmpty()) {
      app.click("图形按钮8_软件设置");
      app.click(arrangement);
      app.click("图形按钮1_首页");
    }
    QApplication::setActiveWindow(app.window.get());
    QWidget* page = app.find("A分组框2")->parentWidget();
    QWidget* topLeft = page->childAt(QPoint(25, 15));
    QVERIFY(topLeft);
    topLeft->setFocus();
    // Once round the page; the maker's web page hands the focus on in its own time.
    QList<QWidget*> walk;
    QStringList names;
    QWidget* makersPage = app.find("A超文本浏览框");
    for (QWidget* w = topLeft; walk.size() < 400 && (walk.isEmpty() || w != topLeft); w = QApplication::focusWidget()) {
      // Inside the maker's page the engine may move the focus between its
      // own widgets first, more slowly on a busy machine: one stop.
      const bool againInPage = !walk.isEmpty() && makersPage->isAncestorOf(walk.last()) && makersPage->isAncestorOf(w);
      if (!againInPage) {
        walk << w;
        names << w->objectName();
      }
      QTest::keyClick(w, Qt::Key_Tab);
      (void)QTest::qWaitFor([w] { return QApplication::focusWidget() != w; }, 3000);
    }
    const QString seen = names.join(' ');
    QVERIFY2(walk.size() < 400, qPrintable(names.mid(names.size() - 30).join(' ')));

    // The 61 buttons of the board by rows, then the buttons under it.
    for (int i = 0; i < 61; ++i) {
      QVERIFY2(qobject_cast<ZodiacButton*>(walk[i]) || qobject_cast<PictureButton*>(walk[i]), qPrintable(seen));
      QVERIFY2(i == 0 || readsBefore(walk[i - 1], walk[i]), qPrintable(seen));
    }
    QCOMPARE(names.mid(61, 2), (QStringList{"A按钮_复制剩余号码", "A按钮_复位"}));
    // The maker's page beside the board, then the two buttons under it.
    QVERIFY2(makersPage->isAncestorOf(walk[63]), qPrintable(seen));
    QCOMPARE(names.mid(64, 2), (QStringList{"A按钮_回测", "A按钮_保存挑码"}));

    // The groups column by column, the boxes of each row by row.
    QStringList groups;
    for (int i = 66; i < walk.size(); ++i) {
      auto* group = qobject_cast<QGroupBox*>(walk[i]->parentWidget());
      QVERIFY2(group, qPrintable(names[i]));
      if (groups.isEmpty() || groups.last() != group->objectName()) groups << group->objectName();
      if (walk[i - 1]->parentWidget() == group && qobject_cast<QCheckBox*>(walk[i - 1]) && qobject_cast<QCheckBox*>(walk[i]))
        QVERIFY2(readsBefore(walk[i - 1], walk[i]), qPrintable(names[i]));
    }
    QCOMPARE(groups.join(' '), QStringLiteral("A分组框2 A分组框6 A分组框10 A分组框11 "
                                              "A分组框3 A分组框1 A分组框9 A分组框4 A分组框15 "
                                              "A分组框16 A分组框8 A分组框12 A分组框7 A分组框5 A分组框13"));
  }

  // Tab leaves the 杀码、出码 box for the next control; Ctrl+Tab types a tab.
  void tabLeavesTheListBoxAndCtrlTabTypesOne() {
    AppFixture app;
    QApplication::setActiveWindow(app.window.get());
    auto* box = app.find<QPlainTextEdit>("A编辑框_杀码出码");
    box->setPlainText("05");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("05\t"));
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->toPlainText(), QStringLiteral("05\t"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("A单选框_杀码"));
  }

  void theGrownBoxCoversTheFilters_data() {
    QTest::addColumn<QString>("style");
    for (const char* style : {"标准", "蓝色", "绿色", "银色"}) QTest::newRow(style) << QString::fromUtf8(style);
  }
  // Covered filters neither show through nor take clicks.
  void theGrownBoxCoversTheFilters() {
    QFETCH(QString, style);
    AppFixture app(QStringLiteral("[软件设置参数]\r\n风格=%1\r\n").arg(style));
    auto* page = app.find("A分组框16")->parentWidget();
    auto* covered = app.find<QCheckBox>("A选择框_前落码");
    const QRect place(covered->mapTo(page, QPoint()), covered->size());
    QVERIFY(colours(page->grab(place).toImage()).size() > 1);

    QApplication::setActiveWindow(app.window.get());
    app.find("A编辑框_杀码出码")->setFocus();
    QTRY_COMPARE(app.find("A分组框16")->height(), 290);
    QCOMPARE(colours(page->grab(place).toImage()).size(), 1);
    QWidget* under = page->childAt(place.center());
    QVERIFY(app.find("A分组框16")->isAncestorOf(under));
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(page, place.center()));
    QVERIFY(!covered->isChecked());
  }

  // The standard look puts the captions above the frames and draws wider
  // check boxes than the colour schemes; every look must stay clear.
  void theFiltersAreClearInEveryLook() {
    // The program's own face: its captions are taller than the test
    // platform's default and take more of each group box.
    useChineseSansFont(*qApp);
    AppFixture app(QStringLiteral("[软件设置参数]\r\n风格=标准\r\n"));
    expectFiltersClear(app, "标准");
    app.click("图形按钮8_软件设置");
    for (const char* box : {"F选择框_蓝色风格", "F选择框_绿色风格", "F选择框_银色风格"}) {
      app.click(box);
      QCoreApplication::processEvents();
      expectFiltersClear(app, box);
    }
  }

  void copyReport_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes files it in the memo") << QMessageBox::Yes;
    QTest::newRow("No leaves the memo alone") << QMessageBox::No;
  }
  void copyReport() {
    QFETCH(QMessageBox::StandardButton, answer);
    AppFixture app;
    app.questions.answer = answer;
    app.click("H01");
    app.click("A按钮_复制剩余号码");
    const QString report = QGuiApplication::clipboard()->text();
    QVERIFY(report.startsWith(QStringLiteral("\r\n砚溪挑码助手2015\r\n")));
    QVERIFY(report.contains(QStringLiteral("\r\n\r\n羊：   13 25 37 49 \r\n马：02 14 26 38 \r\n")));
    QVERIFY(report.contains(QStringLiteral("号码剩余：48码\r\n\r\n【")));
    QCOMPARE(app.questions.asked, QStringList{QStringLiteral("挑码结果已经复制到剪贴板成功，是否保存到备忘录？")});
    if (answer == QMessageBox::Yes) {
      QCOMPARE(app.readFile("备忘录.txt"), report);
      QCOMPARE(app.find<QStackedWidget>("AAAAA高级选择夹")->currentIndex(), 4);
      QVERIFY(!app.find<QAbstractButton>("图形按钮1_首页")->isChecked());
      QVERIFY(app.find<QAbstractButton>("图形按钮5_备忘录")->isChecked());
      QTRY_COMPARE(app.find<QLabel>("AA标签")->text(), QStringLiteral("备忘录"));
      QCOMPARE(app.find<QLabel>("AA标签")->x(), 206);
    } else {
      QVERIFY(!QFile::exists(app.path("备忘录.txt")));
      QCOMPARE(app.find<QStackedWidget>("AAAAA高级选择夹")->currentIndex(), 0);
    }
  }

  // Restoring the defaults ticks the number arrangement's box but leaves the
  // board in the zodiac columns; the report goes by the box.
  void theReportFollowsTheArrangementBox_data() {
    QTest::addColumn<bool>("restoreDefaults");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("zodiac box ticked") << false << QStringLiteral("\r\n\r\n鼠：08 20 32 44 \r\n牛：");
    QTest::newRow("defaults restored") << true << QStringLiteral("\r\n\r\n羊：01 13 25 37 49 \r\n马：");
  }
  void theReportFollowsTheArrangementBox() {
    QFETCH(bool, restoreDefaults);
    QFETCH(QString, firstLine);
    AppFixture app("[软件设置参数]\r\n排列=生肖\r\n");
    if (restoreDefaults) {
      app.click("图形按钮8_软件设置");
      app.click("F按钮_恢复为默认设置");
      app.click("图形按钮1_首页");
    }
    QCOMPARE(app.find("H49")->x(), 314);
    app.click("A按钮_复制剩余号码");
    const QString report = QGuiApplication::clipboard()->text();
    QVERIFY2(report.contains(firstLine), qPrintable(report));
  }

  void numbersOnlyReportWithEverythingKilled() {
    AppFixture app;
    app.click("图形按钮8_软件设置");
    app.click("F选择框_挑码结果只显示号码");
    app.click("图形按钮1_首页");
    app.click("A选择框_单");
    app.click("A选择框_双");
    app.click("A按钮_复制剩余号码");
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\n\r\n挑码结果：(共０码)\r\n\r\n【")));
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：0码"));
  }

 private:
  static bool isKilledOnScreen(const AppFixture& app, int n) {
    const QImage shown = app.find<PictureButton>("H" + twoDigit(n))->currentPicture().toImage();
    if (shown == killedPicture(1).toImage()) return true;
    if (shown != ballPicture(n, 1).toImage()) qFatal("H%d shows neither of its pictures", n);
    return false;
  }
  static void expectKilled(const AppFixture& app, const QList<int>& killed) {
    for (int n = 1; n <= 49; ++n) QVERIFY2(isKilledOnScreen(app, n) == killed.contains(n), qPrintable(twoDigit(n)));
  }
};

QTEST_MAIN(PickingPageTest)
#include "picking_page_test.moc"
