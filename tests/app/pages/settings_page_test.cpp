/*
 * Tests the settings page: reading, changing and saving 生肖年份 and its 自动 box, fitting the controls
 * in each look, cycling the four style boxes, loading flags from Zanpo.ini, applying the saved
 * look before the load, saving, a failed save, and restoring defaults. Most tests build an
 * AppFixture from ini text in the [软件设置参数] section, open the page with 图形按钮8_软件设置 and click
 * controls by object name. checkedStyles reports which style boxes are checked, in kStyleBoxes
 * order, and onTop reads the window's stays-on-top flag.
 */
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>

#include "app/chinese_font.h"
#include "app/skins.h"
#include "app_fixture.h"

using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

// The position of a box in this list is the style number passed to styleSheetOf, 0 for standard
// through 3 for silver, as styleRing and settingsLoad rely on.
const QStringList kStyleBoxes = {"F选择框_标准", "F选择框_蓝色风格", "F选择框_绿色风格", "F选择框_银色风格"};

QStringList checkedStyles(const AppFixture& app) {
  QStringList checked;
  for (const QString& name : kStyleBoxes)
    if (app.find<QCheckBox>(name)->isChecked()) checked << name;
  return checked;
}

// Reads the flag on the window itself rather than the state of its check box.
bool onTop(const AppFixture& app) { return app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

class SettingsPageTest : public QObject {
  Q_OBJECT

 private slots:
  // 生肖年份 is read at the load, takes effect when changed and reaches the
  // file with 保　存; anything but a year of 1901..2099 reads as 自动.
  void zodiacYear_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("firstSlot");
    QTest::newRow("a year") << "2025" << "2025" << "蛇";
    QTest::newRow("自动 keeps the test's year") << "自动" << "自动" << "羊";
    // Text that is not a year, or a year outside 1901..2099, falls back to 自动 and so shows the
    // same first slot as 自动.
    QTest::newRow("not a year") << "明年" << "自动" << "羊";
    QTest::newRow("out of range") << "1850" << "自动" << "羊";
  }
  void zodiacYear() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, firstSlot);
    // The ini text uses CRLF line ends, matching the file the application writes.
    AppFixture app("[软件设置参数]\r\n风格=蓝色\r\n生肖年份=" + stored + "\r\n");
    QCOMPARE(app.find<QSpinBox>("F微调框_生肖年份")->text(), shown);
    // 肖01 is the first slot of the zodiac board, whose animal follows the year in force.
    QCOMPARE(app.find<QAbstractButton>("肖01")->text(), firstSlot);
  }

  void zodiacYearRoundTrip() {
    AppFixture app;
    app.click("图形按钮8_软件设置");
    auto* year = app.find<QSpinBox>("F微调框_生肖年份");
    QCOMPARE(year->text(), QStringLiteral("自动"));
    year->setValue(2026);
    QCOMPARE(app.find<QAbstractButton>("肖01")->text(), QStringLiteral("马"));
    app.click("F按钮_保存");
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("生肖年份=2026")));
    // At its minimum the spin box shows 自动, as a QSpinBox shows its special value text there.
    year->setValue(year->minimum());
    QCOMPARE(year->text(), QStringLiteral("自动"));
    app.click("F按钮_保存");
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("生肖年份=自动")));

    // Restoring the defaults forgets a chosen year in the file too.
    year->setValue(2015);
    app.click("F按钮_保存");
    // Restoring defaults rewrites the file at once, replacing the 2015 saved just before it.
    app.click("F按钮_恢复为默认设置");
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("生肖年份=自动")));
    QCOMPARE(year->text(), QStringLiteral("自动"));
  }

  // One click brings 自动 back, and leaving 自动, by the box or by a step up,
  // lands on the year in force rather than on the first year of the range.
  void automaticIsOneClickAway() {
    AppFixture app;  // 自动 in the file, 2015 in force
    // Pinning today makes what 自动 follows deterministic; the fixture's own year in force stays
    // 2015.
    app.window->lotteryYear().setToday([] { return QDate(2026, 3, 1); });
    app.click("图形按钮8_软件设置");
    auto* year = app.find<QSpinBox>("F微调框_生肖年份");
    auto* automatic = app.find<QCheckBox>("F选择框_生肖年份自动");
    QCOMPARE(automatic->text(), QStringLiteral("自动（跟随农历年）"));
    QVERIFY(automatic->isChecked());

    // The first step leaves 自动 and lands on 2015, the year in force, rather than one past the spin
    // box minimum.
    year->stepBy(1);
    QCOMPARE(year->value(), 2015);
    QVERIFY(!automatic->isChecked());
    // A second step moves on to 2016, and the board follows.
    year->stepBy(1);
    QCOMPARE(app.find<QAbstractButton>("肖01")->text(), QStringLiteral("猴"));

    // Checking the box returns to 自动: no year is chosen and the board follows today's 2026.
    app.click("F选择框_生肖年份自动");
    QCOMPARE(year->text(), QStringLiteral("自动"));
    QCOMPARE(app.window->lotteryYear().chosen(), std::nullopt);
    QCOMPARE(app.find<QAbstractButton>("肖01")->text(), QStringLiteral("马"));
    // Leaving 自动 now lands on 2026, the year 自动 was following.
    year->stepBy(1);
    QCOMPARE(year->value(), 2026);

    // 自动 follows the calendar; leaving it then lands on the new year.
    app.click("F选择框_生肖年份自动");
    app.window->lotteryYear().setToday([] { return QDate(2027, 2, 10); });
    app.click("F选择框_生肖年份自动");
    QCOMPARE(year->value(), 2027);
    QCOMPARE(app.window->lotteryYear().chosen(), std::optional(2027));
  }

  // No caption is cut and no control runs into another, in any look.
  void theControlsFitInEveryLook_data() {
    QTest::addColumn<QString>("style");
    for (const char* style : {"标准", "蓝色", "绿色", "银色"}) QTest::newRow(style) << QString::fromUtf8(style);
  }
  void theControlsFitInEveryLook() {
    QFETCH(QString, style);
    // The font is set before the window is built so that size hints are measured with the glyphs
    // the app uses.
    useChineseSansFont(*qApp);
    AppFixture app(QStringLiteral("[软件设置参数]\r\n风格=%1\r\n").arg(style));
    QWidget* page = app.find("F按钮_保存")->parentWidget();
    QList<QWidget*> parents{page};
    for (QGroupBox* group : page->findChildren<QGroupBox*>()) parents << group;
    for (QWidget* parent : parents) {
      // Only direct children are taken because geometry is relative to the parent, so overlaps are
      // compared among siblings only.
      const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (QWidget* w : controls) {
        if (auto* box = qobject_cast<QCheckBox*>(w))
          QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
        // Hidden controls and the F标签 labels are left out of the overlap check.
        if (!w->isVisibleTo(page) || w->objectName() == "F标签") continue;
        for (QWidget* other : controls)
          if (other != w && other->isVisibleTo(page) && other->objectName() != "F标签")
            QVERIFY2(!w->geometry().intersects(other->geometry()),
                     qPrintable(w->objectName() + " meets " + other->objectName()));
      }
    }
  }

  void styleRing_data() {
    QTest::addColumn<QString>("startStyle");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("style");
    // Clicking the box already in use moves to the next style; clicking another box makes that one
    // the only checked box.
    QTest::newRow("the style in use moves on") << "蓝色" << "F选择框_蓝色风格" << 2;
    QTest::newRow("silver wraps round to standard") << "银色" << "F选择框_银色风格" << 0;
    QTest::newRow("another box takes over") << "标准" << "F选择框_银色风格" << 3;
    QTest::newRow("standard in use moves to blue") << "标准" << "F选择框_标准" << 1;
  }
  void styleRing() {
    QFETCH(QString, startStyle);
    QFETCH(QString, clicked);
    QFETCH(int, style);
    AppFixture app("[软件设置参数]\r\n风格=" + startStyle + "\r\n");
    app.click("图形按钮8_软件设置");
    app.click(clicked);
    // Exactly one style box may be checked after the click.
    QCOMPARE(checkedStyles(app), QStringList{kStyleBoxes[style]});
    QCOMPARE(app.window->styleSheet(), styleSheetOf(style));
  }

  void settingsLoad_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("topmost");
    QTest::addColumn<bool>("zodiacArrangement");
    QTest::newRow("only green") << "[软件设置参数]\r\n风格=绿色\r\n" << "F选择框_绿色风格" << false << false;
    // An empty style loads as standard, and 置顶=是 does not make the window stay on top.
    QTest::newRow("empty style is standard") << "[软件设置参数]\r\n风格=\r\n置顶=是\r\n" << "F选择框_标准" << false
                                             << false;
    QTest::newRow("topmost, zodiac board")
        << "[软件设置参数]\r\n置顶=真\r\n风格=银色\r\n排列=生肖\r\n" << "F选择框_银色风格" << true << true;
  }
  void settingsLoad() {
    QFETCH(QString, ini);
    QFETCH(QString, style);
    QFETCH(bool, topmost);
    QFETCH(bool, zodiacArrangement);
    AppFixture app(ini);
    QCOMPARE(checkedStyles(app), QStringList{style});
    QCOMPARE(app.window->styleSheet(), styleSheetOf(kStyleBoxes.indexOf(style)));
    QCOMPARE(onTop(app), topmost);
    QCOMPARE(app.find<QCheckBox>("F选择框_窗口置顶")->isChecked(), topmost);
    QCOMPARE(app.find<QCheckBox>("F选择框_挑码面版排列1")->isChecked(), zodiacArrangement);
    QCOMPARE(app.find<QCheckBox>("F选择框_挑码面版排列2")->isChecked(), !zodiacArrangement);
    // The H49 button sits at x 314 with the zodiac arrangement and at x 20 otherwise.
    QCOMPARE(app.find("H49")->x(), zodiacArrangement ? 314 : 20);
    QCOMPARE(app.find<QCheckBox>("F选择框_统计时过滤括号内容")->isChecked(), false);
  }

  // The window takes the saved look on before its controls are made, the
  // same look that the load then chooses.
  void theSavedStyleIsOnTheWindowBeforeTheLoad_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("style");
    // With no settings file the window starts in the blue look.
    QTest::newRow("first start") << QString() << kBlueStyle;
    QTest::newRow("green") << "[软件设置参数]\r\n风格=绿色\r\n" << 2;
    QTest::newRow("empty") << "[软件设置参数]\r\n风格=\r\n" << kStandardStyle;
    QTest::newRow("unknown") << "[软件设置参数]\r\n风格=紫色\r\n" << kStandardStyle;
  }
  void theSavedStyleIsOnTheWindowBeforeTheLoad() {
    QFETCH(QString, ini);
    QFETCH(int, style);
    // A bare directory and window, with no AppFixture, so only the window's constructor applies
    // the look.
    QTemporaryDir dir;
    if (!ini.isNull()) {
      QFile file(dir.filePath("Zanpo.ini"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The settings file is written GB18030-encoded, like the one the application reads.
      file.write(zanpo::toGb18030(ini).value());
    }
    MainWindow window{zanpo::ProgramDir(dir.path())};
    QCOMPARE(window.styleSheet(), styleSheetOf(style));
  }

  void anUnknownStyleLeavesTheBoxesAndTheStandardLook() {
    AppFixture app("[软件设置参数]\r\n风格=紫色\r\n");
    // An unknown style leaves the blue box checked while the window keeps an empty style sheet.
    QCOMPARE(checkedStyles(app), QStringList{"F选择框_蓝色风格"});
    QCOMPARE(app.window->styleSheet(), QString());
  }

  void alwaysOnTopFollowsTheBoxAtOnce() {
    AppFixture app("[软件设置参数]\r\n置顶=真\r\n");
    app.click("图形按钮8_软件设置");
    app.click("F选择框_窗口置顶");
    QVERIFY(!onTop(app));
    app.click("F选择框_窗口置顶");
    QVERIFY(onTop(app));
  }

  void saveWritesTheBoxes() {
    AppFixture app("[软件设置参数]\r\n风格=标准\r\n[其他]\r\n保留=1\r\n");
    app.click("图形按钮8_软件设置");
    app.click("F选择框_绿色风格");
    app.click("F选择框_挑码面版排列1");
    app.click("F选择框_开奖记录显示详细项目");
    app.click("F按钮_保存");
    const QString ini = app.readFile("Zanpo.ini");
    // A line counts as written if a CRLF follows it or it ends the file; 保留=1 shows that other
    // sections survive the save.
    for (const char* line : {"置顶=假", "风格=绿色", "排列=生肖", "显示=假", "开奖记录显示详细项目=真",
                             "统计时过滤括号内容=假", "保留=1"})
      QVERIFY2(ini.contains(QString::fromUtf8(line) + "\r\n") || ini.endsWith(QString::fromUtf8(line)), line);
    QCOMPARE(app.find<QLabel>("F标签_软件设置提示")->text(), QStringLiteral("保存成功！＾_＾"));
  }

  void aSettingsFileThatCannotBeWrittenIsReported() {
    AppFixture app;
    QVERIFY(QFile::remove(app.path("Zanpo.ini")));
    // A directory named Zanpo.ini where the file should be makes the save fail.
    QVERIFY(QDir(app.dir.path()).mkdir("Zanpo.ini"));
    app.click("图形按钮8_软件设置");
    app.click("F按钮_保存");
    QCOMPARE(app.find<QLabel>("F标签_软件设置提示")->text(), QStringLiteral("保存失败！@_@ 请重新进行保存！"));
  }

  // The boxes and the file change; the look in use stays until the next start.
  void restoreDefaultsWhileGreen() {
    AppFixture app("[软件设置参数]\r\n风格=绿色\r\n排列=生肖\r\n显示=真\r\n");
    app.click("图形按钮8_软件设置");
    app.click("F按钮_恢复为默认设置");
    QCOMPARE(checkedStyles(app), QStringList{"F选择框_蓝色风格"});
    // The style sheet stays green; only the boxes and the file change to blue.
    QCOMPARE(app.window->styleSheet(), styleSheetOf(2));
    QVERIFY(app.find<QCheckBox>("F选择框_挑码面版排列2")->isChecked());
    QVERIFY(!app.find<QCheckBox>("F选择框_挑码结果只显示号码")->isChecked());
    QVERIFY(app.find<QCheckBox>("F选择框_统计时过滤括号内容")->isChecked());
    QCOMPARE(app.find("H49")->x(), 314);
    QVERIFY(!onTop(app));
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("风格=蓝色")));
    QCOMPARE(app.find<QLabel>("F标签_软件设置提示")->text(), QStringLiteral("恢复成默认设置成功！＾_＾"));
  }
};

QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
