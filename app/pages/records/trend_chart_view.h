#pragma once
// The trend chart of the records page: what to count of the special number
// and over how many of the latest draws, a bar chart of how often each value
// came (hot values red, cold blue, the count that chance would give as a
// line) and the omission table beside it. The counting runs off the window's
// thread; only the newest choice's figures are shown.
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/pages/records/trend_tally.h"

class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QStackedBarSeries;
class QTableView;
class QThreadPool;
class QValueAxis;

namespace zanpo::app {

class OmissionModel;

class TrendChartView : public QWidget {
  Q_OBJECT
 public:
  // The ranges offered, newest draws first; 0 is every draw.
  static constexpr std::array<int, 5> kRanges = {30, 50, 100, 200, 0};

  TrendChartView(QThreadPool* pool, QWidget* parent);

  // Counts the lines again with the options chosen.
  void setLines(std::shared_ptr<const RecordLines> lines);

  OmissionModel* omissionModel() const { return omissions_; }
  QChartView* chartView() const { return chartView_; }
  // The chart as a picture, drawn at twice the screen's pixel ratio at least
  // so that it stays sharp when enlarged.
  QImage chartPicture() const;
  // "特肖_近100期", for the name of an exported file.
  QString choiceName() const;

 signals:
  // The chart and table show the figures of the current choice.
  void counted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void recount();
  void showTally(SpecialTally tally);
  void showBarFigures(bool hovered, int index);

  QThreadPool* pool_;
  std::shared_ptr<const RecordLines> lines_;
  int generation_ = 0;
  QComboBox* attribute_;
  QComboBox* range_;
  QChart* chart_;
  QChartView* chartView_;
  QStackedBarSeries* bars_;
  QBarSet* hot_;
  QBarSet* cold_;
  QLineSeries* expected_;
  QCategoryAxis* valueAxis_;
  QValueAxis* countAxis_;
  OmissionModel* omissions_;
  QTableView* table_;
};

}  // namespace zanpo::app
