#include "app/widgets/keyboard_focus_button.h"

#include <QFocusEvent>
#include <QPainter>

namespace zanpo::app {
namespace {

// Orange stands out on the balls of every wave, the killed tile and the
// zodiac buttons alike.
const QColor kMarkerColour(0xff, 0x8c, 0x00);

}  // namespace

void KeyboardFocusButton::paintFocusMarker(QPainter& painter) const {
  if (!showsFocus()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kMarkerColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
  painter.restore();
}

void KeyboardFocusButton::focusInEvent(QFocusEvent* event) {
  keyboardInUse_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                   event->reason() == Qt::ShortcutFocusReason;
  QAbstractButton::focusInEvent(event);
}

void KeyboardFocusButton::keyPressEvent(QKeyEvent* event) {
  if (!keyboardInUse_) {
    keyboardInUse_ = true;
    update();
  }
  QAbstractButton::keyPressEvent(event);
}

void KeyboardFocusButton::mousePressEvent(QMouseEvent* event) {
  if (keyboardInUse_) {
    keyboardInUse_ = false;
    update();
  }
  QAbstractButton::mousePressEvent(event);
}

}  // namespace zanpo::app
