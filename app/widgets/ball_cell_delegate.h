#pragma once
// Paints a grid cell as the ball picture of the Number its model gives under
// `numberRole`, centred over the cell's usual background; a cell without a
// Number stays blank.
#include <QStyledItemDelegate>

namespace zanpo::app {

class BallCellDelegate : public QStyledItemDelegate {
 public:
  BallCellDelegate(int numberRole, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int numberRole_;
};

}  // namespace zanpo::app
