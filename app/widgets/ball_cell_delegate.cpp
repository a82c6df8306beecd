#include "app/widgets/ball_cell_delegate.h"

#include <QPainter>

#include "app/widgets/pictures.h"

namespace zanpo::app {

BallCellDelegate::BallCellDelegate(int numberRole, QObject* parent)
    : QStyledItemDelegate(parent), numberRole_(numberRole) {}

void BallCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QVariant number = index.data(numberRole_);
  if (!number.isValid()) return;
  const QPixmap ball = ballPicture(number.toInt(), painter->device()->devicePixelRatioF());
  QRect place(QPoint(), ball.deviceIndependentSize().toSize());
  place.moveCenter(option.rect.center());
  painter->drawPixmap(place, ball);
}

QSize BallCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(kBallSize, kBallSize));
}

}  // namespace zanpo::app
