/*
 * Shows a SpecialTally as a table, one row per entry of the tally. A row's cells read the same
 * place in the attribute's values and in the tally's omission, longest-gap and count lists.
 * setTally replaces everything in one model reset, and each row's cells are coloured hot or cold
 * by the tally's own test.
 */
#include "app/pages/records/omission_model.h"

#include "app/pages/records/hot_cold_colours.h"
#include "io/utf8_view.h"

namespace zanpo::app {

OmissionModel::OmissionModel(QObject* parent) : QAbstractTableModel(parent) {}

void OmissionModel::setTally(SpecialTally tally) {
  beginResetModel();
  tally_ = std::move(tally);
  endResetModel();
}

int OmissionModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(tally_.size()); }

int OmissionModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant OmissionModel::data(const QModelIndex& index, int role) const {
  // An index past the tally's size, such as one kept from before a reset, gives nothing instead of
  // reading past the lists.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto v = std::size_t(index.row());
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Value: return toQString(attributeValues(tally_.attribute)[v]);
        case Omission: return tally_.omissions[v];
        case LongestGap: return tally_.longestGaps[v];
        case Count: return tally_.counts[v];
      }
      return {};
    case Qt::ForegroundRole:
      return tally_.hot(v) ? hotColour() : coldColour();
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant OmissionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    // The first header names the counted attribute, so it follows each setTally.
    case Value: return toQString(attributeName(tally_.attribute));
    case Omission: return QStringLiteral("当前遗漏");
    case LongestGap: return QStringLiteral("最大遗漏");
    case Count: return QStringLiteral("出现次数");
  }
  return {};
}

}  // namespace zanpo::app
