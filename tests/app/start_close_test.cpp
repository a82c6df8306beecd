/*
 * Checks how the main window starts and closes: the settings file a first start writes into an
 * empty directory, the question asked when a changed memo is closed and what each answer does to
 * the window and the memo file, and the always-on-top state around questions and the topmost box.
 * Most tests drive an AppFixture by clicking controls by object name. Three build a MainWindow
 * directly, two of them with a question callback that always gives one answer, so that event
 * filters can be installed before startUp or the window can be used while startUp is still
 * unfinished. Two filters record the window at its first Show event and count Hide and WinIdChange
 * events.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QWindow>

#include "app/skins.h"
#include "app_fixture.h"

using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

// What the window looked like when the window system first showed it.
struct FirstShow : QObject {
  QString styleSheet;
  bool onTop = false;
  bool seen = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first Show is recorded; `seen` makes later shows leave the captured values alone.
    if (event->type() == QEvent::Show && !seen) {
      auto* window = static_cast<QWidget*>(watched);
      styleSheet = window->styleSheet();
      // The flag is read from the native window handle, so it is the state the window system was
      // given, not just the widget's flags.
      onTop = window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      seen = true;
    }
    // Returning false only watches: the event still reaches the window.
    return false;
  }
};

// Hiding or re-creating the window while switching topmost is what flickers.
struct HideCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    // A WinIdChange is counted with hides because it means the native window was made anew.
    if (event->type() == QEvent::Hide || event->type() == QEvent::WinIdChange) ++count;
    return false;
  }
};

}  // namespace

class StartCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void firstStartInAnEmptyDirectory() {
    AppFixture app;
    QCOMPARE(app.readFile("Zanpo.ini"),
             QStringLiteral("[软件设置参数]\r\n置顶=真\r\n风格=蓝色\r\n排列=号码\r\n显示=假\r\n"
                            "[开奖记录参数]\r\n开奖记录显示详细项目=假\r\n[统计器]\r\n统计时过滤括号内容=真\r\n"));
    QCOMPARE(app.window->styleSheet(), styleSheetOf(1));
    QVERIFY(app.find<QCheckBox>("F选择框_窗口置顶")->isChecked());
    QVERIFY(!app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(app.find<QPlainTextEdit>("D编辑框")->toPlainText(), QString());
    // A first start writes no memo file, only the settings.
    QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files), QStringList{"Zanpo.ini"});
    QVERIFY(app.find("A选择框_北码")->toolTip().contains("(13码)"));
  }

  void anUnchangedMemoClosesWithoutAQuestion() {
    AppFixture app;
    QVERIFY(app.window->close());
    QVERIFY(app.questions.asked.isEmpty());
  }

  void closeQuestion_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("memoFile");
    // selectAll followed by typing replaces the memo's "原来", so only Yes leaves "changed" in the
    // file; No and Cancel leave it untouched.
    QTest::newRow("Yes saves") << QMessageBox::Yes << true << "changed";
    QTest::newRow("No discards") << QMessageBox::No << true << "原来";
    QTest::newRow("Cancel stays") << QMessageBox::Cancel << false << "原来";
  }
  // Asked with always-on-top off; on Cancel it comes back because the box asks for it.
  void closeQuestion() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closes);
    QFETCH(QString, memoFile);
    AppFixture app("[软件设置参数]\r\n置顶=真\r\n", "原来");
    app.questions.answer = answer;
    app.click("图形按钮5_备忘录");
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    editor->selectAll();
    QTest::keyClicks(editor, "changed");
    QTest::keyClick(app.find("图形按钮_关闭"), Qt::Key_Escape);  // Esc reaches the window
    QCOMPARE(app.questions.asked, QStringList{QStringLiteral("内容已经被修改，是否保存？")});
    QVERIFY(!app.questions.topmostWhileAsked);
    QCOMPARE(app.window->isVisible(), !closes);
    QCOMPARE(app.readFile("备忘录.txt"), memoFile);
    // After Cancel, the window is topmost again, as it was before the question.
    if (!closes) QVERIFY(app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  // Yes whose save fails would throw the typed text away with the window;
  // the memo page comes up with the note that says so.
  void aYesWhoseSaveFailsKeepsTheWindowOpen() {
    AppFixture app;
    // A directory under the memo file's name makes saving the memo fail.
    QVERIFY(QDir(app.dir.path()).mkdir("备忘录.txt"));
    app.questions.answer = QMessageBox::Yes;
    app.click("图形按钮5_备忘录");
    QTest::keyClicks(app.find("D编辑框"), "typed");
    // Leaving the memo page first shows that the failed close brings that page back (its button
    // checked).
    app.click("图形按钮1_首页");
    QVERIFY(!app.window->close());
    QVERIFY(app.window->isVisible());
    QVERIFY(app.find("D标签_备忘录提示")->isVisible());
    QVERIFY(app.find<QAbstractButton>("图形按钮5_备忘录")->isChecked());
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(),
             QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！"));
    QCOMPARE(app.find<QPlainTextEdit>("D编辑框")->toPlainText(), QStringLiteral("typed"));
  }

  void withoutTheTopmostBoxTheWindowStaysBehindAfterAQuestion() {
    AppFixture app("[软件设置参数]\r\n置顶=真\r\n");
    app.click("图形按钮8_软件设置");
    // Started with 置顶=真, the first click unticks the box and the second ticks it again; the flag
    // is checked before the final untick.
    app.click("F选择框_窗口置顶");
    app.click("F选择框_窗口置顶");
    QVERIFY(app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    app.click("F选择框_窗口置顶");
    app.click("图形按钮1_首页");
    app.click("A按钮_复制剩余号码");
    QCOMPARE(app.questions.asked.size(), 1);
    // With the box unticked, the question leaves the window without the topmost hint.
    QVERIFY(!app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void theFirstShowAlreadyHasTheSavedLookAndTopmostState() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("Zanpo.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The settings are written in GB18030; 风格=绿色 is expected to give styleSheetOf(2).
    ini.write(zanpo::toGb18030(QStringLiteral("[软件设置参数]\r\n置顶=真\r\n风格=绿色\r\n")).value());
    ini.close();
    MainWindow window(zanpo::ProgramDir(dir.path()),
                      [](QWidget*, const QString&, QMessageBox::StandardButtons, const ButtonLabels&) {
                        return QMessageBox::No;
                      });
    FirstShow first;
    // The filter must be installed before startUp so that it sees the very first Show.
    window.installEventFilter(&first);
    window.startUp();
    QVERIFY(first.seen);
    QCOMPARE(first.styleSheet, styleSheetOf(2));
    QVERIFY(first.onTop);
  }

  // startUp returns before the other pages exist: a page button or Esc in
  // that moment must not reach them.
  void inputBeforeThePagesExistDoesNoHarm() {
    QTemporaryDir dir;
    MainWindow window(zanpo::ProgramDir(dir.path()),
                      [](QWidget*, const QString&, QMessageBox::StandardButtons, const ButtonLabels&) {
                        return QMessageBox::Yes;
                      });
    window.startUp();
    // startUp has returned but start-up is not finished, and the memo editor does not exist yet.
    QVERIFY(!window.isStartedUp());
    QVERIFY(!window.findChild<QWidget*>("D编辑框"));
    auto* memoButton = window.findChild<QAbstractButton*>("图形按钮5_备忘录");
    QTest::mouseClick(memoButton, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(window.findChild<QAbstractButton*>("A按钮_复制剩余号码"), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(!window.isStartedUp());
    // Clicks made before start-up completes leave the stack on page 0; after it completes, the
    // memo button moves it to page 4.
    QCOMPARE(window.findChild<QStackedWidget*>()->currentIndex(), 0);
    QTRY_VERIFY(window.isStartedUp());
    QTest::mouseClick(memoButton, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(window.findChild<QStackedWidget*>()->currentIndex(), 4);

    // This second window has no question callback; Esc closes it before its start-up completes.
    MainWindow early(zanpo::ProgramDir(dir.path()));
    early.startUp();
    QTest::keyClick(&early, Qt::Key_Escape);
    QVERIFY(!early.isVisible());
    QTRY_VERIFY(early.isStartedUp());  // made for the closed window all the same; nothing breaks
  }

  // Re-creating the native window flashes it black; its id would change.
  void theNativeWindowSurvivesQuestionsAndTheTopmostBox() {
    AppFixture app("[软件设置参数]\r\n置顶=真\r\n");
    // The id is taken before the question and the box toggles and must be unchanged after each.
    const WId id = app.window->winId();
    HideCounter hides;
    app.window->installEventFilter(&hides);
    QVERIFY(app.window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    app.click("A按钮_复制剩余号码");
    QCOMPARE(app.questions.asked.size(), 1);
    QVERIFY(!app.questions.topmostWhileAsked);
    QCOMPARE(app.window->winId(), id);
    QVERIFY(app.window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    app.click("图形按钮8_软件设置");
    // The fixture starts topmost, so this click turns topmost off on both the handle and the
    // widget.
    app.click("F选择框_窗口置顶");
    QVERIFY(!app.window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!app.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    app.click("F选择框_窗口置顶");
    QVERIFY(app.window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(app.window->winId(), id);
    // Toggling and the question must not have hidden or re-created the window.
    QCOMPARE(hides.count, 0);
  }

  // Saving does not clear the modified flag, so the question comes again.
  void aSavedMemoIsStillAskedAbout() {
    AppFixture app;
    app.questions.answer = QMessageBox::Cancel;
    app.click("图形按钮5_备忘录");
    QTest::keyClicks(app.find("D编辑框"), "x");
    // The memo is saved before the close, yet the close still asks once; Cancel keeps the window
    // open.
    app.click("D按钮_保存");
    QVERIFY(!app.window->close());
    QCOMPARE(app.questions.asked.size(), 1);
  }
};

QTEST_MAIN(StartCloseTest)
#include "start_close_test.moc"
