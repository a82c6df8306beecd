#pragma once
// Every picture of the window, painted by our own code at the pixel ratio of
// the screen it lands on, so it stays sharp on high-density screens.
// Sizes are in logical pixels; the pixmaps carry their device pixel ratio.
#include <QPixmap>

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
QPixmap windowBackground(QSize size, qreal dpr);
// The picture of each page's full-page background label.
QPixmap pageBackground(QSize size, qreal dpr);

}  // namespace zanpo::app
