#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/pages/memo/memo_font_dialog.h"
#include "app/qt_translation.h"
#include "app/widgets/picture_button.h"
#include "app/widgets/pictures.h"
#include "app_fixture.h"
#include "io/memo_file.h"
#include "io/read_file.h"

using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

QAction* menuCommand(const AppFixture& app, const QString& text) {
  for (QAction* action : app.find<QMenu>("D菜单")->actions())
    if (action->text() == text) return action;
  qFatal("no menu command %s", qPrintable(text));
}

// Runs `answer` on the modal dialog of type T as soon as it is shown.
template <typename T>
void whenShown(std::function<void(T*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->deleteLater();
    poll->stop();
    answer(dialog);
  });
  poll->start(10);
}

// Opens the font dialog and returns the font it started from; confirms
// `choice` (in `colour` when one is given), or cancels when there is none.
QFont chooseFont(const AppFixture& app, const std::optional<QFont>& choice, const QColor& colour = {}) {
  QFont startedFrom;
  whenShown<MemoFontDialog>([&](MemoFontDialog* dialog) {
    startedFrom = dialog->currentFont();
    if (!choice) return dialog->reject();
    dialog->setCurrentFont(*choice);
    if (colour.isValid()) {
      auto* colours = dialog->findChild<QComboBox*>("D组合框_字体颜色");
      colours->setCurrentIndex(colours->findData(colour));
    }
    dialog->accept();
  });
  app.click("D按钮_设置字体");
  return startedFrom;
}

}  // namespace

class MemoPageTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program does: the font dialog then names styles in Chinese.
  void initTestCase() { QVERIFY(installQtTranslation(*QCoreApplication::instance())); }

  void loadsTheFileAndItsFontFromTheSettings() {
    AppFixture app("[备忘录参数]\r\n加粗=真\r\n下划线=是\r\n字体大小=14\r\n字体颜色=255\r\n自动备份=真\r\n",
                   "第一行\r\n第二行");
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    QCOMPARE(editor->toPlainText(), QStringLiteral("第一行\n第二行"));
    QVERIFY(!editor->document()->isModified());
    QVERIFY(editor->font().bold());
    QVERIFY(!editor->font().underline());
    QCOMPARE(editor->font().pointSize(), 14);
    QVERIFY(editor->styleSheet().contains("#ff0000"));
    QVERIFY(app.find<QCheckBox>("D选择框_自动备份")->isChecked());
  }

  void withoutMemoSettingsTheDefaultFontAndNoBackup() {
    AppFixture app("[软件设置参数]\r\n风格=标准\r\n");
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    QCOMPARE(editor->font().family(), QStringLiteral("Noto Sans Mono CJK SC"));
    QVERIFY(!editor->font().bold());
    QVERIFY(editor->styleSheet().contains("#000000"));
    QVERIFY(!app.find<QCheckBox>("D选择框_自动备份")->isChecked());
    QCOMPARE(editor->toPlainText(), QString());
  }

  // A copied report pads killed Numbers with spaces and names zodiacs in
  // Chinese; its columns stay straight only where a space is as wide as a
  // digit and a Chinese character as wide as two.
  void theDefaultFontLinesUpCopiedReports() {
    AppFixture app;
    const QFontMetricsF metrics(app.find<QPlainTextEdit>("D编辑框")->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("羊：   13")), metrics.horizontalAdvance(QStringLiteral("马：02 14")));
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("羊")), 2 * metrics.horizontalAdvance(QStringLiteral("0")));
  }

  void theFontDialogFirstOpensOnTheMemoFont_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("default") << QString() << "Noto Sans Mono CJK SC" << false << false;
    QTest::newRow("bold serif") << "[备忘录参数]\r\n加粗=真\r\n字体名称=DejaVu Serif\r\n字体大小=14\r\n"
                                << "DejaVu Serif" << true << false;
    QTest::newRow("italic sans") << "[备忘录参数]\r\n倾斜=真\r\n字体名称=DejaVu Sans\r\n" << "DejaVu Sans" << false
                                 << true;
  }
  // Not an arbitrary first family and style: confirming at once keeps the memo as it is.
  void theFontDialogFirstOpensOnTheMemoFont() {
    QFETCH(QString, settings);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    AppFixture app(settings);
    app.click("图形按钮5_备忘录");
    const QFont memo = app.find<QPlainTextEdit>("D编辑框")->font();
    const QFont first = chooseFont(app, std::nullopt);
    QCOMPARE(first.family(), family);
    QCOMPARE(first.pointSize(), memo.pointSize());
    QCOMPARE(first.bold(), bold);
    QCOMPARE(first.italic(), italic);
  }

  void theFontDialogThenOpensOnItsLastChoice() {
    AppFixture app;
    app.click("图形按钮5_备忘录");
    const QFont choice(QStringLiteral("DejaVu Serif"), 11);
    chooseFont(app, choice);
    QCOMPARE(app.find<QPlainTextEdit>("D编辑框")->font().family(), choice.family());
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("字体名称=DejaVu Serif")));
    const QFont again = chooseFont(app, std::nullopt);
    QCOMPARE(again.family(), choice.family());
    QCOMPARE(again.pointSize(), 11);
    QVERIFY(!again.bold());
  }

  // Font and colour in one dialog, whose sample is Chinese in the colour
  // chosen; no second dialog asks for the colour.
  void fontAndColourAreChosenInOneDialog() {
    AppFixture app;
    app.click("图形按钮5_备忘录");
    bool colourDialogShown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) colourDialogShown = true;
    });
    watch.start(5);
    QString sample;
    QString sampleSheet;
    whenShown<MemoFontDialog>([&](MemoFontDialog* dialog) {
      auto* colours = dialog->findChild<QComboBox*>("D组合框_字体颜色");
      colours->setCurrentIndex(colours->findText(QStringLiteral("红色")));
      auto* preview = dialog->findChild<QLineEdit*>("D编辑框_字体示例");
      sample = preview->text();
      sampleSheet = preview->styleSheet();
      dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12));
      dialog->accept();
    });
    app.click("D按钮_设置字体");
    QVERIFY(!colourDialogShown);
    QCOMPARE(sample, QStringLiteral("砚溪挑码助手 AaBb 0123"));
    QVERIFY(sampleSheet.contains("#ff0000"));
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    QCOMPARE(editor->font().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(editor->styleSheet().contains("#ff0000"));
    const QString settings = app.readFile("Zanpo.ini");
    QVERIFY(settings.contains(QStringLiteral("字体颜色=255")));
    QVERIFY(settings.contains(QStringLiteral("字体大小=12")));
  }

  // A colour from the settings that is not in the list is offered as it is,
  // and confirming keeps it.
  void aColourOutsideTheListIsKept() {
    AppFixture app("[备忘录参数]\r\n字体颜色=4227327\r\n");  // #ff8040
    app.click("图形按钮5_备忘录");
    QString offered;
    whenShown<MemoFontDialog>([&](MemoFontDialog* dialog) {
      offered = dialog->findChild<QComboBox*>("D组合框_字体颜色")->currentText();
      dialog->accept();
    });
    app.click("D按钮_设置字体");
    QCOMPARE(offered, QStringLiteral("自定义"));
    QVERIFY(app.find<QPlainTextEdit>("D编辑框")->styleSheet().contains("#ff8040"));
    QVERIFY(app.readFile("Zanpo.ini").contains(QStringLiteral("字体颜色=4227327")));
  }

  void theSelectionIsKeptOnThePickingPage() {
    AppFixture app;
    app.click("图形按钮5_备忘录");
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    editor->setPlainText("上期：07 19\n今期：21 ３３");
    QTextCursor all(editor->document());
    all.setPosition(3);
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor->setTextCursor(all);
    menuCommand(app, QStringLiteral("★将所选号码在挑码面版上显示★"))->trigger();
    QVERIFY(app.find<QRadioButton>("A单选框_出码")->isChecked());
    QCOMPARE(app.find<QPlainTextEdit>("A编辑框_杀码出码")->toPlainText(), QStringLiteral("07 19\n今期：21 ３３"));
    QList<int> alive;
    for (int n = 1; n <= 49; ++n)
      if (app.find<PictureButton>(QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0')))->currentPicture().toImage() ==
          ballPicture(n, 1).toImage())
        alive << n;
    QCOMPARE(alive, (QList<int>{7, 19, 21, 33}));
    // The page shown does not change.
    QVERIFY(app.find("D编辑框")->isVisible());
  }

  void anEmptySelectionKillsEverything() {
    AppFixture app;
    menuCommand(app, QStringLiteral("★将所选号码在挑码面版上显示★"))->trigger();
    QTRY_COMPARE(app.find<QLabel>("A标签10")->text(), QStringLiteral("号码剩余：0码"));
  }

  void theStampGoesToTheEndAndMarksTheMemoModified() {
    AppFixture app;
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    editor->setPlainText("记录");
    editor->document()->setModified(false);
    editor->moveCursor(QTextCursor::Start);
    app.click("图形按钮5_备忘录");
    app.click("D按钮_插入日期时间");
    const QString text = editor->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("记录\n【")));
    QVERIFY(text.endsWith(QStringLiteral("】\n")));
    QVERIFY(editor->document()->isModified());
    QVERIFY(!QFile::exists(app.path("备忘录.txt")));
  }

  void saveWritesCrLfAndKeepsTheModifiedFlag() {
    AppFixture app;
    app.click("图形按钮5_备忘录");
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    QTest::keyClicks(editor, "ab");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "cd");
    app.click("D按钮_保存");
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("ab\r\ncd"));
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
    QVERIFY(app.find<QLabel>("D标签_备忘录提示")->isVisible());
    QVERIFY(editor->document()->isModified());
  }

  void automaticBackupKeepsThePreviousFile() {
    AppFixture app;
    app.click("图形按钮5_备忘录");
    app.click("D选择框_自动备份");
    QCOMPARE(app.readFile("Zanpo.ini").contains(QStringLiteral("自动备份=真")), true);
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    editor->setPlainText("旧");
    app.click("D按钮_保存");
    QCOMPARE(QDir(app.dir.path()).entryList({"备忘录(*"}), QStringList());
    editor->setPlainText("新");
    app.click("D按钮_保存");
    const QStringList backups = QDir(app.dir.path()).entryList({"备忘录(*--备份).txt"});
    // A save in the same second as an earlier backup simply overwrites.
    QVERIFY(backups.size() <= 1);
    if (backups.size() == 1) QCOMPARE(app.readFile(backups.first()), QStringLiteral("旧"));
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("新"));
  }

  // Another copy of the program saved the memo after this one loaded it.
  void aMemoChangedOnDiskIsReplacedOnlyAfterTheUsersYes_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("fileAfter");
    QTest::addColumn<QString>("note");
    QTest::newRow("Yes") << QMessageBox::Yes << QStringLiteral("本窗口的")
                         << QStringLiteral("保存备忘录内容到文件成功！＾_＾");
    QTest::newRow("No") << QMessageBox::No << QStringLiteral("另一个窗口的")
                        << QStringLiteral("备忘录未保存：文件已被其他程序修改。");
  }
  void aMemoChangedOnDiskIsReplacedOnlyAfterTheUsersYes() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, fileAfter);
    QFETCH(QString, note);
    AppFixture app(QString(), QStringLiteral("原来"));
    zanpo::MemoFile other{zanpo::ProgramDir(app.dir.path())};
    other.load();
    QCOMPARE(other.save(QStringLiteral("另一个窗口的"), false, {2015, 2, 8, 9, 5, 3}), zanpo::MemoFile::Saved::Written);
    app.click("图形按钮5_备忘录");
    app.find<QPlainTextEdit>("D编辑框")->setPlainText(QStringLiteral("本窗口的"));
    app.questions.answer = answer;
    app.click("D按钮_保存");
    QCOMPARE(app.questions.asked,
             QStringList{QStringLiteral("备忘录文件在本程序读取后已被其他程序修改，是否用本窗口的内容覆盖它？")});
    QCOMPARE(app.readFile("备忘录.txt"), fileAfter);
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(), note);
  }

  void aMemoFileThatCannotBeWrittenIsReported() {
    AppFixture app;
    // Made after the memo was loaded: the user is asked, and would have it replaced.
    QVERIFY(QDir(app.dir.path()).mkdir("备忘录.txt"));
    app.questions.answer = QMessageBox::Yes;
    app.click("图形按钮5_备忘录");
    QTest::keyClicks(app.find("D编辑框"), "abc");
    app.click("D按钮_保存");
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(),
             QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！"));
    QVERIFY(app.find<QPlainTextEdit>("D编辑框")->document()->isModified());
  }

  // A memo that is there but cannot be read must not be replaced by the
  // empty memo shown in its place, nor by anything typed into it.
  void anUnreadableMemoIsReportedAndNeverReplaced() {
    zanpo::setReadFaultForTesting([](const QString& path) { return path.endsWith(QStringLiteral("备忘录.txt")); });
    AppFixture app(QString(), QStringLiteral("原来的备忘"));
    zanpo::setReadFaultForTesting({});
    auto* note = app.find<QLabel>("D标签_备忘录提示");
    QCOMPARE(note->text(), QStringLiteral("读取备忘录失败！@_@ 请检查文件。"));
    QCOMPARE(app.find<QPlainTextEdit>("D编辑框")->toPlainText(), QString());
    app.click("图形按钮5_备忘录");
    QTest::keyClicks(app.find("D编辑框"), "abc");
    app.click("D按钮_保存");
    QCOMPARE(note->text(), QStringLiteral("读取备忘录失败！@_@ 请检查文件。"));
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("原来的备忘"));
  }

  // Line ends the editor cannot keep as they are would be rewritten: the
  // file as it was goes aside once, and the note says where.
  void aMemoThatWouldChangeIsKeptAsTheOriginal() {
    AppFixture app(QString(), QStringLiteral("第一行\n第二行\r\r\n第三"));
    app.click("图形按钮5_备忘录");
    app.click("D按钮_保存");
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(),
             QStringLiteral("保存备忘录内容到文件成功！＾_＾ 原文件已另存为“备忘录(原文件).txt”。"));
    QCOMPARE(app.readFile("备忘录(原文件).txt"), QStringLiteral("第一行\n第二行\r\r\n第三"));
    app.click("D按钮_保存");
    QCOMPARE(QDir(app.dir.path()).entryList({"备忘录(原文件*"}), QStringList{"备忘录(原文件).txt"});
  }

  void aMemoThatComesBackTheSameIsNotCopied() {
    AppFixture app(QString(), QStringLiteral("第一行\r\n第二行"));
    app.click("图形按钮5_备忘录");
    app.click("D按钮_保存");
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
    QCOMPARE(QDir(app.dir.path()).entryList({"备忘录(原文件*"}), QStringList());
  }
};

QTEST_MAIN(MemoPageTest)
#include "memo_page_test.moc"
