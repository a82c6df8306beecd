/*
 * Drives a records page end to end through Qt Test and checks what it shows, says, asks and
 * writes. Each case builds a PageFixture, which writes an ini naming a local test server, builds a
 * RecordsPage inside a window of its own and answers the page's questions through a lambda that
 * records them. Record files are made from UTF-8 lines converted to GB18030, joined with CRLF and
 * passed through recordCipher, then written into the fixture's temporary directory before the page
 * opens or updates. Cases then wait on the note label's text or on buttons coming back enabled,
 * and compare the grid and query models, the record file, its .bak backup and the recorded
 * questions. A query made before any rows are loaded finds nothing.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <map>
#include <memory>
#include <random>

#include "app/pages/records/import_dialog.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/records_page.h"
#include "app/text/record_texts.h"
#include "app/widgets/pictures.h"
#include "app_fixture.h"
#include "core/records/record_file.h"
#include "core/text/gb18030.h"
#include "tests/io/support/files_in_the_way.h"
#include "tests/io/support/record_answers.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;
using zanpo::test::Response;

namespace {

// Upper bound for waits that include a fetch from the local server; it is four times the 5000 ms
// that QTest::qWaitFor uses by default, which openAndWait, query and restoreAndWait keep.
constexpr int kNetworkWaitMs = 20000;

// A record line as the file holds it (GB18030), fields separated by spaces.
std::string line(const char* utf8) { return *utf8ToGb18030(utf8); }

// A small history across a year end: the issues 2013150 and 2014001 follow
// each other without being consecutive; 2014002 and 2014003 are.
const std::vector<const char*> kHistory = {
    "2013150 20131231 06 11 22 33 44 02 08 鸡 金",  // row 1
    "2014001 20140102 10 11 12 13 14 15 20 龙 土",  // row 2
    "2014002 20140108 06 21 22 23 24 25 08 鸡 金",  // row 3
    "2014003 20140110 06 02 03 04 05 07 49 羊 火",  // row 4
    "2014018 20140301 30 31 32 33 34 35 08 鸡 金",  // row 5
    "2015018 20150208 01 12 23 34 45 06 49 羊 火",  // row 6
    "2015019 20150210 06 07 08 09 10 11 08 猴 金",  // row 7
};

// Each line gets a CRLF, the last one included, before the whole text goes through recordCipher,
// so the bytes match what the page reads and writes.
QByteArray recordFile(const std::vector<const char*>& lines) {
  std::string text;
  // line() dereferences the GB18030 conversion without checking it, so every line passed in must
  // be convertible.
  for (const char* l : lines) text += line(l) + "\r\n";
  return QByteArray::fromStdString(recordCipher(text));
}

// count must not exceed the seven entries of kHistory; historyUpTo(3), for example, gives rows 1
// to 3, ending with 2014002 dated 2014-01-08.
std::vector<const char*> historyUpTo(std::size_t count) { return {kHistory.begin(), kHistory.begin() + count}; }

// An index outside the model is invalid and its data converts to an empty string, as does a cell
// that has no value for the role.
QString cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole) {
  return model->index(row, column).data(role).toString();
}

// Column 1 of every row: the year/issue.
QStringList issues(const QAbstractItemModel* model) {
  QStringList listed;
  // Every row contributes an entry, so an empty record line shows up as an empty string rather
  // than being skipped.
  for (int r = 0; r < model->rowCount(); ++r) listed << cell(model, r, 1);
  return listed;
}

// A records page in a window of its own, on a program directory of its own,
// fetching from a local server.
struct PageFixture {
  // Declared first so it is destroyed last: members go in reverse order, so the window and the
  // page it owns are gone before the server and the directory.
  QTemporaryDir dir;
  // Its address goes into the ini's 服务器 key; serve() registers the answer the page's update
  // fetches.
  zanpo::test::TestServer server;
  // Read each time the reachability lambda given to HistoryService::open is called, so a test can
  // go offline after the page is built.
  bool online = true;
  // What 恢复 asked, and the answer it gets.
  QStringList asked;
  // Returned by the question lambda only when the question offers this button; otherwise the
  // lambda answers NoButton.
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  // Parent of the page, so deleting the fixture deletes the page with it.
  QWidget window;
  // Not owned by the fixture; the window's destruction deletes it.
  RecordsPage* page;

  // recordSettings is appended verbatim under [开奖记录参数] and must bring its own CRLF endings, as
  // "字体大小=30\r\n" does.
  explicit PageFixture(bool detailed = true, const QString& recordSettings = {}) {
    // The ini is written before the page exists; .value() on the GB18030 conversion is unchecked.
    zanpo::test::writeBytes(path("Zanpo.ini"),
                            toGb18030("[软件设置参数]\r\n服务器=" + server.address() + "\r\n[开奖记录参数]\r\n" +
                                      recordSettings)
                                .value());
    // Both ProgramDir values name the temporary directory, so the ini, the record file, its backup
    // and any .damaged file all live there.
    page = new RecordsPage(
        ProgramDir(dir.path()), HistoryService::open(ProgramDir(dir.path()), [this] { return online; }),
        [this](QWidget*, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels&) {
          // Every question is recorded, including those answered NoButton, so tests can count them
          // and compare their text.
          asked << text;
          // For example, answer No against a Yes|No question returns No; a question offering only
          // Ok returns NoButton.
          return buttons.testFlag(answer) ? answer : QMessageBox::NoButton;
        },
        &window);
    // True gives the 19 columns the detailed tests expect, false the eight of the brief ones.
    page->setDetailed(detailed);
    // Page and window share one size, so the page covers the whole window.
    page->resize(790, 543);
    window.resize(790, 543);
    // Shown so that isVisible() and the scroll bars reflect a real layout; a widget whose window
    // was never shown reports isVisible() false.
    window.show();
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  // Writes the record file directly, bypassing the page; records() and backup() yield an empty
  // optional when their file does not exist, which tests use to check that nothing was written.
  void writeRecords(const QByteArray& bytes) const { zanpo::test::writeBytes(path("开奖记录.Kiv"), bytes); }
  std::optional<QByteArray> records() const { return zanpo::test::readBytes(path("开奖记录.Kiv")); }
  std::optional<QByteArray> backup() const { return zanpo::test::readBytes(path("开奖记录.Kiv.bak")); }
  // Answers the page's fetch at RecordStore::kResourcePath with status 200 and these bytes.
  void serve(const QByteArray& answer) {
    server.serve(QString::fromUtf8(RecordStore::kResourcePath), Response::ok(answer));
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    // findChild searches the page's whole subtree by object name.
    T* w = page->findChild<T*>(name);
    // qFatal ends the whole test run, not just the case, so a renamed control stops every later
    // test.
    if (!w) qFatal("no control named %s", qPrintable(name));
    return w;
  }
  // The page's status line; message() reads its text at the moment of the call.
  QLabel* note() const { return find<QLabel>("G标签_开奖记录提示"); }
  QString message() const { return note()->text(); }
  // The full history; queryGrid() holds only the rows of the last query.
  const RecordGridModel* grid() const { return page->recordModel(); }
  const RecordGridModel* queryGrid() const { return page->queryModel(); }

  // Opens the page and waits until its rows are in.
  bool openAndWait() {
    // A small file can be read before open() returns, so the wait below covers both a synchronous
    // and a later result.
    page->open();
    // Only the success prefix ends the wait; a failure message leaves it to time out after 5000 ms
    // and return false to the caller's QVERIFY.
    return QTest::qWaitFor([this] { return message().startsWith(QStringLiteral("读取开奖记录成功！^_^")); });
  }
  // 恢复, answered as `answer` says, and waits for the buttons to come back.
  void restoreAndWait() {
    // The wait after the click ends once 恢复 is enabled; by then the question lambda has been
    // called or not, and callers read asked and message() afterwards.
    auto* restore = find<QPushButton>("G按钮_恢复");
    restore->click();
    QVERIFY(QTest::qWaitFor([&] { return restore->isEnabled(); }));
  }
  // Updates and waits for the buttons to come back.
  bool updateAndWaitFor(const char* finalMessage) {
    auto* update = find<QPushButton>("G按钮_更新数据");
    // The wait needs both the button back and the exact final text, so a progress message or a
    // still-running update keeps it waiting up to kNetworkWaitMs.
    update->click();
    return QTest::qWaitFor(
        [&] { return update->isEnabled() && message() == QString::fromUtf8(finalMessage); }, kNetworkWaitMs);
  }
  void query(const QString& text, bool nextIssue) {
    // Text and box are set before Return so the query reads both; pressing Return in the edit
    // starts it.
    find<QLineEdit>("G编辑框_数据")->setText(text);
    find<QCheckBox>("G选择框_同时显示下一期开奖记录")->setChecked(nextIssue);
    QTest::keyClick(find<QLineEdit>("G编辑框_数据"), Qt::Key_Return);
    // Either a success or the empty-result text ends the wait; any other text makes the QVERIFY
    // inside this helper fail.
    QVERIFY(QTest::qWaitFor([this] {
      return message().startsWith(QStringLiteral("查询数据成功！^_^")) || message() == kNothingFound;
    }));
  }
  // Exact text for an empty result, shared by query() and the query cases.
  static inline const QString kNothingFound = QStringLiteral("没有找到符合条件的记录。");
};

// Notices the window being minimised, however briefly.
struct MinimiseWatch : QObject {
  // Latched: it stays true after the window is restored, so a brief minimisation is still seen
  // afterwards.
  bool minimised = false;
  explicit MinimiseWatch(QWidget* window) { window->installEventFilter(this); }
  // Returning false passes every event on to the window unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only a state change that leaves the window minimised sets the flag; restoring never clears
    // it.
    if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) minimised = true;
    return false;
  }
};

}  // namespace

// Each private slot is a case; a slot ending in _data supplies rows for the slot of the same name
// without the suffix, which QTest runs once per row.
class RecordsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void derivedColumnsAndTheirColours_data() {
    QTest::addColumn<QString>("recordLine");
    // Eleven texts, for 总和 through 家野.
    QTest::addColumn<QStringList>("derived");  // columns 8..18
    // Seven colour names, for 特单双 through 家野.
    QTest::addColumn<QStringList>("colours");  // backgrounds of 12..18
    QTest::addColumn<int>("ball");
    // 总和 is the sum of all seven numbers: 1+12+23+34+45+6+7 = 128; the same six with 49 sum to
    // 170, as the next row shows.
    QTest::newRow("special 07, 鸡, sum 170 with 49")
        << "2015001 20150101 01 12 23 34 45 06 07 鸡 金"
        << QStringList{"128", "0头", "7尾", "7合", "单", "小", "红", "合单", "合大", "大尾", "家畜"}
        << QStringList{"#c0c0c0", "#ececec", "#ff7fc0", "#c0c0c0", "#c0c0c0", "#c0c0c0", "#c0c0c0"} << 7;
    // 49 gives head 4, tail 9 and digit sum 13 (4+9), and its 野兽 cell is #ececec where 家畜 rows
    // have #c0c0c0.
    QTest::newRow("special 49, 龙")
        << "2015002 20150103 01 12 23 34 45 06 49 龙 火"
        << QStringList{"170", "4头", "9尾", "13合", "单", "大", "绿", "合单", "合大", "大尾", "野兽"}
        << QStringList{"#c0c0c0", "#c0c0c0", "#00e080", "#c0c0c0", "#c0c0c0", "#c0c0c0", "#ececec"} << 49;
    // 1+2+3+4+5+6+24 = 45; here 双, 小, 合双, 合小 and 小尾 all get #ececec, where 单, 大, 合单, 合大 and 大尾 get
    // #c0c0c0 in the other rows.
    QTest::newRow("24 is small, digit sum 6 and tail 4 small")
        << "2015003 20150105 01 02 03 04 05 06 24 猪 木"
        << QStringList{"45", "2头", "4尾", "6合", "双", "小", "红", "合双", "合小", "小尾", "家畜"}
        << QStringList{"#ececec", "#ececec", "#ff7fc0", "#ececec", "#ececec", "#ececec", "#c0c0c0"} << 24;
    // 1+2+3+4+5+6+25 = 46; tail 5 makes 大尾 and digit sum 7 makes 合大.
    QTest::newRow("25 is big, digit sum 7 and tail 5 big")
        << "2015004 20150107 01 02 03 04 05 06 25 狗 木"
        << QStringList{"46", "2头", "5尾", "7合", "单", "大", "蓝", "合单", "合大", "大尾", "家畜"}
        << QStringList{"#c0c0c0", "#c0c0c0", "#0088ff", "#c0c0c0", "#c0c0c0", "#c0c0c0", "#c0c0c0"} << 25;
  }
  void derivedColumnsAndTheirColours() {
    QFETCH(QString, recordLine);
    QFETCH(QStringList, derived);
    QFETCH(QStringList, colours);
    QFETCH(int, ball);
    PageFixture f;
    const QByteArray text = recordLine.toUtf8();
    // text keeps the UTF-8 bytes alive for the call, since recordFile takes raw char pointers.
    f.writeRecords(recordFile({text.constData()}));
    QVERIFY(f.openAndWait());
    const auto* grid = f.grid();
    // 19 columns because the fixture is detailed by default.
    QCOMPARE(grid->columnCount(), 19);
    // Column 0 numbers the rows from 1.
    QCOMPARE(cell(grid, 0, 0), QStringLiteral("1"));
    // Column 5 (特别号码) carries the special number as an int in the model's own role, besides its
    // display text.
    QCOMPARE(grid->index(0, 5).data(RecordGridModel::kSpecialNumberRole).toInt(), ball);
    QStringList shown, backgrounds;
    for (int c = 8; c < 19; ++c) shown << cell(grid, 0, c);
    // name() yields the #rrggbb form the data rows use.
    for (int c = 12; c < 19; ++c) backgrounds << grid->index(0, c).data(Qt::BackgroundRole).value<QColor>().name();
    QCOMPARE(shown, derived);
    QCOMPARE(backgrounds, colours);
    // Columns 8 to 11 have no background at all, which is not the same as white.
    for (int c = 8; c < 12; ++c) QVERIFY(!grid->index(0, c).data(Qt::BackgroundRole).isValid());
    for (int c = 0; c < 19; ++c)
      QCOMPARE(grid->index(0, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The query grid shows the same texts, numbers its own rows and colours
    // whole rows only.
    f.query(recordLine.mid(4, 3), false);
    // The query was recordLine.mid(4, 3), the issue's last three digits, such as "001" from
    // 2015001.
    const auto* query = f.queryGrid();
    QCOMPARE(query->rowCount(), 1);
    QStringList queried;
    for (int c = 8; c < 19; ++c) queried << cell(query, 0, c);
    QCOMPARE(queried, derived);
    // With the next-issue box unchecked every column of the query grid is white, even those the
    // main grid colours.
    for (int c = 0; c < 19; ++c) QCOMPARE(query->index(0, c).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  }

  void theHeaderRowAndWidths() {
    PageFixture f;
    // Found before any rows exist; the same view later shows them.
    auto* view = f.find<QTableView>("G高级表格");
    const QStringList headers = {"序号", "年份/期数", "开奖日期", "大小序平码", "落球序平码", "特别号码", "特肖",
                                 "五行", "总和", "特头", "特尾", "特合", "特单双", "特大小", "特波色", "特合单双",
                                 "特合大小", "特尾大小", "家野"};
    // One width per column in the 19-column layout, checked against both grids below.
    const QList<int> widths = {60, 100, 100, 160, 160, 70, 60, 60, 60, 60, 60, 60, 60, 60, 60, 70, 70, 70, 70};
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    // The records grid and the query grid share headers and widths.
    for (auto* v : {view, f.find<QTableView>("G高级表格_查询")}) {
      for (int c = 0; c < 19; ++c) {
        QCOMPARE(v->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        QCOMPARE(v->columnWidth(c), widths[c]);
      }
    }
    // Scrolled to the newest draw.
    QCOMPARE(view->currentIndex().row(), int(kHistory.size()) - 1);
  }

  // The eight columns fit beside the vertical scroll bar: no horizontal one.
  void theBriefColumnsFitWithoutAHorizontalScrollBar() {
    // Brief mode: eight columns.
    PageFixture f(false);
    std::vector<const char*> longer;
    // Four copies of the history make 28 rows, enough to need a vertical scroll bar at this size.
    for (int i = 0; i < 4; ++i) longer.insert(longer.end(), kHistory.begin(), kHistory.end());
    f.writeRecords(recordFile(longer));
    QVERIFY(f.openAndWait());
    auto* view = f.find<QTableView>("G高级表格");
    // Polled, because the bar appears only after a layout pass.
    QTRY_VERIFY(view->verticalScrollBar()->isVisible());
    // A maximum of 0 means the columns fit in the width left beside the vertical bar.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // Column 7's header is 五行; the column must hold that text plus 8 pixels.
    QVERIFY(view->columnWidth(7) >= view->fontMetrics().horizontalAdvance(QStringLiteral("五行")) + 8);
  }

  // At the largest size every header and cell is whole: the columns widen
  // and the rows grow with the font; the ball keeps its column.
  void theLargestFontFitsEveryHeaderAndCell_data() {
    QTest::addColumn<bool>("detailed");
    QTest::newRow("8 columns") << false;
    QTest::newRow("19 columns") << true;
  }
  void theLargestFontFitsEveryHeaderAndCell() {
    QFETCH(bool, detailed);
    // 30 is the top of the size spinner's range, as the wrap test shows.
    PageFixture f(detailed, "字体大小=30\r\n");
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    // The query fills the query grid with four rows, so its cells are checked too.
    f.query("08", false);
    for (auto* view : {f.find<QTableView>("G高级表格"), f.find<QTableView>("G高级表格_查询")}) {
      const QAbstractItemModel* model = view->model();
      // Row height and header height must both reach the height of the font the model gives column
      // 1.
      const QFontMetrics metrics(model->index(0, 1).data(Qt::FontRole).value<QFont>());
      QVERIFY(view->verticalHeader()->defaultSectionSize() >= metrics.height());
      QVERIFY(view->horizontalHeader()->height() >= metrics.height());
      for (int c = 0; c < model->columnCount(); ++c) {
        QStringList texts{model->headerData(c, Qt::Horizontal).toString()};
        for (int r = 0; r < model->rowCount(); ++r) texts << model->index(r, c).data().toString();
        for (const QString& text : texts)
          QVERIFY2(metrics.horizontalAdvance(text) + 8 <= view->columnWidth(c), qPrintable(text));
      }
      // The special number's picture column must be at least one ball wide.
      QVERIFY(view->columnWidth(kSpecialPictureColumn) >= kBallSize);
    }
  }

  // A newcomer without a record file, opening the page or updating without
  // the server, is told of 导入 too.
  void everyWayWithoutRecordsPointsToTheImport_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no record file") << false << true
                                    << "错误！找不到开奖记录，请更新数据，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。";
    QTest::newRow("offline") << true << false
                             << "未与互联网连接！@_@ 请检查网络连接，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。";
    QTest::newRow("no answer")
        << true << true << "读取开奖记录失败！@_@ 请重新更新、检查网络连接，\n或点“导入”读入自己的开奖记录（CSV 或粘贴）。";
  }
  void everyWayWithoutRecordsPointsToTheImport() {
    QFETCH(bool, update);
    QFETCH(bool, online);
    QFETCH(QString, expected);
    PageFixture f;
    f.online = online;
    // A 404 for the record resource: with the server reachable, an update still gets no usable
    // answer.
    f.server.serve(QString::fromUtf8(RecordStore::kResourcePath), Response::withStatus(404, {}));
    if (update) {
      QVERIFY2(f.updateAndWaitFor(expected.toUtf8().constData()), qPrintable(f.message()));
    } else {
      // Without a record file open() reports synchronously, so the message is compared without
      // waiting.
      f.page->open();
      QCOMPARE(f.message(), expected);
    }
    QVERIFY(f.note()->isVisible());
    QCOMPARE(f.grid()->rowCount(), 0);
    // None of the three paths creates a record file.
    QVERIFY(!f.records());
  }

  // Whatever stands under the record file's name, every path that reads it
  // (opening, 更新数据, 导入) says at once why it cannot, the grid stays
  // empty and the window closes as usual; so does 恢复 for the backup's.
  void aFileThatCannotBeReadIsReportedAtOnce() {
    // at() throws for a problem kind not listed, so every thing from filesInTheWay must map to one
    // of these two texts.
    const std::map<FileRead::Problem, QString> messages = {
        {FileRead::Problem::NotARegularFile, QStringLiteral("开奖记录文件无法读取：不是普通文件！@_@")},
        {FileRead::Problem::TooLarge, QStringLiteral("开奖记录文件无法读取：文件过大！@_@")},
    };
    const std::map<FileRead::Problem, QString> backupMessages = {
        {FileRead::Problem::NotARegularFile, QStringLiteral("备份文件无法读取：不是普通文件！@_@ 恢复失败！")},
        {FileRead::Problem::TooLarge, QStringLiteral("备份文件无法读取：文件过大！@_@ 恢复失败！")},
    };
    // Each thing gets three fresh fixtures: an unreadable record file met by opening, updating and
    // importing; an unreadable backup; an unreadable record file beside a readable backup.
    for (const zanpo::test::FileInTheWay& thing : zanpo::test::filesInTheWay()) {
      const QString message = messages.at(thing.problem);
      auto f = std::make_unique<PageFixture>();
      // make receives the store's size limit along with the path.
      thing.make(f->path("开奖记录.Kiv"), RecordStore::kMaxRecordBytes);
      f->page->open();
      QVERIFY2(QTest::qWaitFor([&] { return f->message() == message; }), thing.name);
      QCOMPARE(f->grid()->rowCount(), 0);
      // The window is not left minimised even though reading failed.
      QVERIFY(!f->window.isMinimized());

      f->serve(recordFile(kHistory));
      // The server holds a valid history, yet the update reports the same read problem and makes
      // no backup.
      QVERIFY2(f->updateAndWaitFor(message.toUtf8().constData()), thing.name);
      QVERIFY(!f->backup());

      f->find<QPushButton>("G按钮_导入")->click();
      // recordImport() returns the dialog the 导入 click opened.
      ImportDialog* import = f->page->recordImport();
      import->findChild<QPlainTextEdit*>(QStringLiteral("G编辑框_粘贴"))
          ->setPlainText(QStringLiteral("2015020 2015-02-12 01 02 03 04 05 06 07\n"));
      auto* notes = import->findChild<QLabel*>(QStringLiteral("G标签_导入提示"));
      // The import's note carries the same read problem, and confirming stays disabled.
      QVERIFY2(QTest::qWaitFor([&] { return notes->text().contains(message); }), qPrintable(notes->text()));
      QVERIFY(!import->findChild<QPushButton*>(QStringLiteral("G按钮_确定导入"))->isEnabled());
      import->reject();
      // The window must accept the close; reset() then destroys the fixture before the next one is
      // built.
      QVERIFY(f->window.close());
      f.reset();

      // 恢复 names the file it cannot read, the backup or the record file,
      // and asks nothing.
      f = std::make_unique<PageFixture>();
      // The record file is readable here and only the backup is in the way.
      f->writeRecords(recordFile(historyUpTo(3)));
      thing.make(f->path("开奖记录.Kiv.bak"), RecordStore::kMaxRecordBytes);
      f->restoreAndWait();
      // The message names the backup, the record file stays as written, and no question is asked.
      QCOMPARE(f->message(), backupMessages.at(thing.problem));
      QCOMPARE(f->records(), recordFile(historyUpTo(3)));
      QVERIFY(f->asked.isEmpty());
      f.reset();

      f = std::make_unique<PageFixture>();
      // Now the record file is in the way and the backup readable; the message is the one opening
      // gives.
      thing.make(f->path("开奖记录.Kiv"), RecordStore::kMaxRecordBytes);
      zanpo::test::writeBytes(f->path("开奖记录.Kiv.bak"), recordFile(historyUpTo(3)));
      f->restoreAndWait();
      QCOMPARE(f->message(), message);
      QCOMPARE(f->backup(), recordFile(historyUpTo(3)));
      QVERIFY(f->asked.isEmpty());
      f.reset();
    }
  }

  // The first load reads the file: it says so, and how much it holds,
  // never that anything was imported.
  void theFirstLoadSaysWhatItRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read");
    QTest::newRow("seven draws") << recordFile(kHistory) << "读取开奖记录成功！^_^ 共 7 期（至 2015-02-10）";
    std::vector<std::string> many;
    // 150 issues per year: i=0 gives 1993001, i=149 gives 1993150, i=150 gives 1994001 and i=4287
    // gives 2021088; all are dated 20251228.
    for (int i = 0; i < 4288; ++i)
      many.push_back(std::to_string(1993001 + i / 150 * 1000 + i % 150) + " 20251228 01 02 03 04 05 06 07 牛 金");
    std::vector<const char*> manyLines;
    // The pointers are taken after every push_back, so none is invalidated by reallocation, and
    // many outlives the recordFile call below.
    for (const std::string& l : many) manyLines.push_back(l.c_str());
    // The count is shown with a grouping comma: 4,288.
    QTest::newRow("4,288 draws") << recordFile(manyLines) << "读取开奖记录成功！^_^ 共 4,288 期（至 2025-12-28）";
    // An empty file is a successful read of 0 draws, without a closing date.
    QTest::newRow("an empty file") << QByteArray() << "读取开奖记录成功！^_^ 共 0 期";
  }
  void theFirstLoadSaysWhatItRead() {
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    PageFixture f;
    f.writeRecords(file);
    QStringList said;
    f.page->open();
    // Taken right after open() returns: either the progress text or, for a small file, the result.
    said << f.message();
    QVERIFY(QTest::qWaitFor([&] { return f.message() == read; }));
    said << f.message();
    // A small file can be read before open() returns; then the result is
    // all there is to say.
    QVERIFY2(said.front() == QStringLiteral("正在读取开奖记录，请稍候...") || said.front() == read,
             qPrintable(said.front()));
    // Unlike the texts for a missing record file, nothing said here mentions 导入.
    for (const QString& message : said) QVERIFY2(!message.contains(QStringLiteral("导入")), qPrintable(message));
  }

  void openingTwiceReadsOnce() {
    PageFixture f;
    f.writeRecords(recordFile(historyUpTo(3)));
    // Installed before open() so a minimisation during the first fill is caught.
    MinimiseWatch watch(&f.window);
    f.page->open();
    QTRY_COMPARE(f.message(), QStringLiteral("读取开奖记录成功！^_^ 共 3 期（至 2014-01-08）"));
    // Minimised at some point during the first fill, and no longer minimised afterwards.
    QVERIFY2(watch.minimised, "the first fill runs minimised");
    QVERIFY(!f.window.isMinimized());
    QCOMPARE(f.grid()->rowCount(), 3);

    // The file now holds seven draws; 50 ms after a second open() the grid still has three rows,
    // so the file is not read again.
    f.writeRecords(recordFile(kHistory));
    f.page->open();
    QTest::qWait(50);
    QCOMPARE(f.grid()->rowCount(), 3);
  }

  void anEmptyLineGivesAnEmptyRow() {
    PageFixture f;
    // The empty string between the lines becomes a bare CRLF in the file.
    f.writeRecords(recordFile({kHistory[0], "", kHistory[1]}));
    QVERIFY(f.openAndWait());
    // The blank line keeps its place as row 2, with an empty issue.
    QCOMPARE(issues(f.grid()), (QStringList{"2013150", "", "2014001"}));
    for (int c = 0; c < 19; ++c) {
      QCOMPARE(cell(f.grid(), 1, c), QString());
      QVERIFY(!f.grid()->index(1, c).data(Qt::BackgroundRole).isValid());
    }
    // The empty row carries no special number, so the ball has nothing to draw.
    QVERIFY(!f.grid()->index(1, 5).data(RecordGridModel::kSpecialNumberRole).isValid());
  }

  void badFilesShowWhatTheyCan_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("atLeastRows");
    // Takes raw bytes, so a row may hold text that is not GB18030.
    const auto enciphered = [](const std::string& text) { return QByteArray::fromStdString(recordCipher(text)); };
    QTest::newRow("empty file") << QByteArray() << 0;
    // Five lines ("abc", "2015", a blank one, 20 digits and "x") must give at least five rows.
    QTest::newRow("junk and short lines") << enciphered("abc\r\n2015\r\n\r\n12345678901234567890\r\nx") << 5;
    // A special number of 50 on the first line and a cut-off second line still give two rows.
    QTest::newRow("special outside 01..49")
        << enciphered(line("2015001 20150101 01 02 03 04 05 06 50 羊 火\r\n2015002 20150103 01 02 03 04 05 06 5") +
                      "\r\n")
        << 2;
    // The first line holds bytes that are not GBK and the second is all 0xff; at least one row
    // must remain.
    QTest::newRow("bytes that are not GBK") << enciphered("2015001 \x80\xff\xfe\x81\r\n\xff\xff\xff\xff\xff\xff\xff\xff"
                                                          "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                                          "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                                          "\xff\xff\xff\xff\xff\x81")
                                            << 1;
    // A GB18030 line not passed through recordCipher; any row count is accepted, but opening must
    // still end in the success message.
    QTest::newRow("a file that was never enciphered") << QByteArray(line(kHistory[0]).c_str()) << 0;
  }
  void badFilesShowWhatTheyCan() {
    QFETCH(QByteArray, file);
    QFETCH(int, atLeastRows);
    PageFixture f;
    f.writeRecords(file);
    QVERIFY(f.openAndWait());
    const auto* grid = f.grid();
    QVERIFY(grid->rowCount() >= atLeastRows);
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < grid->columnCount(); ++c)
        for (int role : {int(Qt::DisplayRole), RecordGridModel::kSpecialNumberRole, int(Qt::BackgroundRole)}) {
          const QVariant value = grid->index(r, c).data(role);
          if (role == RecordGridModel::kSpecialNumberRole && value.isValid())
            QVERIFY(value.toInt() >= 1 && value.toInt() <= 49);
        }
    // Painting goes through the ball delegate too.
    QVERIFY(!f.find<QTableView>("G高级表格")->grab().isNull());
  }

  void theSizeSpinnerWrapsAndAppliesAtOnce() {
    // Starts at 29, one below the top of the range.
    PageFixture f(true, "字体大小=29\r\n");
    f.writeRecords(recordFile(historyUpTo(2)));
    QVERIFY(f.openAndWait());
    auto* size = f.find<QSpinBox>("G编辑框_字体大小");
    QCOMPARE(size->value(), 29);
    const auto shownSize = [&] { return f.grid()->index(0, 1).data(Qt::FontRole).value<QFont>().pixelSize(); };
    QList<int> up, down;
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(size, Qt::Key_Up);
      // Each step applies at once: the font in the model follows the spinner without saving.
      QCOMPARE(shownSize(), size->value());
      up << size->value();
    }
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(size, Qt::Key_Down);
      down << size->value();
    }
    // 29 goes up to 30, wraps to 8, then 9; from 9 down to 8, wraps to 30, then 29.
    QCOMPARE(up, (QList<int>{30, 8, 9}));
    QCOMPARE(down, (QList<int>{8, 30, 29}));
  }

  void unsavedFontChoicesGiveWayToTheSavedOnesAtEveryQuery() {
    // 字体颜色=255 shows as QColor(255, 0, 0): the low byte of the stored number is red.
    PageFixture f(true, "字体颜色=255\r\n字体大小=20\r\n");
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    const auto colourOf = [](const QAbstractItemModel* m) { return m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(); };
    QCOMPARE(colourOf(f.grid()), QColor(255, 0, 0));
    QCOMPARE(f.grid()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().pixelSize(), 20);

    auto* dialog = f.find<QColorDialog>("G颜色对话框");
    dialog->setCurrentColor(QColor(0, 0, 255));
    // Accepting the colour dialog recolours the grid at once.
    dialog->accept();
    f.find<QSpinBox>("G编辑框_字体大小")->setValue(25);
    QCOMPARE(colourOf(f.grid()), QColor(0, 0, 255));
    QCOMPARE(f.grid()->index(0, 1).data(Qt::FontRole).value<QFont>().pixelSize(), 25);

    // A query brings back the saved colour and size on both grids and on the spinner.
    f.query("08", false);
    for (const auto* m : {f.grid(), f.queryGrid()}) {
      QCOMPARE(colourOf(m), QColor(255, 0, 0));
      QCOMPARE(m->index(0, 1).data(Qt::FontRole).value<QFont>().pixelSize(), 20);
    }
    QCOMPARE(f.find<QSpinBox>("G编辑框_字体大小")->value(), 20);
  }

  void savingWritesTheColourAsBgrAndTheSize() {
    PageFixture f;
    auto* dialog = f.find<QColorDialog>("G颜色对话框");
    // Saved as 0x563412: red 0x12 in the low byte, blue 0x56 in the high byte.
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
    f.find<QSpinBox>("G编辑框_字体大小")->setValue(17);
    f.find<QPushButton>("G按钮_保存")->click();
    // The message is set within the click.
    QCOMPARE(f.message(), QStringLiteral("设置开奖记录字体颜色、大小成功！"));
    const SettingsFile settings(f.path("Zanpo.ini"));
    QCOMPARE(settings.read("开奖记录参数", "字体大小"), QStringLiteral("17"));
    QCOMPARE(settings.readNumber("开奖记录参数", "字体颜色"), 0x563412);
  }

  void queries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("nextIssue");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("boxAfter");
    // 08 is the special number of rows 1, 3, 5 and 7.
    QTest::newRow("08: special number") << "08" << false << QStringList{"2013150", "2014002", "2014018", "2015019"} << false;
    // A single digit matches nothing, even though 08 appears as a special number.
    QTest::newRow("8 finds nothing") << "8" << false << QStringList{} << false;
    // Three digits match the issue in every year: 2014018 and 2015018.
    QTest::newRow("018: issue of every year") << "018" << false << QStringList{"2014018", "2015018"} << false;
    // Four digits match month and day: only 2014002 is dated 20140108.
    QTest::newRow("0108: month and day") << "0108" << false << QStringList{"2014002"} << false;
    // A year query lists that year and unchecks the next-issue box.
    QTest::newRow("2014: a year, unchecks the box")
        << "2014" << true << QStringList{"2014001", "2014002", "2014003", "2014018"} << false;
    // p1 then 06 matches draws whose first number after the date is 06: 2013150, 2014002, 2014003
    // and 2015019.
    QTest::newRow("p106: first drawn Number")
        << "p106" << false << QStringList{"2013150", "2014002", "2014003", "2015019"} << false;
    // No draw has 06 as its seventh number.
    QTest::newRow("p706 finds nothing") << "p706" << false << QStringList{} << false;
    // An upper-case P is not read as p; the row name treats it as a month and day, and no draw
    // matches.
    QTest::newRow("P106 is a month and day") << "P106" << false << QStringList{} << false;
    // 2014001's special number is 20; its next issue 2014002 is listed after it and the box stays
    // checked.
    QTest::newRow("20 keeps the box") << "20" << true << QStringList{"2014001", "2014002"} << true;
    // No hit, and the box stays checked.
    QTest::newRow("205 keeps the box") << "205" << true << QStringList{} << true;
    // 2013150 is followed by 2014001 (no next row); 2014002 by 2014003; the
    // last line ends the query.
    QTest::newRow("next issue across a year end and on the last line")
        << "08" << true << QStringList{"2013150", "2014002", "2014003", "2014018", "2015019"} << true;
    // 2014002 brings 2014003 as its next issue, and 2014003 is a hit itself, so it appears twice.
    QTest::newRow("a next issue that is a hit is listed twice")
        << "p106" << true << QStringList{"2013150", "2014002", "2014003", "2014003", "2015019"} << true;
  }
  // The note says how many draws were found, and how many rows the next
  // issues make.
  void aQuerySaysHowManyItFound_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("nextIssue");
    QTest::addColumn<QString>("message");
    QTest::newRow("hits") << "08" << false << "查询数据成功！^_^ 共 4 期";
    // Four hits make five rows once 2014002 brings 2014003 along.
    QTest::newRow("hits and next issues") << "08" << true << "查询数据成功！^_^ 共 4 期（连同下期 5 行）";
    QTest::newRow("none") << "p706" << false << "没有找到符合条件的记录。";
  }
  void aQuerySaysHowManyItFound() {
    QFETCH(QString, query);
    QFETCH(bool, nextIssue);
    QFETCH(QString, message);
    PageFixture f;
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    f.query(query, nextIssue);
    QCOMPARE(f.message(), message);
  }

  void queries() {
    QFETCH(QString, query);
    QFETCH(bool, nextIssue);
    QFETCH(QStringList, listed);
    QFETCH(bool, boxAfter);
    PageFixture f;
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    f.query(query, nextIssue);
    // Issues in the order the query grid lists them.
    QCOMPARE(issues(f.queryGrid()), listed);
    QCOMPARE(f.find<QCheckBox>("G选择框_同时显示下一期开奖记录")->isChecked(), boxAfter);
    // The query edit is enabled again once the query is done.
    QVERIFY(f.find<QLineEdit>("G编辑框_数据")->isEnabled());
    for (int r = 0; r < listed.size(); ++r) {
      // The query grid numbers its own rows from 1.
      QCOMPARE(cell(f.queryGrid(), r, 0), QString::number(r + 1));
      // With the box checked, rows at even indexes get #00e080 in column 3 and the others white;
      // for "08" with the box those are 2013150, 2014003 and 2015019.
      const QColor expected = boxAfter && r % 2 == 0 ? QColor(0x00, 0xE0, 0x80) : QColor(Qt::white);
      QCOMPARE(f.queryGrid()->index(r, 3).data(Qt::BackgroundRole).value<QColor>(), expected);
    }
  }

  void theQueryGridComesInFrontUntilCancelled() {
    PageFixture f;
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    auto* records = f.find<QTableView>("G高级表格");
    auto* results = f.find<QTableView>("G高级表格_查询");
    QVERIFY(records->isVisible() && !results->isVisible());
    f.find<QPushButton>("G按钮_查询")->click();
    // The query grid replaces the records grid within the click, before any result.
    QVERIFY(results->isVisible() && !records->isVisible());
    QTRY_COMPARE(f.message(), PageFixture::kNothingFound);
    // 查询 queries whatever the edit already holds.
    QCOMPARE(f.queryGrid()->rowCount(), 0);  // "0118" is no draw of this history
    f.find<QPushButton>("G按钮_取消查询")->click();
    // 取消查询 brings the records grid and the note back.
    QVERIFY(records->isVisible() && !results->isVisible());
    QVERIFY(f.note()->isVisible());
  }

  void beforeTheRecordsAreLoadedAQueryFindsNothing() {
    PageFixture f;
    f.writeRecords(recordFile(kHistory));
    // The page was never opened, so the query finds nothing although the file holds four matching
    // draws.
    f.query("08", false);
    QCOMPARE(f.queryGrid()->rowCount(), 0);
  }

  // The backup is the file as it was before the last update that changed it.
  void updateTwiceKeepsTheFileBeforeTheLastAsTheBackup() {
    PageFixture f;
    const QByteArray first = recordFile(historyUpTo(5));
    f.writeRecords(first);
    QVERIFY(f.openAndWait());
    // The server now holds one draw more than the file.
    f.serve(recordFile(historyUpTo(6)));
    f.find<QPushButton>("G按钮_更新数据")->click();
    // Checked right after the click: both 更新数据 and 恢复 stay disabled until the answer is in.
    QVERIFY2(!f.find<QPushButton>("G按钮_更新数据")->isEnabled() && !f.find<QPushButton>("G按钮_恢复")->isEnabled(),
             "both buttons wait for the update");
    QVERIFY(QTest::qWaitFor([&] { return f.find<QPushButton>("G按钮_恢复")->isEnabled(); }, kNetworkWaitMs));
    QCOMPARE(f.message(), QStringLiteral("更新开奖记录成功！^_^"));
    QVERIFY(f.find<QPushButton>("G按钮_更新数据")->isEnabled());
    // The timer's interval is 5000 ms once the update has finished.
    QCOMPARE(f.find<QTimer>("G时钟1")->interval(), 5000);
    QCOMPARE(f.grid()->rowCount(), 6);
    QCOMPARE(cell(f.grid(), 5, 1), QStringLiteral("2015018"));
    // The backup holds the file exactly as it was before this update.
    QCOMPARE(f.backup(), first);

    f.serve(recordFile(kHistory));
    QVERIFY(f.updateAndWaitFor("更新开奖记录成功！^_^"));
    QCOMPARE(f.grid()->rowCount(), 7);
    // After the second update the backup is the six-draw file, not the first one.
    QCOMPARE(f.backup(), recordFile(historyUpTo(6)));
    QCOMPARE(f.records(), recordFile(kHistory));

    // An answer that is the file as it stands leaves the step back alone.
    QVERIFY(f.updateAndWaitFor("开奖记录是最新的！"));
    // An answer equal to the file rewrites nothing, so the backup still holds six draws.
    QCOMPARE(f.backup(), recordFile(historyUpTo(6)));
  }

  // The reproduction: an import, then 恢复. It asks first, naming both
  // files; 否 changes nothing; 是 trades the files, so that a second 恢复
  // brings the imported draws back.
  void restoreAsksAndASecondRestoreUndoesTheFirst() {
    PageFixture f;
    const QByteArray small = recordFile(historyUpTo(5));
    f.writeRecords(small);
    QVERIFY(f.openAndWait());
    f.find<QPushButton>("G按钮_导入")->click();
    ImportDialog* import = f.page->recordImport();
    import->findChild<QPlainTextEdit*>(QStringLiteral("G编辑框_粘贴"))
        ->setPlainText(QStringLiteral("2015018 2015-02-08 01 12 23 34 45 06 49\n2015019 2015-02-10 06 07 08 09 10 11 12\n"));
    auto* confirm = import->findChild<QPushButton*>(QStringLiteral("G按钮_确定导入"));
    QVERIFY(QTest::qWaitFor([&] { return confirm->isEnabled(); }));
    confirm->click();
    QVERIFY(QTest::qWaitFor([&] { return f.message().startsWith(QStringLiteral("导入成功")); }));
    const QByteArray imported = *f.records();
    QCOMPARE(f.grid()->rowCount(), 7);
    // Importing wrote the five-draw file to the backup.
    QCOMPARE(f.backup(), small);

    const QString question =
        QStringLiteral("备份有 5 期（至 2014-03-01），现有 7 期（至 2015-02-10）。恢复后，现有的记录保存为备份，可再恢复回来。是否恢复？");
    // Answering No changes neither file nor the grid.
    f.answer = QMessageBox::No;
    f.restoreAndWait();
    QCOMPARE(f.asked, QStringList{question});
    QCOMPARE(f.records(), imported);
    QCOMPARE(f.backup(), small);
    QCOMPARE(f.grid()->rowCount(), 7);

    // Answering Yes swaps the files: the five draws return and the imported file becomes the
    // backup.
    f.answer = QMessageBox::Yes;
    f.restoreAndWait();
    QCOMPARE(f.message(), QString::fromUtf8(record_messages::kRestored));
    QCOMPARE(f.grid()->rowCount(), 5);
    QCOMPARE(f.records(), small);
    QCOMPARE(f.backup(), imported);
    QVERIFY(!f.window.isMinimized());

    // answer is still Yes; the newest question names the files the other way round.
    f.restoreAndWait();
    QCOMPARE(f.asked.back(),
             QStringLiteral("备份有 7 期（至 2015-02-10），现有 5 期（至 2014-03-01）。恢复后，现有的记录保存为备份，可再恢复回来。是否恢复？"));
    QCOMPARE(f.grid()->rowCount(), 7);
    QCOMPARE(f.records(), imported);
    QCOMPARE(f.backup(), small);
  }

  // Without a backup, or with one of the files unreadable, 恢复 says so and
  // asks nothing.
  void restoreSaysWhyItCannotWithoutAsking() {
    PageFixture f;
    f.writeRecords(recordFile(historyUpTo(3)));
    // No backup exists, so nothing is asked.
    f.restoreAndWait();
    QCOMPARE(f.message(), QString::fromUtf8(record_messages::kNoBackup));
    QVERIFY(f.asked.isEmpty());
  }

  // Before each answer the file holds the draw 2015019.
  void serverAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("finalMessage");
    QTest::addColumn<bool>("stored");
    // recordAnswerOfDraws builds an answer of the given byte length holding these draws.
    const auto answer = [](int length, std::vector<std::string> ids) { return zanpo::test::recordAnswerOfDraws(length, ids); };
    // Answers of 1308 and 1309 bytes with the same draws fall on either side of the length the
    // update accepts.
    QTest::newRow("1308 bytes are refused") << answer(1308, {"2015019", "2015020"}) << true
                                            << QString::fromUtf8(record_messages::kFetchFailed) << false;
    QTest::newRow("1309 bytes are stored") << answer(1309, {"2015019", "2015020"}) << true
                                           << QString::fromUtf8(record_messages::kUpdated) << true;
    QTest::newRow("an empty answer") << QByteArray() << true << QString::fromUtf8(record_messages::kFetchFailed)
                                     << false;
    // A valid answer is ignored while offline.
    QTest::newRow("offline") << recordFile(kHistory) << false << QString::fromUtf8(record_messages::kOffline)
                             << false;
    QTest::newRow("an HTML page") << zanpo::test::htmlErrorPage() << true
                                  << QStringLiteral("服务器的开奖记录第 1 行不是开奖记录，未更新！@_@") << false;
    QTest::newRow("a last line dated 99999999")
        << recordFile({"2015019 20150208 01 12 23 34 45 06 49 羊 火", "2015020 99999999 01 12 23 34 45 06 49 羊 火"})
        << true << QStringLiteral("服务器的开奖记录第 2 行的开奖日期 99999999 晚于明天，未更新！@_@") << false;
  }
  void serverAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, online);
    QFETCH(QString, finalMessage);
    QFETCH(bool, stored);
    PageFixture f;
    // A 400-byte file holding 2015019, standing in for the history before each answer.
    const QByteArray before = zanpo::test::recordAnswer(400, "2015019");
    f.writeRecords(before);
    QVERIFY(f.openAndWait());
    // Set after opening, so only the update sees the changed reachability.
    f.online = online;
    f.serve(answer);
    QVERIFY2(f.updateAndWaitFor(finalMessage.toUtf8().constData()), qPrintable(f.message()));
    // When stored, the file equals the answer byte for byte and a backup exists; otherwise the
    // file is unchanged and no backup is written.
    QCOMPARE(f.records(), stored ? answer : before);
    QCOMPARE(bool(f.backup()), stored);
    QVERIFY(f.find<QPushButton>("G按钮_更新数据")->isEnabled());
  }

  // An update is a merge: draws only this machine holds stay, and a draw the
  // server tells otherwise is named and kept until the player takes the
  // server's version.
  void anUpdateKeepsLocalDrawsAndAsksAboutRetoldOnes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("answerToTheQuestion");
    QTest::addColumn<QString>("finalMessage");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("asks");
    // The history before the last write: before the update, or this
    // machine's version once the server's is taken.
    QTest::addColumn<QByteArray>("backup");
    const char* const k19 = "2015019 20150210 06 07 08 09 10 11 08 猴 金";
    // Differs from k19 only in the special number: 09 instead of 08.
    const char* const k19Otherwise = "2015019 20150210 06 07 08 09 10 11 09 猴 金";
    const char* const k20 = "2015020 20150212 01 12 23 34 45 06 49 羊 火";
    // The server lacks 2015019, so the merge keeps it beside 2015020, asks nothing and backs up
    // the file as it was.
    QTest::newRow("a draw the server lacks") << recordFile({k20}) << int(QMessageBox::Yes)
                                             << QStringLiteral("更新开奖记录成功！^_^ 本机另有 1 期是服务器没有的，已保留。")
                                             << recordFile({k19, k20}) << false << recordFile({k19});
    // Answering No keeps this machine's 2015019; the final text is the plain update message.
    QTest::newRow("told otherwise, kept") << recordFile({k19Otherwise, k20}) << int(QMessageBox::No)
                                          << QString::fromUtf8(record_messages::kUpdated) << recordFile({k19, k20}) << true
                                          << recordFile({k19});
    // Answering Yes writes the server's version; the backup is then the merged k19 and k20,
    // written before the server's draw replaced it.
    QTest::newRow("told otherwise, the server's taken")
        << recordFile({k19Otherwise, k20}) << int(QMessageBox::Yes) << QStringLiteral("已改用服务器的号码 1 期！^_^")
        << recordFile({k19Otherwise, k20}) << true << recordFile({k19, k20});
  }
  void anUpdateKeepsLocalDrawsAndAsksAboutRetoldOnes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, answerToTheQuestion);
    QFETCH(QString, finalMessage);
    QFETCH(QByteArray, after);
    QFETCH(bool, asks);
    QFETCH(QByteArray, backup);
    PageFixture f;
    const QByteArray before = recordFile({"2015019 20150210 06 07 08 09 10 11 08 猴 金"});
    f.writeRecords(before);
    QVERIFY(f.openAndWait());
    // The int from the data row is turned back into a button value for the question lambda.
    f.answer = QMessageBox::StandardButton(answerToTheQuestion);
    f.serve(answer);
    QVERIFY2(f.updateAndWaitFor(finalMessage.toUtf8().constData()), qPrintable(f.message()));
    QCOMPARE(f.records(), after);
    QCOMPARE(f.backup(), backup);
    if (asks) {
      QCOMPARE(f.asked.size(), 1);
      // The question lists the issue with both versions, separated by full-width spaces.
      QVERIFY2(f.asked[0].contains(QStringLiteral("第2015019期　本机：20150210 06 07 08 09 10 11 08　服务器：20150210 06 "
                                                  "07 08 09 10 11 09")),
               qPrintable(f.asked[0]));
    } else {
      QVERIFY(f.asked.isEmpty());
    }
    // Polled, since 导入 comes back only after the update has finished.
    QTRY_VERIFY(f.find<QPushButton>("G按钮_导入")->isEnabled());
  }

  // While an update runs, nothing else may start to write the history: 导入
  // and 恢复 wait with 更新数据 until the answer is in.
  void noOtherWriteStartsWhileAnUpdateRuns() {
    PageFixture f;
    f.writeRecords(recordFile(kHistory));
    QVERIFY(f.openAndWait());
    // The trickled answer arrives slowly, so the update is still running during the checks below.
    f.server.serve(QString::fromUtf8(RecordStore::kResourcePath),
                   Response::trickled(recordFile(kHistory), 2));
    f.find<QPushButton>("G按钮_更新数据")->click();
    for (const char* name : {"G按钮_更新数据", "G按钮_恢复", "G按钮_导入"})
      QVERIFY2(!f.find<QPushButton>(name)->isEnabled(), name);
    // Called directly, past the disabled 导入 button; the dialog stays hidden while the update runs.
    f.page->startImport();
    QVERIFY(!f.page->recordImport()->isVisible());
    // The trickled answer may take long, hence a 20000 ms limit.
    QTRY_VERIFY_WITH_TIMEOUT(f.find<QPushButton>("G按钮_导入")->isEnabled(), 20000);
    QVERIFY(f.find<QPushButton>("G按钮_恢复")->isEnabled());
  }

  // A record file that is no history (here random bytes) is set aside, and
  // the page says where: beside the backup, which holds a draw that the
  // answer lacks.
  void aDamagedFileGivesWayToAnUpdateAndIsKept() {
    PageFixture f;
    // Seeded with 7, the engine gives the same 4096 bytes on every run; char() keeps each value's
    // low 8 bits.
    QByteArray damaged(4096, '\0');
    std::mt19937 random(7);
    for (char& byte : damaged) byte = char(random());
    f.writeRecords(damaged);
    // This backup holds 2012001, which the server's answer lacks, and it must survive the update
    // untouched.
    const QByteArray backup = recordFile({"2012001 20120103 01 02 03 04 05 06 07 龙 金"});
    zanpo::test::writeBytes(f.path("开奖记录.Kiv.bak"), backup);
    f.serve(recordFile(kHistory));
    // The damaged file is kept under the name .damaged and the message says so.
    QVERIFY2(f.updateAndWaitFor("更新开奖记录成功！^_^ 原来的文件无法解读，已保留为“开奖记录.Kiv.damaged”。"),
             qPrintable(f.message()));
    QCOMPARE(f.grid()->rowCount(), 7);
    QCOMPARE(zanpo::test::readBytes(f.path("开奖记录.Kiv.damaged")), damaged);
    QCOMPARE(f.backup(), backup);
  }

  void updatingBeforeThePageWasOpenedFillsTheGrid() {
    PageFixture f;
    f.writeRecords(recordFile(historyUpTo(5)));
    f.serve(recordFile(historyUpTo(5)));
    // Updating before open() fills the grid on its own.
    QVERIFY(f.updateAndWaitFor("更新开奖记录成功！^_^"));
    QCOMPARE(f.grid()->rowCount(), 5);
    QVERIFY(!f.window.isMinimized());
    // Opened now, the page keeps what it shows.
    f.page->open();
    // Opening afterwards keeps the rows and the update's message without reading the file again.
    QCOMPARE(f.message(), QStringLiteral("更新开奖记录成功！^_^"));
  }

  void theMainWindowSetsTheColumnsAtStartAndOpensThePage_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("columns");
    // 开奖记录显示详细项目=真 gives 19 columns; without the key, or without an ini, there are eight.
    QTest::newRow("detailed") << "[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n" << 19;
    QTest::newRow("setting absent") << "[软件设置参数]\r\n风格=标准\r\n" << 8;
    QTest::newRow("first start") << QString() << 8;
  }
  void theMainWindowSetsTheColumnsAtStartAndOpensThePage() {
    QFETCH(QString, ini);
    QFETCH(int, columns);
    // AppFixture builds the whole program around the given ini.
    AppFixture app(ini);
    zanpo::test::writeBytes(app.path("开奖记录.Kiv"), recordFile(kHistory));
    // Ticking the box does not change the grids during the run.
    app.click("图形按钮8_软件设置");
    // Ticking the box in 软件设置 during the run leaves the columns as they were at start.
    app.find<QCheckBox>("F选择框_开奖记录显示详细项目")->click();
    app.click("图形按钮6_开奖记录");
    auto* grid = app.find<QTableView>("G高级表格");
    QVERIFY(grid->isVisible());
    // Polled, because the page fills its rows after being opened.
    QTRY_COMPARE(grid->model()->rowCount(), int(kHistory.size()));
    QCOMPARE(grid->model()->columnCount(), columns);
    QCOMPARE(app.find<QTableView>("G高级表格_查询")->model()->columnCount(), columns);
    // The query edit carries a non-empty tooltip.
    QVERIFY(!app.find("G编辑框_数据")->toolTip().isEmpty());
  }
};

// QTEST_MAIN supplies main(), creating the application object and running every private slot; the
// .moc include below is needed because RecordsPageTest, a Q_OBJECT class, is defined in this .cpp.
QTEST_MAIN(RecordsPageTest)
#include "records_page_test.moc"
