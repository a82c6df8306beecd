/*
 * Tests the records page's import dialog from the button press to the written history. Each test
 * gets an ImportFixture: a temporary program directory holding a two-draw history, a shown
 * RecordsPage over it, and the page's ImportDialog whose file chooser returns the fixture's chosen
 * list. Files come from the draw_tables fixtures or from paths a test writes, and text from the
 * paste box; after each, the tests wait for the exact summary label, because the preview is not
 * ready at once. The fresh, conflict and bad models are read cell by cell, and the history file
 * and its .bak copy are compared byte for byte to prove what was or was not written.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/pages/records/import_dialog.h"
#include "app/pages/records/omission_model.h"
#include "app/pages/records/preview_table_model.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/records_page.h"
#include "app/pages/records/trend_chart_view.h"
#include "core/records/record_file.h"
#include "core/text/gb18030.h"
#include "tests/io/support/temp_files.h"

using namespace zanpo;
using namespace zanpo::app;

namespace {

// Names given to previewFiles that are not absolute are appended to this folder, so it must keep
// its trailing slash.
const QString kTables = QStringLiteral(ZANPO_FIXTURES "/draw_tables/");

// The first two draws of the fixtures: 2025070 as they have it, 2025071
// with another special number.
QByteArray history() {
  // Each line ends in CR LF, then the text is converted to GB18030 and passed through
  // recordCipher, the same steps a later test uses for a history changed by another copy; .value()
  // assumes the conversion succeeds.
  const std::string text = "2025070 20250628 05 12 23 31 40 44 08 狗 木\r\n"
                           "2025071 20250701 02 09 18 27 36 45 34 鸡 金\r\n";
  return QByteArray::fromStdString(recordCipher(utf8ToGb18030(text).value()));
}

// Display text of one cell, used for the preview models and the page's grid alike.
QString cell(const QAbstractItemModel* model, int row, int column) {
  return model->index(row, column).data().toString();
}

// The words of a cell that the preview marks as differing.
QList<int> marked(const QAbstractItemModel* model, int row, int column) {
  // The result indexes the cell's space-separated words: in "20250628 05 12 23 31 40 44", word 0
  // is the date and word 6 is 44.
  return model->index(row, column).data(PreviewTableModel::kMarkedWordsRole).value<QList<int>>();
}

// A records page over a program directory of its own that holds the history.
struct ImportFixture {
  // Removed with the fixture, so each test's history and backup stay apart.
  QTemporaryDir dir;
  QWidget window;
  RecordsPage* page;
  ImportDialog* dialog;
  // What the replaced open-files dialog returns; previewFiles refills it before each click on the
  // open button.
  QStringList chosen;

  // The history is written before the page is built, as the page's HistoryService is opened on the
  // directory at construction; the message box function given answers No to every question, so no
  // dialog waits for a user.
  ImportFixture() {
    zanpo::test::writeBytes(path("开奖记录.Kiv"), history());
    page = new RecordsPage(
        ProgramDir(dir.path()), HistoryService::open(ProgramDir(dir.path()), [] { return false; }),
        [](QWidget*, const QString&, QMessageBox::StandardButtons, const ButtonLabels&) { return QMessageBox::No; },
        &window);
    // The page and window are sized and shown so the dialog and its controls can be visible, which
    // the isVisible checks rely on.
    page->resize(790, 543);
    window.resize(790, 543);
    window.show();
    // The dialog is the page's own; swapping its open-files dialog makes the open button return
    // chosen instead of asking.
    dialog = page->recordImport();
    dialog->setOpenFilesDialog([this](QWidget*) { return chosen; });
    page->open();
    // Waits until both history draws are in the grid, so later row counts start from 2.
    QVERIFY(QTest::qWaitFor([this] { return page->recordModel()->rowCount() == 2; }));
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  template <typename T>
  T* find(const char* name) const {
    T* w = dialog->findChild<T*>(QString::fromUtf8(name));
    // Aborts the whole run instead of returning null, so a renamed control cannot pass unnoticed.
    if (!w) qFatal("no control named %s", name);
    return w;
  }
  QString summary() const { return find<QLabel>("G标签_导入预览")->text(); }
  QPushButton* confirm() const { return find<QPushButton>("G按钮_确定导入"); }

  // 导入, then the files read and shown: fixtures by name, or files by path.
  void previewFiles(const QStringList& names, const QString& expectedSummary) {
    page->findChild<QPushButton*>(QStringLiteral("G按钮_导入"))->click();
    QVERIFY(dialog->isVisible());
    chosen.clear();
    // Relative names become fixture paths, so "bad_rows.csv" becomes kTables + "bad_rows.csv",
    // while absolute paths a test wrote pass unchanged.
    for (const QString& name : names) chosen << (QFileInfo(name).isAbsolute() ? name : kTables + name);
    find<QPushButton>("G按钮_打开文件")->click();
    // Waits for the exact summary and prints the last one seen on failure.
    QVERIFY2(QTest::qWaitFor([&] { return summary() == expectedSummary; }), qPrintable(summary()));
  }
  void confirmAndWait() {
    confirm()->click();
    QLabel* message = page->findChild<QLabel*>(QStringLiteral("G标签_开奖记录提示"));
    // Success shows on the page's message label, and by then the dialog must have closed.
    QVERIFY(QTest::qWaitFor([message] { return message->text().startsWith(QStringLiteral("导入成功")); }));
    QVERIFY(!dialog->isVisible());
  }
  // 导入, then the text pasted; the preview follows it.
  void paste(const QString& text, const QString& expectedSummary) {
    // Opens the dialog only when it is hidden, so a second paste replaces the text in the same
    // dialog.
    if (!dialog->isVisible()) page->findChild<QPushButton*>(QStringLiteral("G按钮_导入"))->click();
    find<QPlainTextEdit>("G编辑框_粘贴")->setPlainText(text);
    QVERIFY2(QTest::qWaitFor([&] { return summary() == expectedSummary; }), qPrintable(summary()));
  }
  QStringList fileLines() const {
    QStringList lines;
    // Reads the history back through readRecordFile and GB18030 to UTF-8, giving each line without
    // its CR LF.
    for (std::string_view line : readRecordFile(zanpo::test::readBytes(path("开奖记录.Kiv"))->toStdString()))
      lines << QString::fromStdString(gb18030ToUtf8(line).value());
    return lines;
  }
};

}  // namespace

class ImportDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void thePreviewComesFirstAndAConflictStaysUnlessTicked() {
    ImportFixture f;
    // Shows the trend chart first, so the check after the import sees it take up the third draw.
    f.page->findChild<QPushButton*>(QStringLiteral("G按钮_走势图表"))->click();
    f.previewFiles({QStringLiteral("english_header_day_first.csv")}, QStringLiteral("新增 1 期，已有 1 期，冲突 1 期，错误 0 行"));
    // Nothing is written before 确定.
    QCOMPARE(*zanpo::test::readBytes(f.path("开奖记录.Kiv")), history());
    // 2025072 is new; 2025071 is a conflict whose date and drawn numbers match but whose special
    // is 34 in the history and 33 in the table, with the table's file and line in the last column.
    QCOMPARE(cell(f.dialog->freshModel(), 0, 0), QStringLiteral("2025072"));
    const PreviewTableModel* conflicts = f.dialog->conflictModel();
    QCOMPARE(conflicts->rowCount(), 1);
    QCOMPARE(cell(conflicts, 0, 1), QStringLiteral("2025071"));
    QCOMPARE(cell(conflicts, 0, 2), QStringLiteral("20250701 02 09 18 27 36 45"));
    QCOMPARE(cell(conflicts, 0, 3), QStringLiteral("34"));
    QCOMPARE(cell(conflicts, 0, 4), QStringLiteral("20250701 02 09 18 27 36 45"));
    QCOMPARE(cell(conflicts, 0, 5), QStringLiteral("33"));
    QCOMPARE(cell(conflicts, 0, 6), QStringLiteral("english_header_day_first.csv 第3行"));
    // An unticked conflict does not block 确定; the history's 2025071 is kept as it was.
    QVERIFY(f.confirm()->isEnabled());

    f.confirmAndWait();
    QCOMPARE(f.fileLines(), (QStringList{"2025070 20250628 05 12 23 31 40 44 08 狗 木",
                                         "2025071 20250701 02 09 18 27 36 45 34 鸡 金",
                                         "2025072 20250703 07 17 24 35 37 45 12 马 金"}));
    // The history as it stood before the import is kept beside it as .bak.
    QCOMPARE(*zanpo::test::readBytes(f.path("开奖记录.Kiv.bak")), history());
    // The grid, and the trend chart with its omission table, show the history as written.
    QCOMPARE(f.page->recordModel()->rowCount(), 3);
    QCOMPARE(cell(f.page->recordModel(), 2, 1), QStringLiteral("2025072"));
    // The omission tally may lag the grid, so the test waits until it counts three draws.
    QVERIFY(QTest::qWaitFor([&] { return f.page->trendChart()->omissionModel()->tally().draws == 3; }));
  }

  // Another copy of the program writes the history between the preview and
  // 确定: nothing is written over it, and the player sees the new preview.
  void aHistoryChangedSinceThePreviewIsShownAgainBeforeAnyWrite() {
    ImportFixture f;
    f.previewFiles({QStringLiteral("english_header_day_first.csv")}, QStringLiteral("新增 1 期，已有 1 期，冲突 1 期，错误 0 行"));
    const std::string text = "2025070 20250628 05 12 23 31 40 44 08 狗 木\r\n"
                             "2025071 20250701 02 09 18 27 36 45 34 鸡 金\r\n"
                             "2025072 20250703 07 17 24 35 37 45 12 马 金\r\n";
    // Same steps as history() with a third draw, so the dialog's earlier preview no longer matches
    // the file.
    const QByteArray changed = QByteArray::fromStdString(recordCipher(utf8ToGb18030(text).value()));
    zanpo::test::writeBytes(f.path("开奖记录.Kiv"), changed);
    // 确定 finds the changed file and reads the preview again: 0 new, 2 already present, and the
    // 2025071 conflict still counted.
    f.confirm()->click();
    QVERIFY2(QTest::qWaitFor([&] { return f.summary() == QStringLiteral("新增 0 期，已有 2 期，冲突 1 期，错误 0 行"); }),
             qPrintable(f.summary()));
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.find<QLabel>("G标签_导入提示")->text().contains(QStringLiteral("开奖记录在预览之后有了变化")));
    // The file still holds the other copy's bytes, so nothing was written over them.
    QCOMPARE(*zanpo::test::readBytes(f.path("开奖记录.Kiv")), changed);
  }

  void theConflictTableMarksWhatDiffersAndShowsTheSpecialApart() {
    ImportFixture f;
    // The history's 2025071 is 02 09 18 27 36 45 + 34.
    f.paste(QStringLiteral("第2025071期 2025-07-01 02 09 46 27 36 18 +34\n"
                           "第2025070期 2025-06-29 05 12 23 31 40 44 +08\n"),
            QStringLiteral("新增 0 期，已有 0 期，冲突 2 期，错误 0 行"));
    // Columns 2 and 4 hold the existing and imported date with drawn numbers, columns 3 and 5 the
    // existing and imported specials.
    const PreviewTableModel* conflicts = f.dialog->conflictModel();
    QCOMPARE(conflicts->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("现有特码"));
    QCOMPARE(conflicts->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("导入特码"));
    // Only the date differs in 2025070; in 2025071 one drawn number, in
    // whatever order the two list the others.
    QCOMPARE(cell(conflicts, 0, 2), QStringLiteral("20250628 05 12 23 31 40 44"));
    // The pasted 2025-06-29 against the history's 20250628: only word 0, the date, is marked on
    // each side.
    QCOMPARE(marked(conflicts, 0, 2), QList<int>{0});
    QCOMPARE(marked(conflicts, 0, 4), QList<int>{0});
    QCOMPARE(marked(conflicts, 0, 3), QList<int>{});
    QCOMPARE(cell(conflicts, 1, 4), QStringLiteral("20250701 02 09 46 27 36 18"));
    // 45 in the history and 46 in the paste are the only numbers missing from the other set, so
    // word 6 of "20250701 02 09 18 27 36 45" and word 3 of "20250701 02 09 46 27 36 18" are
    // marked, while 18 merely moved.
    QCOMPARE(marked(conflicts, 1, 2), QList<int>{6});
    QCOMPARE(marked(conflicts, 1, 4), QList<int>{3});
    QCOMPARE(cell(conflicts, 1, 3), QStringLiteral("34"));
    // Both specials are 34, so neither special column is marked.
    QCOMPARE(marked(conflicts, 1, 5), QList<int>{});
  }

  void thePreviewFollowsThePastedText() {
    ImportFixture f;
    f.paste(QStringLiteral("第2025072期 2025-07-03 07 17 24 35 37 45\n"), QStringLiteral("新增 0 期，已有 0 期，冲突 0 期，错误 1 行"));
    // Six numbers with no special make a bad row, and its message counts what was found.
    QCOMPARE(cell(f.dialog->badModel(), 0, 2), QStringLiteral("号码应为 6 个平码和 1 个特码，找到 6 个"));
    // A special written as "特12" is read as the seventh number, making the row new.
    f.paste(QStringLiteral("第2025072期 2025-07-03 07 17 24 35 37 45 特12\n"), QStringLiteral("新增 1 期，已有 0 期，冲突 0 期，错误 0 行"));
    QVERIFY(f.confirm()->isEnabled());
    // What was read no longer stands once the text changes.
    f.find<QPlainTextEdit>("G编辑框_粘贴")->appendPlainText(QStringLiteral("第2025073期"));
    // Editing the text disables 确定 at once, before the new reading arrives.
    QVERIFY(!f.confirm()->isEnabled());
    QVERIFY2(QTest::qWaitFor([&] { return f.summary().endsWith(QStringLiteral("错误 1 行")); }), qPrintable(f.summary()));
    f.find<QPlainTextEdit>("G编辑框_粘贴")->clear();
    // Clearing empties every model, drops the error count from the summary and leaves nothing to
    // confirm.
    QVERIFY2(QTest::qWaitFor([&] { return f.dialog->freshModel()->rowCount() == 0 && f.dialog->badModel()->rowCount() == 0; }),
             qPrintable(f.summary()));
    QVERIFY(!f.summary().contains(QStringLiteral("错误")));
    QVERIFY(!f.confirm()->isEnabled());
  }

  void tickedConflictsAreOverwritten() {
    ImportFixture f;
    f.previewFiles({QStringLiteral("semicolon_english.csv")}, QStringLiteral("新增 1 期，已有 1 期，冲突 1 期，错误 0 行"));
    // Ticking 全部覆盖 checks each conflict row, so confirming writes the imported special 33 over the
    // history's 34.
    f.find<QCheckBox>("G选择框_全部覆盖")->click();
    QVERIFY(f.dialog->conflictModel()->isChecked(0));
    f.confirmAndWait();
    QCOMPARE(f.fileLines()[1], QStringLiteral("2025071 20250701 02 09 18 27 36 45 33 鸡 金"));
  }

  void badRowsHoldTheImportBackUntilOnlyTheGoodRowsAreChosen() {
    ImportFixture f;
    f.previewFiles({QStringLiteral("bad_rows.csv")}, QStringLiteral("新增 1 期，已有 1 期，冲突 0 期，错误 6 行"));
    QCOMPARE(cell(f.dialog->badModel(), 0, 1), QStringLiteral("3"));
    QCOMPARE(cell(f.dialog->badModel(), 4, 1), QStringLiteral("8"));
    // Any bad row disables 确定 until 只导入正确的行 is ticked; then only the new draw is added, giving
    // three lines ending in 2025076.
    QVERIFY(!f.confirm()->isEnabled());
    f.find<QCheckBox>("G选择框_只导入正确的行")->click();
    QVERIFY(f.confirm()->isEnabled());
    f.confirmAndWait();
    QCOMPARE(f.fileLines().size(), 3);
    QCOMPARE(f.fileLines().back().left(7), QStringLiteral("2025076"));
  }

  void aLongFieldNeitherHoldsUpTheWindowNorFillsTheList() {
    ImportFixture f;
    const QString table = f.path(QStringLiteral("long.csv"));
    // A single drawn-numbers field of 6,000,000 characters, large enough that reading it would
    // show in the tick gaps if it held up the event loop.
    zanpo::test::writeBytes(table, "期数,日期,平码,特码\n2025072,2025-07-03," + QByteArray(6'000'000, '1') + ",12\n");
    f.page->findChild<QPushButton*>(QStringLiteral("G按钮_导入"))->click();
    QVERIFY(QTest::qWaitForWindowExposed(f.dialog));
    // The longest wait between the window's ticks, from the file's choice
    // until the preview has been shown for a while.
    QTimer tick;
    // A 10 ms timer keeps the longest gap between its ticks; a gap of 100 ms or more means the
    // window was held up.
    tick.setInterval(10);
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    tick.start();
    f.chosen = QStringList{table};
    f.find<QPushButton>("G按钮_打开文件")->click();
    QVERIFY2(QTest::qWaitFor([&] { return f.summary() == QStringLiteral("新增 0 期，已有 0 期，冲突 0 期，错误 1 行"); }),
             qPrintable(f.summary()));
    // Keeps ticking 300 ms after the summary, so showing the preview is measured too.
    QTest::qWait(300);
    tick.stop();
    QVERIFY2(longest < 100, qPrintable(QStringLiteral("the window waited %1 ms").arg(longest)));
    // The bad row's message cuts the field short: it ends with 60 of the 1s, then … and the
    // closing quote, not all six million.
    QVERIFY(cell(f.dialog->badModel(), 0, 2).endsWith(QString(60, QLatin1Char('1')) + QStringLiteral("…”")));
  }

  void filesTooLargeTogetherAreNotRead() {
    ImportFixture f;
    QStringList tables;
    for (const char* name : {"a.csv", "b.csv"}) {
      tables << f.path(QString::fromLatin1(name));
      QFile file(tables.back());
      // resize grows each file to 40 << 20 bytes, 40 MB, without writing contents; the two
      // together, 80 MB, exceed the 64 MB limit in the message, so neither is read.
      QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(40 << 20));
    }
    f.previewFiles(tables, QStringLiteral("新增 0 期，已有 0 期，冲突 0 期，错误 0 行"));
    QCOMPARE(f.find<QLabel>("G标签_导入提示")->text(),
             QStringLiteral("无法导入 所选的 2 个文件共 80 MB，超过一次能导入的 64 MB，请分几次导入"));
    QVERIFY(!f.confirm()->isEnabled());
  }

  void pastedResultsAreReadLikeAFileAndCancelWritesNothing() {
    ImportFixture f;
    f.page->findChild<QPushButton*>(QStringLiteral("G按钮_导入"))->click();
    // Tab-separated, day/month/year dates and a + before the special; one new draw is found, yet
    // the hint still says 无法确认.
    f.find<QPlainTextEdit>("G编辑框_粘贴")->setPlainText(
        QStringLiteral("期数\t日期\t结果\n第2025072期\t03/07/2025\t07 17 24 35 37 45 + 12\n"));
    QVERIFY(QTest::qWaitFor([&] { return f.summary() == QStringLiteral("新增 1 期，已有 0 期，冲突 0 期，错误 0 行"); }));
    QVERIFY(f.find<QLabel>("G标签_导入提示")->text().contains(QStringLiteral("无法确认")));
    // Cancelling closes the dialog with the history unchanged and no .bak made.
    f.find<QPushButton>("G按钮_取消导入")->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(*zanpo::test::readBytes(f.path("开奖记录.Kiv")), history());
    QVERIFY(!QFile::exists(f.path("开奖记录.Kiv.bak")));
  }
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
