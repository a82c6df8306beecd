/*
 * Serves a formula's judged draws to a table view, building each cell only when the view asks for
 * it from the shared run. setRun swaps the whole run inside a model reset. The issue and date are
 * parsed from the history line each draw points into, only for the rows in sight.
 */
#include "app/pages/backtest/formula_draw_model.h"

#include "core/records/draw_record.h"
#include "core/text/number_text.h"
#include "io/utf8_view.h"

namespace zanpo::app {

FormulaDrawModel::FormulaDrawModel(QObject* parent) : QAbstractTableModel(parent) {}

void FormulaDrawModel::setRun(std::shared_ptr<const FormulaRun> run) {
  // The reset brackets the swap, so views drop their old rows before rowCount reports the new
  // run's size.
  beginResetModel();
  run_ = std::move(run);
  endResetModel();
}

int FormulaDrawModel::rowCount(const QModelIndex& parent) const {
  // A flat table: child indexes and a null run both give zero rows.
  return parent.isValid() || !run_ ? 0 : int(run_->result.draws.size());
}

int FormulaDrawModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FormulaDrawModel::data(const QModelIndex& index, int role) const {
  // rowCount() is zero without a run, so this check also guards the run_ dereference below.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FormulaDraw& draw = run_->result.draws[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        // draw.line indexes the shared lines, and the record is built again on every call rather
        // than stored.
        case Issue: return toQString(DrawRecord((*run_->lines)[draw.line]).yearIssue());
        case Date: return toQString(DrawRecord((*run_->lines)[draw.line]).drawDate());
        case Kill: return toQString(draw.kill.shown);
        case Special: return toQString(twoDigit(draw.special));
        case Survived: return draw.survived() ? QStringLiteral("是") : QStringLiteral("否");
        case Left: return draw.left();
      }
      return {};
    case Qt::ForegroundRole:
      // Only a draw whose special number was killed gets the red colour; survivors keep the view's
      // default.
      return draw.survived() ? QVariant() : QVariant(kMissColour);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant FormulaDrawModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList headers = {QStringLiteral("期数"), QStringLiteral("日期"), QStringLiteral("所杀"),
                                      QStringLiteral("特码"), QStringLiteral("存活"), QStringLiteral("剩余码数")};
  // value() gives an empty string for a section outside the six headers.
  return headers.value(section);
}

}  // namespace zanpo::app
