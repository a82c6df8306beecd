#include "app/widgets/zodiac_button.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/chinese_font.h"

namespace zanpo::app {

ZodiacButton::ZodiacButton(const QString& name, const QString& animal, QWidget* parent)
    : KeyboardFocusButton(parent) {
  setObjectName(name);
  setText(animal);
  setCheckable(true);
  setAttribute(Qt::WA_Hover);
  QFont font(QStringLiteral("黑体"));
  font.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), kChineseSansFamily});
  font.setPixelSize(20);
  font.setBold(true);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
}

void ZodiacButton::setHoverColour(const QColor& colour) {
  hoverColour_ = colour;
  update();
}

void ZodiacButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool down = isChecked() || isDown();
  QLinearGradient body(0, 0, 0, height());
  body.setColorAt(0.0, down ? QColor(196, 204, 214) : QColor(255, 255, 255));
  body.setColorAt(1.0, down ? QColor(232, 236, 242) : QColor(214, 224, 238));
  p.setPen(QPen(down ? QColor(90, 100, 120) : QColor(150, 168, 196), 1));
  p.setBrush(body);
  p.drawRoundedRect(face, 4, 4);
  p.setPen(underMouse() ? hoverColour_ : QColor(Qt::black));
  p.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
  paintFocusMarker(p);
}

}  // namespace zanpo::app
