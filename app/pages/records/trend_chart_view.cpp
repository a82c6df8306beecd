/*
 * Builds the trend chart: two combo boxes choose a special-number attribute and a range of latest
 * draws, and any change to them, or new lines from setLines, runs recount. recount hands the
 * counting to the thread pool, stamped with a generation; only a result whose stamp is still the
 * newest reaches showTally. showTally fills the hot and cold bar sets, the expected-count line,
 * both axes and the title, then gives the tally to the omission table and emits counted. Hovering
 * a bar puts that value's figures in the view's tooltip, which the event filter keeps up;
 * chartPicture renders the view for export.
 */
#include "app/pages/records/trend_chart_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QToolTip>
#include <QtCharts>
#include <QtConcurrent>
#include <algorithm>

#include "app/pages/records/hot_cold_colours.h"
#include "app/pages/records/omission_model.h"
#include "app/widgets/whole_number_axis.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

// Dark grey for the dashed line of expected counts, apart from both bar colours.
const QColor kExpected(0x30, 0x30, 0x30);

// Fixed width of the omission table, in pixels; the chart view takes the rest of the row.
constexpr int kTableWidth = 292;
// Beyond this many values only every fifth is named under the bars, so that
// the names stay whole and legible; the table and the bars' tips name all.
constexpr int kEveryValueNamedUpTo = 12;

// 0 is every draw and reads 全部; 100 reads 近100期. showTally and choiceName use this text as it
// stands.
QString rangeCaption(int last) {
  return last == 0 ? QStringLiteral("全部") : QStringLiteral("近%1期").arg(last);
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

TrendChartView::TrendChartView(QThreadPool* pool, QWidget* parent)
    : QWidget(parent), pool_(pool), omissions_(new OmissionModel(this)) {
  setObjectName("G走势图表");
  setAutoFillBackground(true);

  attribute_ = new QComboBox(this);
  attribute_->setObjectName("G组合框_统计项目");
  for (SpecialAttribute a : kSpecialAttributes) attribute_->addItem(toQString(attributeName(a)));
  range_ = new QComboBox(this);
  range_->setObjectName("G组合框_统计期数");
  for (int last : kRanges) range_->addItem(rangeCaption(last), last);
  range_->setCurrentIndex(2);  // the last 100 draws

  hot_ = new QBarSet(QStringLiteral("热码（不少于理论次数）"));
  hot_->setColor(hotColour());
  hot_->setBorderColor(hotColour().darker(130));
  cold_ = new QBarSet(QStringLiteral("冷码"));
  cold_->setColor(coldColour());
  cold_->setBorderColor(coldColour().darker(130));
  // Stacked, with each value's count in one of the two sets and 0 in the
  // other, so that each value has one bar in its own colour.
  bars_ = new QStackedBarSeries;
  bars_->append(hot_);
  bars_->append(cold_);
  bars_->setBarWidth(0.7);
  expected_ = new QLineSeries;
  expected_->setName(QStringLiteral("理论次数"));
  expected_->setPen(QPen(kExpected, 2, Qt::DashLine));

  chart_ = new QChart;
  chart_->addSeries(bars_);
  chart_->addSeries(expected_);
  valueAxis_ = new QCategoryAxis;
  // Each label sits at its category's end value, so appending a label with end value v names bar
  // v.
  valueAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  valueAxis_->setGridLineVisible(false);
  countAxis_ = new QValueAxis;
  chart_->addAxis(valueAxis_, Qt::AlignBottom);
  chart_->addAxis(countAxis_, Qt::AlignLeft);
  // Both series share both axes, so the line's point at x = v stands over bar v.
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{bars_, expected_}) {
    s->attachAxis(valueAxis_);
    s->attachAxis(countAxis_);
  }
  chart_->legend()->setAlignment(Qt::AlignTop);
  chart_->setMargins(QMargins(2, 2, 2, 2));
  chart_->setBackgroundRoundness(0);

  chartView_ = new QChartView(chart_, this);
  chartView_->setObjectName("G走势图表_图表");
  chartView_->setRenderHint(QPainter::Antialiasing);
  // Tooltip events on the viewport go through eventFilter below.
  chartView_->viewport()->installEventFilter(this);
  connect(bars_, &QAbstractBarSeries::hovered, this,
          [this](bool status, int index, QBarSet*) { showBarFigures(status, index); });

  table_ = new QTableView(this);
  table_->setObjectName("G表格_遗漏");
  table_->setModel(omissions_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setFixedWidth(kTableWidth);

  auto* options = new QHBoxLayout;
  options->addWidget(caption(QStringLiteral("统计项目："), this));
  options->addWidget(attribute_);
  options->addSpacing(16);
  options->addWidget(caption(QStringLiteral("统计范围："), this));
  options->addWidget(range_);
  options->addStretch();
  auto* figures = new QHBoxLayout;
  figures->addWidget(chartView_, 1);
  figures->addWidget(table_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addLayout(options);
  layout->addLayout(figures, 1);

  // A new choice starts a new count at once; any count still running is left to finish and then
  // dropped.
  connect(attribute_, &QComboBox::currentIndexChanged, this, &TrendChartView::recount);
  connect(range_, &QComboBox::currentIndexChanged, this, &TrendChartView::recount);
}

void TrendChartView::setLines(std::shared_ptr<const RecordLines> lines) {
  lines_ = std::move(lines);
  recount();
}

QString TrendChartView::choiceName() const {
  return attribute_->currentText() + QLatin1Char('_') + range_->currentText();
}

void TrendChartView::recount() {
  const int generation = ++generation_;
  // Before any lines are set, an empty set is counted instead of a null one.
  const auto lines = lines_ ? lines_ : std::make_shared<const RecordLines>();
  const SpecialAttribute attribute = kSpecialAttributes[std::size_t(attribute_->currentIndex())];
  // 0 here means every draw, as tallySpecial takes it.
  const auto last = std::size_t(range_->currentData().toInt());
  // The lambda holds its own share of the lines, so a later setLines cannot free them while the
  // worker counts.
  QtConcurrent::run(pool_, [lines, attribute, last] { return tallySpecial(*lines, attribute, last); })
      .then(this, [this, generation](SpecialTally tally) {
        // Changing the range twice quickly makes generations 1 and 2; if count 1 ends after 2
        // began, its figures are dropped.
        if (generation != generation_) return;
        showTally(std::move(tally));
      });
}

void TrendChartView::showTally(SpecialTally tally) {
  const auto& values = attributeValues(tally.attribute);
  QList<qreal> hot, cold;
  QList<QPointF> expected;
  // Starting at 1 keeps the count axis above zero when every count and expectation is 0.
  double highest = 1;
  for (std::size_t v = 0; v < tally.size(); ++v) {
    hot << (tally.hot(v) ? tally.counts[v] : 0);
    cold << (tally.hot(v) ? 0 : tally.counts[v]);
    expected << QPointF(qreal(v), tally.expected[v]);
    highest = std::max({highest, double(tally.counts[v]), tally.expected[v]});
  }
  // Each set is emptied and refilled whole, since the number of values differs between attributes.
  hot_->remove(0, hot_->count());
  hot_->append(hot);
  cold_->remove(0, cold_->count());
  cold_->append(cold);
  expected_->replace(expected);
  // Old labels are removed first, or labels from the previous attribute would remain.
  for (const QString& label : valueAxis_->categoriesLabels()) valueAxis_->remove(label);
  const bool everyValue = tally.size() <= kEveryValueNamedUpTo;
  // With 49 values, bars 1, 5, 10, …, 45 and 49 are named: v = 0, every v where v + 1 is a
  // multiple of 5, and the last.
  for (std::size_t v = 0; v < tally.size(); ++v)
    if (everyValue || v == 0 || (v + 1) % 5 == 0 || v + 1 == tally.size())
      valueAxis_->append(toQString(values[v]), qreal(v));
  // Half a step either side centres each bar on its whole-number position.
  valueAxis_->setRange(-0.5, qreal(tally.size()) - 0.5);
  // Ten per cent headroom above the tallest bar or expected point.
  showWholeNumbers(countAxis_, highest * 1.1, AxisEnd::OnTick);
  // "近100期" needs no count after it, unless the history is shorter.
  const int last = range_->currentData().toInt();
  // Range 100 with only 80 draws reads 近100期（只有80期）; 全部 over 500 draws reads 全部（500期）.
  const QString drawsCounted = last == int(tally.draws) ? range_->currentText()
                               : last == 0 ? QStringLiteral("全部（%1期）").arg(tally.draws)
                                           : QStringLiteral("%1（只有%2期）").arg(range_->currentText()).arg(tally.draws);
  chart_->setTitle(QStringLiteral("%1 · %2 出现次数").arg(toQString(attributeName(tally.attribute)), drawsCounted));
  // Bar tips read the tally back from this model, so they always match the table.
  omissions_->setTally(std::move(tally));
  emit counted();
}

void TrendChartView::showBarFigures(bool hovered, int index) {
  const SpecialTally& tally = omissions_->tally();
  // Leaving a bar clears the stored tip, which also lets eventFilter pass tooltip events on.
  if (!hovered || index < 0 || std::size_t(index) >= tally.size()) {
    chartView_->setToolTip({});
    QToolTip::hideText();
    return;
  }
  const auto v = std::size_t(index);
  const QString text = QStringLiteral("%1：出现 %2 次，理论 %3 次\n当前遗漏 %4 期，最大遗漏 %5 期")
                           .arg(toQString(attributeValues(tally.attribute)[v]))
                           .arg(tally.counts[v])
                           .arg(tally.expected[v], 0, 'f', 1)
                           .arg(tally.omissions[v])
                           .arg(tally.longestGaps[v]);
  // Stored on the view so that eventFilter can show it again when the mouse rests.
  chartView_->setToolTip(text);
  QToolTip::showText(QCursor::pos(), text, chartView_);
}

// The chart's scene answers a resting mouse by hiding every tip, since its
// items have none of their own; the hovered bar's figures stay up instead.
bool TrendChartView::eventFilter(QObject* watched, QEvent* event) {
  // Other objects, other events, or no bar hovered: default handling.
  if (watched != chartView_->viewport() || event->type() != QEvent::ToolTip || chartView_->toolTip().isEmpty())
    return QWidget::eventFilter(watched, event);
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), chartView_->toolTip(), chartView_);
  // Handled, so the scene does not hide the tip.
  return true;
}

QImage TrendChartView::chartPicture() const {
  // The ratio is never below 2, even on a screen of ratio 1.
  const qreal ratio = std::max<qreal>(2, devicePixelRatioF());
  const QSize shown = chartView_->viewport()->size();
  // A 600×400 viewport at ratio 2 gives a 1200×800 image; with the ratio set, the painter still
  // works in 600×400 units.
  QImage picture(shown * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  // A new QImage's pixels are uninitialised, so the background is filled before drawing.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a target the view fills the picture's pixels, which the painter
  // then enlarges by the ratio once more: only the top-left corner would show.
  chartView_->render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
  return picture;
}

}  // namespace zanpo::app
