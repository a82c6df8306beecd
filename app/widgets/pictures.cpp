#include "app/widgets/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <array>
#include <functional>

#include "core/numbers/elements.h"

namespace zanpo::app {
namespace {

// Paints once per key and pixel ratio; later calls come from the cache.
QPixmap cached(const QString& key, QSize size, qreal dpr, const std::function<void(QPainter&)>& paint) {
  const QString fullKey = QStringLiteral("%1@%2").arg(key).arg(dpr);
  QPixmap pixmap;
  if (QPixmapCache::find(fullKey, &pixmap)) return pixmap;
  pixmap = QPixmap((QSizeF(size) * dpr).toSize());
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paint(painter);
  }
  QPixmapCache::insert(fullKey, pixmap);
  return pixmap;
}

QColor waveColour(int number) {
  const std::string_view wave = waveOf(number);
  if (wave == "红") return QColor(214, 30, 40);
  if (wave == "蓝") return QColor(28, 92, 214);
  return QColor(24, 150, 56);
}

// In the window's own face: a face of their own would be one more to read
// before the first paint.
QFont boldPixelFont(int pixelSize) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// The glyph and the hue of each navigation picture, button 1 to 9.
struct NavigationLook {
  const char* glyph;
  int hue;
};
constexpr std::array<NavigationLook, 9> kNavigationLooks = {{
    {"挑", 4}, {"统", 200}, {"测", 280}, {"播", 340}, {"忘", 40},
    {"记", 170}, {"属", 120}, {"设", 220}, {"帮", 30},
}};

QColor lookColour(int hue, ButtonLook look) {
  switch (look) {
    case ButtonLook::Checked: return QColor::fromHsv(hue, 200, 235);
    case ButtonLook::Hover: return QColor::fromHsv(hue, 150, 245);
    case ButtonLook::Disabled: return QColor::fromHsv(hue, 0, 175);
    case ButtonLook::Normal: break;
  }
  return QColor::fromHsv(hue, 120, 215);
}

// A small button of the title strip: a rounded face with a white symbol.
QPixmap captionButton(const QString& key, QSize size, ButtonLook look, QColor hoverFace, qreal dpr,
                      const std::function<void(QPainter&, QRectF)>& symbol) {
  return cached(key + QString::number(int(look)), size, dpr, [&](QPainter& p) {
    const QRectF face(0.5, 0.5, size.width() - 1, size.height() - 1);
    QColor colour = look == ButtonLook::Hover || look == ButtonLook::Checked ? hoverFace
                                                                              : QColor(40, 70, 120);
    if (look == ButtonLook::Disabled) colour = QColor(150, 150, 150);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawRoundedRect(face, 3, 3);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    symbol(p, face);
  });
}

// The face that a ball's Number is written on.
constexpr QRectF kBallFace(8, 8, kBallSize - 16, kBallSize - 16);

// A ball of one wave colour without its Number: three pictures serve all 49
// balls, whose gradients would otherwise be painted 49 times before the
// window's first paint.
QPixmap blankBall(const QColor& base, qreal dpr) {
  return cached(QStringLiteral("blank-ball%1").arg(base.rgb()), {kBallSize, kBallSize}, dpr, [&](QPainter& p) {
    const QRectF sphere(1, 1, kBallSize - 2, kBallSize - 2);
    QRadialGradient body(sphere.center(), sphere.width() / 2, QPointF(12, 10));
    body.setColorAt(0.0, base.lighter(175));
    body.setColorAt(0.45, base);
    body.setColorAt(1.0, base.darker(170));
    p.setPen(QPen(base.darker(200), 0.8));
    p.setBrush(body);
    p.drawEllipse(sphere);

    QRadialGradient face(kBallFace.center(), kBallFace.width() / 2, kBallFace.center() - QPointF(3, 3));
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(226, 226, 226));
    p.setPen(QPen(QColor(0, 0, 0, 60), 0.6));
    p.setBrush(face);
    p.drawEllipse(kBallFace);
  });
}

}  // namespace

QPixmap ballPicture(int number, qreal dpr) {
  return cached(QStringLiteral("ball%1").arg(number), {kBallSize, kBallSize}, dpr, [&](QPainter& p) {
    p.drawPixmap(0, 0, blankBall(waveColour(number), dpr));
    p.setPen(Qt::black);
    p.setFont(boldPixelFont(number < 10 ? 15 : 13));
    p.drawText(kBallFace, Qt::AlignCenter, QString::number(number));

    QLinearGradient shine(0, 3, 0, 11);
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(9, 3, 18, 8));
  });
}

QPixmap killedPicture(qreal dpr) {
  return cached(QStringLiteral("killed"), {kBallSize, kBallSize}, dpr, [](QPainter& p) {
    const QRectF tile(0.5, 0.5, kBallSize - 1, kBallSize - 1);
    p.setPen(QPen(QColor(215, 215, 215), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(tile, 4, 4);
    p.setPen(QColor(205, 205, 205));
    p.setFont(boldPixelFont(18));
    p.drawText(tile, Qt::AlignCenter, QStringLiteral("杀"));
  });
}

QPixmap navigationPicture(int button, ButtonLook look, qreal dpr) {
  const NavigationLook& nav = kNavigationLooks[button - 1];
  const QString key = QStringLiteral("nav%1-%2").arg(button).arg(int(look));
  constexpr int size = kNavigationPictureSize;
  return cached(key, {size, size}, dpr, [&](QPainter& p) {
    const QColor colour = lookColour(nav.hue, look);
    const QRectF tile(2, 2, size - 4, size - 4);
    QLinearGradient body(0, tile.top(), 0, tile.bottom());
    body.setColorAt(0.0, colour.lighter(135));
    body.setColorAt(1.0, colour.darker(125));
    const bool checked = look == ButtonLook::Checked;
    p.setPen(checked ? QPen(QColor(255, 214, 60), 2.5) : QPen(colour.darker(150), 1));
    p.setBrush(body);
    p.drawRoundedRect(tile, 9, 9);
    QLinearGradient gloss(0, tile.top(), 0, tile.center().y());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(tile.adjusted(3, 2, -3, -tile.height() / 2), 7, 7);
    p.setFont(boldPixelFont(24));
    p.setPen(look == ButtonLook::Disabled ? QColor(235, 235, 235) : Qt::white);
    p.drawText(tile, Qt::AlignCenter, QString::fromUtf8(nav.glyph));
  });
}

QPixmap minimisePicture(ButtonLook look, qreal dpr) {
  return captionButton(QStringLiteral("minimise"), {26, 20}, look, QColor(70, 130, 210), dpr,
                       [](QPainter& p, QRectF face) {
                         const qreal y = face.bottom() - 6;
                         p.drawLine(QPointF(face.left() + 8, y), QPointF(face.right() - 8, y));
                       });
}

QPixmap closePicture(ButtonLook look, qreal dpr) {
  return captionButton(QStringLiteral("close"), {45, 20}, look, QColor(215, 50, 40), dpr,
                       [](QPainter& p, QRectF face) {
                         const QPointF c = face.center();
                         p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
                         p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
                       });
}

void paintWindowBackground(QPainter& p, QSize size) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRectF all(0, 0, size.width(), size.height());
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0.0, QColor(24, 58, 112));
  sky.setColorAt(0.16, QColor(52, 106, 176));
  sky.setColorAt(0.17, QColor(206, 222, 240));
  sky.setColorAt(1.0, QColor(176, 198, 226));
  p.fillRect(all, sky);
  // Faint rings give the strip some depth without competing with the buttons.
  // One radial fill draws them several times faster than stroking four wide
  // ellipses, and the window's first paint waits for this.
  const QPointF centre(size.width() - 120, -40);
  constexpr double kHalfPen = 7, kFirstRadius = 90, kRingStep = 45, kEdge = 0.5;
  constexpr int kRings = 4;
  // The last ring's outer edge is the gradient's end.
  const double outer = kFirstRadius + kRingStep * (kRings - 1) + kHalfPen + kEdge;
  QRadialGradient rings(centre, outer);
  const QColor ring(255, 255, 255, 28), clear(255, 255, 255, 0);
  rings.setColorAt(0, clear);
  for (int i = 0; i < kRings; ++i) {
    const double r = kFirstRadius + kRingStep * i;
    rings.setColorAt((r - kHalfPen - kEdge) / outer, clear);
    rings.setColorAt((r - kHalfPen + kEdge) / outer, ring);
    rings.setColorAt((r + kHalfPen - kEdge) / outer, ring);
    rings.setColorAt((r + kHalfPen + kEdge) / outer, clear);
  }
  p.fillRect(QRectF(centre.x() - outer, 0, 2 * outer, centre.y() + outer).intersected(all), rings);
  p.setPen(QPen(QColor(20, 40, 80), 1));
  p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(Qt::white);
  p.setFont(boldPixelFont(13));
  p.drawText(QRectF(10, 4, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("砚溪挑码助手2015"));
}

void paintPageBackground(QPainter& p, QSize size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
  QLinearGradient paper(0, 0, 0, size.height());
  paper.setColorAt(0.0, QColor(250, 252, 255));
  paper.setColorAt(1.0, QColor(230, 238, 248));
  p.setPen(QPen(QColor(120, 150, 190), 1));
  p.setBrush(paper);
  p.drawRoundedRect(all, 6, 6);
}

}  // namespace zanpo::app
