/*
 * Holds a preview table either as ready rows or as a count plus a function that makes a row's
 * texts on demand; both paths end in reset, which clears every check and emits checksChanged. When
 * checkable, view columns sit one to the right of text columns, and textColumn maps them back for
 * texts, marks and headers. The texts of the last row asked for are cached.
 */
#include "app/pages/records/preview_table_model.h"

namespace zanpo::app {

PreviewTableModel::PreviewTableModel(QStringList headers, bool checkable, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), checkable_(checkable) {}

void PreviewTableModel::setRows(std::vector<QStringList> rows, std::vector<QList<QList<int>>> markedWords) {
  const std::size_t count = rows.size();
  // The rows move into the function, which copies one row out per call; markedWords may be shorter
  // than rows, and later rows then have no marks.
  reset(count, [rows = std::move(rows)](std::size_t row) { return rows[row]; }, std::move(markedWords));
}

void PreviewTableModel::setRows(std::size_t count, RowTexts texts) { reset(count, std::move(texts), {}); }

void PreviewTableModel::reset(std::size_t count, RowTexts texts, std::vector<QList<QList<int>>> markedWords) {
  beginResetModel();
  count_ = count;
  texts_ = std::move(texts);
  // The cache is dropped because the new function may give other texts for the same row number.
  textsMade_ = false;
  markedWords_ = std::move(markedWords);
  // Every check starts off after a reset, so nothing is overwritten unless ticked again.
  checked_.assign(count_, false);
  endResetModel();
  emit checksChanged();
}

const QStringList& PreviewTableModel::texts(std::size_t row) const {
  // Only a change of row remakes the texts: a view reading rows 5 then 6 calls the function twice,
  // not once per cell.
  if (!textsMade_ || textsRow_ != row) {
    rowTexts_ = texts_(row);
    textsRow_ = row;
    textsMade_ = true;
  }
  return rowTexts_;
}

void PreviewTableModel::setAllChecked(bool checked) {
  checked_.assign(count_, checked);
  // One signal covers the whole check column; none is sent for an empty table, where the last
  // index would be invalid.
  if (count_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
  emit checksChanged();
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(count_); }

int PreviewTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size()) + (checkable_ ? 1 : 0);
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::size_t row = std::size_t(index.row());
  if (checkable_ && index.column() == 0)
    return role == Qt::CheckStateRole ? QVariant(checked_[row] ? Qt::Checked : Qt::Unchecked) : QVariant();
  if (role == kMarkedWordsRole)
    return row < markedWords_.size() ? QVariant::fromValue(markedWords_[row].value(textColumn(index.column()))) : QVariant();
  if (role != Qt::DisplayRole) return {};
  return texts(row).value(textColumn(index.column()));
}

bool PreviewTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkable_ || index.column() != 0 || role != Qt::CheckStateRole) return false;
  // Any state but Qt::Checked, partially checked included, counts as unchecked.
  checked_[std::size_t(index.row())] = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit checksChanged();
  return true;
}

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  return checkable_ && index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (checkable_ && section == 0) return QStringLiteral("覆盖");
  return headers_.value(textColumn(section));
}

}  // namespace zanpo::app
