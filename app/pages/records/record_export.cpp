/*
 * Builds the CSV or PNG bytes for whichever records-page view is in front and writes them to a
 * user-chosen file. exportShown asks for a path through a replaceable dialog and checks its suffix
 * against what that view can be written as. It then hands write a producer of the bytes. write
 * runs that producer and the file write on the thread pool and reports back through the writing
 * and finished signals. The record grid's lines are shared into the producer, so its CSV is built
 * on the pool; the query and chart tables are turned into CSV before the hand-off.
 */
#include "app/pages/records/record_export.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QtConcurrent>

#include "app/pages/records/omission_model.h"
#include "app/pages/records/record_grid_model.h"
#include "app/pages/records/trend_chart_view.h"
#include "core/records/record_csv.h"
#include "core/text/csv.h"
#include "io/atomic_file.h"

namespace zanpo::app {
namespace {

// Suffixes are compared after lower-casing, so "CSV" and "Csv" both count as csv.
const QString kCsv = QStringLiteral("csv");
const QString kPng = QStringLiteral("png");
const QString kCsvFilter = QStringLiteral("CSV 表格 (*.csv)");
const QString kPngFilter = QStringLiteral("PNG 图片 (*.png)");

QByteArray bytesOf(const std::string& text) { return QByteArray::fromStdString(text); }

// The UTF-8 copies stay alive in `utf8` for the whole csvRow call, which only sees string_views
// into them.
std::string rowOf(const QStringList& texts) {
  std::vector<std::string> utf8;
  for (const QString& t : texts) utf8.push_back(t.toStdString());
  return csvRow(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}

// The header is sized by the model's column count, so a brief grid exports its first columns only
// and a detailed grid exports all of them.
std::string queryGridCsv(const RecordGridModel& model) {
  const int columns = model.columnCount();
  std::string csv = recordCsvHeader(columns);
  for (int r = 0; r < model.rowCount(); ++r) csv += recordCsvRow(model.row(r), columns);
  return csv;
}

// A failed save gives an empty array, which write treats as nothing to write and reports as not
// written.
QByteArray pngOf(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  return picture.save(&buffer, "PNG") ? png : QByteArray();
}

}  // namespace

QString askSaveFileName(QWidget* parent, const QString& suggestedName, const QString& filters) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("导出"), suggestedName, filters);
}

// Each row is a row of display texts. A cell with no display text, such as the ball column,
// exports as an empty field.
std::string tableCsv(const QAbstractItemModel& model) {
  QStringList texts;
  for (int c = 0; c < model.columnCount(); ++c) texts << model.headerData(c, Qt::Horizontal).toString();
  std::string csv = std::string(kUtf8ByteOrderMark) + rowOf(texts);
  for (int r = 0; r < model.rowCount(); ++r) {
    texts.clear();
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(r, c).data().toString();
    csv += rowOf(texts);
  }
  return csv;
}

RecordExport::RecordExport(RecordGridModel* records, RecordGridModel* query, TrendChartView* chart,
                           QThreadPool* pool, QWidget* page)
    : QObject(page), records_(records), query_(query), chart_(chart), pool_(pool), page_(page) {}

void RecordExport::exportShown(Shown shown) {
  const QString suggested = shown == Shown::Records ? QStringLiteral("开奖记录.csv")
                            : shown == Shown::Query ? QStringLiteral("查询结果.csv")
                                                    : QStringLiteral("走势图表_%1.csv").arg(chart_->choiceName());
  // The grids are tables only; the chart is its table or its picture.
  const QStringList suffixes = shown == Shown::Chart ? QStringList{kCsv, kPng} : QStringList{kCsv};
  const QString filters = shown == Shown::Chart ? kCsvFilter + QStringLiteral(";;") + kPngFilter : kCsvFilter;
  QString path = dialog_(page_, suggested, filters);
  if (path.isEmpty()) return;
  // A name with no suffix becomes .csv, even for the chart, so "走势" is written as "走势.csv".
  QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty()) {
    suffix = kCsv;
    path += QLatin1Char('.') + kCsv;
  }
  // Bytes of one kind under a name that says another would open as neither.
  if (!suffixes.contains(suffix)) {
    emit refused(suffixes);
    return;
  }
  if (suffix == kPng) {
    write(path, [picture = chart_->chartPicture()] { return pngOf(picture); });
    return;
  }
  switch (shown) {
    case Shown::Records:
      // Only the shared pointer and the column count are captured. A grid with no lines exports
      // the CSV of an empty RecordLines.
      write(path, [lines = records_->lines(), columns = records_->columnCount()] {
        return bytesOf(recordGridCsv(lines ? *lines : RecordLines(), columns));
      });
      return;
    case Shown::Query:
      // Built here on the calling thread, because the query model's cached rows must not be read
      // from the pool.
      write(path, [csv = bytesOf(queryGridCsv(*query_))] { return csv; });
      return;
    case Shown::Chart:
      write(path, [csv = bytesOf(tableCsv(*chart_->omissionModel()))] { return csv; });
      return;
  }
}

void RecordExport::write(const QString& path, std::function<QByteArray()> bytes) {
  emit writing();
  // The producer and the write run together on the pool. Empty content, for example a PNG that
  // failed to encode, skips the write and counts as a failure. The continuation runs on this
  // object's thread, so finished is emitted there.
  QtConcurrent::run(pool_, [path, bytes = std::move(bytes)] {
    const QByteArray content = bytes();
    return !content.isEmpty() && writeFileAtomically(path, content);
  }).then(this, [this, path](bool written) { emit finished(written, path); });
}

}  // namespace zanpo::app
