/*
 * Tests the records page's export. An AppFixture built from a settings text gets a fixture history
 * copied in, the records page is opened, and its exporter's save dialog is replaced by one that
 * records each suggested name and returns answer. exportTo points answer into a temporary folder
 * and waits for the page's message to start with success or failure; the written file is then
 * checked against what the view shows, CSV as UTF-8 behind a byte order mark and the chart as a
 * PNG at twice the view's size. Data-driven rows cover the three views, the suffix rules and two
 * kinds of failed write.
 */
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtCharts/QChartView>
#include <algorithm>

#include "app/pages/records/hot_cold_colours.h"
#include "app/pages/records/omission_model.h"
#include "app/pages/records/record_export.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/records_page.h"
#include "app/pages/records/trend_chart_view.h"
#include "app_fixture.h"
#include "io/atomic_file.h"
#include "tests/support/csv_reader.h"

using namespace zanpo;
using namespace zanpo::app;
using zanpo::app::test::AppFixture;

namespace {

using Table = QList<QStringList>;

// The rows of a CSV text, empty when it does not end in CR LF.
Table parseCsv(const QByteArray& utf8) {
  Table rows;
  // A text that cannot be parsed gives no rows, so the comparison fails instead of the parse.
  for (const auto& row : zanpo::test::readCsv(utf8.toStdString()).value_or(std::vector<std::vector<std::string>>{})) {
    QStringList fields;
    for (const std::string& field : row) fields << QString::fromStdString(field);
    rows << fields;
  }
  return rows;
}

// The grid as its user sees it: headers, then the cells, the ball as its two
// digits.
Table shownTable(const QAbstractItemModel* model) {
  Table rows;
  QStringList headers;
  for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
  rows << headers;
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) {
      // A cell carrying kSpecialNumberRole is compared as its ball in two digits, 8 as "08",
      // instead of its display text.
      const QVariant ball = model->index(r, c).data(RecordGridModel::kSpecialNumberRole);
      cells << (ball.isValid() ? QStringLiteral("%1").arg(ball.toInt(), 2, 10, QLatin1Char('0'))
                               : model->index(r, c).data().toString());
    }
    rows << cells;
  }
  return rows;
}

// The fill of a hot or a cold bar; their darker borders are not.
bool isBarColour(const QColor& c) {
  // Adds the absolute red, green and blue differences; a sum under 24 counts as bar fill, which
  // keeps the darker borders out.
  for (const QColor& bar : {hotColour(), coldColour()})
    if (std::abs(c.red() - bar.red()) + std::abs(c.green() - bar.green()) + std::abs(c.blue() - bar.blue()) < 24)
      return true;
  return false;
}

struct ExportFixture {
  // Built from a settings text in INI form, so the page starts with that option set.
  AppFixture app{"[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n"};
  RecordsPage* page;
  QTemporaryDir out;
  QString answer;
  QStringList suggested;

  ExportFixture() {
    // The fixture history is copied in before the records page is opened, and the constructor
    // waits until its grid has rows.
    QFile::copy(ZANPO_FIXTURES "/records_2014_2015.Kiv", app.path("开奖记录.Kiv"));
    app.click("图形按钮6_开奖记录");
    page = app.window->findChild<RecordsPage*>();
    QTRY_VERIFY(page->recordModel()->rowCount() > 0);
    // Each save request appends its suggested name; an empty answer stands for a cancelled dialog.
    page->recordExport()->setSaveDialog([this](QWidget*, const QString& name, const QString&) {
      suggested << name;
      return answer;
    });
  }
  QString message() const { return app.find<QLabel>("G标签_开奖记录提示")->text(); }
  // Exports to `name` in the output folder and waits for the outcome.
  void exportTo(const QString& name) {
    answer = out.filePath(name);
    app.click("G按钮_导出");
    // Waits for either outcome so that refused and failed exports return too.
    QTRY_VERIFY(message().startsWith(QStringLiteral("导出成功")) || message().startsWith(QStringLiteral("导出失败")));
  }
  QByteArray read(const QString& name) const {
    QFile file(out.filePath(name));
    // A missing file reads as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

}  // namespace

class RecordExportTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row names the view shown and the file name the save dialog must suggest for it.
  void exportsWhatIsShownAsTheGridShowsIt_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("record grid") << "records" << "开奖记录.csv";
    QTest::newRow("query result") << "query" << "查询结果.csv";
    QTest::newRow("omission table") << "chart" << "走势图表_特码号码_近100期.csv";
  }
  void exportsWhatIsShownAsTheGridShowsIt() {
    QFETCH(QString, shown);
    QFETCH(QString, suggested);
    ExportFixture f;
    const QAbstractItemModel* model = f.page->recordModel();
    if (shown == "query") {
      f.app.find<QLineEdit>("G编辑框_数据")->setText("08");
      f.app.click("G按钮_查询");
      QTRY_VERIFY(f.page->queryModel()->rowCount() > 0);
      model = f.page->queryModel();
    } else if (shown == "chart") {
      f.app.click("G按钮_走势图表");
      // The omission table is built after the click, so the test waits for its 49 rows.
      QTRY_COMPARE(f.page->trendChart()->omissionModel()->rowCount(), 49);
      model = f.page->trendChart()->omissionModel();
    }
    f.exportTo("out.csv");
    QCOMPARE(f.message(), QStringLiteral("导出成功！^_^ 已保存为 out.csv"));
    QCOMPARE(f.suggested, QStringList{suggested});

    const QByteArray bytes = f.read("out.csv");
    // The file opens with the UTF-8 byte order mark, which is cut off before parsing.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const Table written = parseCsv(bytes.mid(3));
    const Table expected = shownTable(model);
    // One header row plus every model row, cell for cell as shownTable renders them.
    QCOMPARE(written.size(), model->rowCount() + 1);
    QCOMPARE(written, expected);
  }

  void theChartExportsAsASharpPicture() {
    ExportFixture f;
    f.app.click("G按钮_走势图表");
    QTRY_COMPARE(f.page->trendChart()->omissionModel()->rowCount(), 49);
    f.exportTo("chart.png");
    QCOMPARE(f.message(), QStringLiteral("导出成功！^_^ 已保存为 chart.png"));
    const QImage picture = QImage::fromData(f.read("chart.png"), "PNG");
    QVERIFY(!picture.isNull());
    QChartView* view = f.page->trendChart()->chartView();
    // The picture is drawn at twice the viewport's size in each direction.
    QCOMPARE(picture.size(), view->viewport()->size() * 2);
    // The whole chart as seen: along the foot of the plot every value that
    // came stands as a bar of its own, from the first to the last.
    const int foot = int(view->chart()->plotArea().bottom() - 2) * 2;
    int bars = 0;
    bool inBar = false;
    for (int x = 0; x < picture.width(); ++x) {
      const bool bar = isBarColour(picture.pixelColor(x, foot));
      // Counts where a bar starts: a bar pixel after a pixel that is not one.
      bars += bar && !inBar;
      inBar = bar;
    }
    const SpecialTally& tally = f.page->trendChart()->omissionModel()->tally();
    // Each number with a count above zero must show as a separate bar.
    QCOMPARE(bars, int(std::count_if(tally.counts.begin(), tally.counts.end(), [](int n) { return n > 0; })));
  }

  // Only what the view can be is written, and under its own suffix: a name
  // without one gets ".csv", a name promising another kind writes nothing.
  void theNameSaysWhatIsWritten_data() {
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");  // empty: refused
    QTest::addColumn<QString>("message");
    const QString refusedCsv = QStringLiteral("导出失败！@_@ 只能导出为 .csv 文件，请重新导出！");
    const QString refusedCsvOrPng = QStringLiteral("导出失败！@_@ 只能导出为 .csv 或 .png 文件，请重新导出！");
    // The grid refuses x.png, while the chart accepts the upper case suffix of x.PNG.
    QTest::newRow("grid as png") << false << "x.png" << "" << refusedCsv;
    QTest::newRow("grid as txt") << false << "x.txt" << "" << refusedCsv;
    QTest::newRow("grid without suffix") << false << "x" << "x.csv" << "导出成功！^_^ 已保存为 x.csv";
    QTest::newRow("chart as jpg") << true << "x.jpg" << "" << refusedCsvOrPng;
    QTest::newRow("chart as PNG") << true << "x.PNG" << "x.PNG" << "导出成功！^_^ 已保存为 x.PNG";
  }
  void theNameSaysWhatIsWritten() {
    QFETCH(bool, chart);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, message);
    ExportFixture f;
    if (chart) {
      f.app.click("G按钮_走势图表");
      QTRY_COMPARE(f.page->trendChart()->omissionModel()->rowCount(), 49);
    }
    f.exportTo(name);
    QCOMPARE(f.message(), message);
    const QStringList names = QDir(f.out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QCOMPARE(names, written.isEmpty() ? QStringList() : QStringList{written});
    // A written CSV must carry the byte order mark and a written PNG must decode.
    if (written.endsWith(QStringLiteral("csv"))) QVERIFY(f.read(written).startsWith("\xEF\xBB\xBF"));
    if (written.endsWith(QStringLiteral("PNG"))) QVERIFY(!QImage::fromData(f.read(written), "PNG").isNull());
  }

  void aFailedWriteSaysSoAndLeavesNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("renameFails");
    QTest::newRow("folder missing") << "missing/out.csv" << false;
    QTest::newRow("rename fails") << "out.csv" << true;
  }
  void aFailedWriteSaysSoAndLeavesNoFile() {
    QFETCH(QString, name);
    QFETCH(bool, renameFails);
    ExportFixture f;
    // Makes every rename report failure, then clears the hook right after the export so it cannot
    // reach other exports.
    if (renameFails) setRenameFaultForTesting([](const QString&) { return true; });
    f.exportTo(name);
    setRenameFaultForTesting({});
    QCOMPARE(f.message(), QStringLiteral("导出失败！@_@ 文件未能写入，请换个位置重新导出！"));
    // Neither the named file nor any other file is left in the folder.
    QVERIFY(!QFile::exists(f.out.filePath(name)));
    QCOMPARE(QDir(f.out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  void cancellingTheDialogWritesNothing() {
    ExportFixture f;
    // An empty answer acts as a cancelled dialog: a name was still suggested once, but nothing is
    // written.
    f.answer.clear();
    f.app.click("G按钮_导出");
    QCOMPARE(f.suggested.size(), 1);
    QCOMPARE(QDir(f.out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }
};

QTEST_MAIN(RecordExportTest)
#include "record_export_test.moc"
