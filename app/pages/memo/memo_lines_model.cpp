#include "app/pages/memo/memo_lines_model.h"

namespace zanpo::app {

MemoLinesModel::MemoLinesModel(std::shared_ptr<MemoLines> lines, QObject* parent)
    : QAbstractListModel(parent), lines_(std::move(lines)) {}

void MemoLinesModel::setRowSize(const QSize& size) {
  rowSize_ = size;
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

void MemoLinesModel::append(const QByteArray& bytes) {
  const int last = rowCount() - 1;
  const int added = int(bytes.count('\n'));
  if (added > 0) beginInsertRows({}, last + 1, last + added);
  lines_->append(bytes);
  if (added > 0) endInsertRows();
  emit dataChanged(index(last), index(last), {Qt::DisplayRole});
}

int MemoLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(lines_->count());
}

QVariant MemoLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return lines_->line(index.row());
  if (role == Qt::SizeHintRole && rowSize_.isValid()) return rowSize_;
  return {};
}

}  // namespace zanpo::app
