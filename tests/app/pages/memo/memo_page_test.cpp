#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSemaphore>
#include <QStackedWidget>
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

QByteArray gb(const QString& text) { return zanpo::toGb18030(text).value(); }

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window whose memo is still being read: the read waits until letGo.
struct LoadingWindow {
  QTemporaryDir dir;
  QSemaphore release;
  std::unique_ptr<MainWindow> window;
  MemoPage* page = nullptr;

  explicit LoadingWindow(const QString& memo) {
    QFile file(path("备忘录.txt"));
    if (file.open(QIODevice::WriteOnly)) file.write(gb(memo));
    file.close();
    zanpo::setReadFaultForTesting([this](const QString& read) {
      if (read.endsWith(QStringLiteral("备忘录.txt"))) release.acquire();
      return false;
    });
    window = std::make_unique<MainWindow>(
        zanpo::ProgramDir(dir.path()),
        [](QWidget*, const QString&, QMessageBox::StandardButtons, const ButtonLabels&) { return QMessageBox::Cancel; });
    window->startUp();
    QVERIFY(QTest::qWaitFor([this] { return window->isStartedUp(); }));
    page = window->findChild<MemoPage*>();
  }
  ~LoadingWindow() {
    letGo();
    window.reset();
    zanpo::setReadFaultForTesting({});
  }
  // Every read of the memo from now on goes ahead.
  void letGo() { release.release(1000); }
  QString path(const QString& name) const { return dir.filePath(name); }
  void click(const char* name) const {
    QTest::mouseClick(window->findChild<QWidget*>(name), Qt::LeftButton, {}, QPoint(8, 8));
  }
};

// A memo longer than the editor takes: a first line, then lines of "x" to
// past the bound, and a line end.
QString largeMemo() {
  QString text = QStringLiteral("上期：07 19\r\n");
  const QString line = QString(98, QLatin1Char('x')) + QStringLiteral("\r\n");
  return text + line.repeated(int(zanpo::MemoFile::kMaxEditableBytes / line.size()) + 1);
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

  // While the memo is read the pages answer, nothing can be typed into the
  // memo, and the window closes at once, leaving the file as it was.
  void theWindowAnswersAndClosesWhileTheMemoLoads() {
    LoadingWindow w(QStringLiteral("原来"));
    QVERIFY(w.window->isStartedUp());
    QVERIFY(!w.page->isLoaded());
    w.click("图形按钮2_统计器");
    QCOMPARE(w.window->findChild<QStackedWidget*>()->currentIndex(), 1);
    w.click("图形按钮5_备忘录");
    auto* editor = w.window->findChild<QPlainTextEdit*>("D编辑框");
    QCOMPARE(editor->placeholderText(), QStringLiteral("正在读取备忘录，请稍候……"));
    QTest::keyClicks(editor, "typed");
    QCOMPARE(editor->toPlainText(), QString());
    QVERIFY(!w.window->findChild<QWidget*>("D按钮_保存")->isEnabled());
    QVERIFY(w.window->close());
    w.letGo();
    QTRY_VERIFY(w.page->isLoaded());
    QCOMPARE(bytesOf(w.path("备忘录.txt")), gb(QStringLiteral("原来")));
  }

  // A report filed while the memo is read waits for it and is saved after
  // the memo's own text; until then the window does not close and lose it.
  void aReportFiledWhileTheMemoLoadsIsSavedAfterIt() {
    LoadingWindow w(QStringLiteral("原来"));
    w.window->appendToMemo(QStringLiteral("\r\n报告"), 2);
    QVERIFY(!w.window->close());
    w.letGo();
    QTRY_COMPARE(bytesOf(w.path("备忘录.txt")), gb(QStringLiteral("原来\r\n报告")));
    QCOMPARE(w.window->findChild<QPlainTextEdit*>("D编辑框")->toPlainText(), QStringLiteral("原来\n报告"));
  }

  // A report filed into an unchanged memo adds its bytes to the file; after
  // an unsaved edit the whole memo is saved, the edit with the report.
  // Either way nothing is left unsaved.
  void aReportIsAddedToTheFileOrSavedWithTheEdits() {
    AppFixture app(QString(), QStringLiteral("原来\r\n"));
    app.window->appendToMemo(QStringLiteral("报告一\r\n"), 2);
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("原来\r\n报告一\r\n"));
    auto* editor = app.find<QPlainTextEdit>("D编辑框");
    QCOMPARE(editor->toPlainText(), QStringLiteral("原来\n报告一\n"));
    QVERIFY(!editor->document()->isModified());
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor, "typed");
    QVERIFY(editor->document()->isModified());
    app.window->appendToMemo(QStringLiteral("报告二"), 2);
    QCOMPARE(app.readFile("备忘录.txt"), QStringLiteral("typed原来\r\n报告一\r\n报告二"));
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
    QVERIFY(!editor->document()->isModified());
  }

  // Past the bound the memo is shown read-only, line by line, with a note;
  // its file is never rewritten from a text: a report adds its bytes after
  // the backup of the file as it was, and the selected lines still go to the
  // picking page.
  void aMemoTooLargeToEditOpensReadOnlyAndIsOnlyAddedTo() {
    AppFixture app("[备忘录参数]\r\n自动备份=真\r\n", largeMemo());
    const QByteArray original = bytesOf(app.path("备忘录.txt"));
    app.click("图形按钮5_备忘录");
    QVERIFY(app.find("D编辑框")->isHidden());
    auto* view = app.find<QListView>("D列表框_只读备忘录");
    QVERIFY(view->isVisible());
    const int rows = int(original.count('\n')) + 1;
    QCOMPARE(view->model()->rowCount(), rows);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("上期：07 19"));
    QCOMPARE(app.find<QLabel>("D标签_只读提示")->text(),
             QStringLiteral("备忘录文件有 16.0 MB，超过 16 MB，只能查看、复制和追加，不能在这里编辑。"));
    QVERIFY(!app.find("D按钮_保存")->isEnabled());
    QVERIFY(!app.find("D按钮_插入日期时间")->isEnabled());
    QVERIFY(!menuCommand(app, QStringLiteral("粘贴(&V)"))->isEnabled());

    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    menuCommand(app, QStringLiteral("★将所选号码在挑码面版上显示★"))->trigger();
    QCOMPARE(app.find<QPlainTextEdit>("A编辑框_杀码出码")->toPlainText(), QStringLiteral("上期：07 19"));

    app.window->appendToMemo(QStringLiteral("\r\n【报告】"), 2);
    QCOMPARE(bytesOf(app.path("备忘录.txt")), original + gb(QStringLiteral("\r\n【报告】")));
    const QStringList backups = QDir(app.dir.path()).entryList({"备忘录(*--备份).txt"});
    QCOMPARE(backups.size(), 1);
    QCOMPARE(bytesOf(app.path(backups.first())), original);
    QCOMPARE(view->model()->rowCount(), rows + 1);
    QCOMPARE(view->model()->index(rows, 0).data().toString(), QStringLiteral("【报告】"));
    QCOMPARE(app.find<QLabel>("D标签_备忘录提示")->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));

    QVERIFY(app.window->close());
    QVERIFY(app.questions.asked.isEmpty());
    QCOMPARE(bytesOf(app.path("备忘录.txt")).size(), original.size() + gb(QStringLiteral("\r\n【报告】")).size());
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
