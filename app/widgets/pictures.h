#pragma once
// Every picture of the window, painted by our own code at the pixel ratio of
// the screen it lands on, so it stays sharp on high-density screens.
// Sizes are in logical pixels; the pixmaps carry their device pixel ratio.
#include <QPixmap>

class QPainter;

namespace zanpo::app {

enum class ButtonLook { Normal, Hover, Checked, Disabled };

inline constexpr int kBallSize = 36;
inline constexpr int kNavigationPictureSize = 48;

// A glossy ball in the Number's wave colour with the Number in black.
QPixmap ballPicture(int number, qreal dpr);
// The one white tile with faint grey lettering that every killed Number shows.
QPixmap killedPicture(qreal dpr);
QPixmap navigationPicture(int button, ButtonLook look, qreal dpr);
QPixmap minimisePicture(ButtonLook look, qreal dpr);
QPixmap closePicture(ButtonLook look, qreal dpr);
// The window's and each page's backgrounds are painted straight onto the
// window at every paint, clipped to what is exposed, and never kept as
// pictures: a picture of the whole window is megabytes of fresh memory that
// the window's first paint would wait for.
void paintWindowBackground(QPainter& p, QSize size);
void paintPageBackground(QPainter& p, QSize size);

}  // namespace zanpo::app
