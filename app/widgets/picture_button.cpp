#include "app/widgets/picture_button.h"

#include <QPainter>

namespace zanpo::app {

PictureButton::PictureButton(const QString& name, const QRect& place, Picture picture, QWidget* parent)
    : KeyboardFocusButton(parent), picture_(std::move(picture)) {
  setObjectName(name);
  setGeometry(place);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPicture(Picture picture) {
  picture_ = std::move(picture);
  update();
}

ButtonLook PictureButton::look() const {
  if (!isEnabled()) return ButtonLook::Disabled;
  if (isChecked() || isDown()) return ButtonLook::Checked;
  if (underMouse()) return ButtonLook::Hover;
  return ButtonLook::Normal;
}

QPixmap PictureButton::currentPicture() const { return picture_(look(), devicePixelRatioF()); }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, currentPicture());
  paintFocusMarker(painter);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  emit pointerMoved();
  KeyboardFocusButton::mouseMoveEvent(event);
}

void PictureButton::enterEvent(QEnterEvent* event) {
  update();
  KeyboardFocusButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  update();
  KeyboardFocusButton::leaveEvent(event);
}

}  // namespace zanpo::app
