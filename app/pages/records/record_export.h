#pragma once
// 导出 on the records page: what the page shows (the record grid, the query
// result, or the trend chart's omission table or its picture) written whole
// to a file the user picks. The file is built and written off the window's
// thread; a failed write leaves nothing behind.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QAbstractItemModel;
class QThreadPool;
class QWidget;

namespace zanpo::app {

class RecordGridModel;
class TrendChartView;

// Asks where to save: returns the chosen path, or an empty text when the user
// cancels. `filters` as QFileDialog takes them.
using SaveDialog = std::function<QString(QWidget* parent, const QString& suggestedName, const QString& filters)>;
QString askSaveFileName(QWidget* parent, const QString& suggestedName, const QString& filters);

// A table's display texts under its headers, as CSV with the byte-order mark.
std::string tableCsv(const QAbstractItemModel& model);

class RecordExport : public QObject {
  Q_OBJECT
 public:
  enum class Shown { Records, Query, Chart };

  RecordExport(RecordGridModel* records, RecordGridModel* query, TrendChartView* chart, QThreadPool* pool,
               QWidget* page);

  void setSaveDialog(SaveDialog dialog) { dialog_ = std::move(dialog); }
  void exportShown(Shown shown);

 signals:
  void writing();
  // `path` is the file chosen, written or not.
  void finished(bool written, const QString& path);
  // The name chosen ends in a suffix that the view shown cannot be written
  // as; nothing was written. `suffixes` are those it can ("csv", "png").
  void refused(const QStringList& suffixes);

 private:
  void write(const QString& path, std::function<QByteArray()> bytes);

  RecordGridModel* records_;
  RecordGridModel* query_;
  TrendChartView* chart_;
  QThreadPool* pool_;
  QWidget* page_;
  SaveDialog dialog_ = askSaveFileName;
};

}  // namespace zanpo::app
