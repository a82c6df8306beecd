/*
 * Serves one back-test run to a table view. setRun swaps in a shared, read-only run inside a model
 * reset, and data builds each cell on request from the judgement at that row, colouring the rows
 * whose special number was killed.
 */
#include "app/pages/backtest/backtest_draw_model.h"

#include "core/text/number_text.h"
#include "io/utf8_view.h"

namespace zanpo::app {

BacktestDrawModel::BacktestDrawModel(QObject* parent) : QAbstractTableModel(parent) {}

void BacktestDrawModel::setRun(std::shared_ptr<const BacktestRun> run) {
  // The reset brackets the swap, so attached views drop their rows and indexes before the run they
  // point into is replaced.
  beginResetModel();
  run_ = std::move(run);
  endResetModel();
}

int BacktestDrawModel::rowCount(const QModelIndex& parent) const {
  // No run yet, or a child index, gives no rows: the table is flat.
  return parent.isValid() || !run_ ? 0 : int(run_->result.draws.size());
}

int BacktestDrawModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BacktestDrawModel::data(const QModelIndex& index, int role) const {
  // rowCount() is 0 while no run is set, so this guard also keeps the dereference of run_ below
  // from running without a run.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DrawJudgement& draw = run_->result.draws[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Issue: return toQString(draw.yearIssue);
        case Date: return toQString(draw.drawDate);
        case Special: return toQString(twoDigit(draw.special));
        case Left: return draw.specialLeft() ? QStringLiteral("是") : QStringLiteral("否");
        case RegularLeft: return draw.regularLeft;
        case LeftCount: return draw.leftCount();
      }
      return {};
    case Qt::ForegroundRole:
      // Only draws whose special number was killed get a colour; survivors keep the view's own
      // foreground.
      return draw.specialLeft() ? QVariant() : QVariant(kMissColour);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant BacktestDrawModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList headers = {QStringLiteral("期数"),       QStringLiteral("日期"),
                                      QStringLiteral("特码"),       QStringLiteral("存活"),
                                      QStringLiteral("平码存活数"), QStringLiteral("剩余码数")};
  // value gives an empty string for a section outside the six headers.
  return headers.value(section);
}

}  // namespace zanpo::app
