#pragma once
// A button that is nothing but a picture: the navigation, minimise, close
// and number buttons. The picture is asked for at paint time, at the pixel
// ratio of the screen the button is on.
#include <functional>

#include "app/widgets/keyboard_focus_button.h"
#include "app/widgets/pictures.h"

namespace zanpo::app {

class PictureButton : public KeyboardFocusButton {
  Q_OBJECT
 public:
  using Picture = std::function<QPixmap(ButtonLook look, qreal dpr)>;
  PictureButton(const QString& name, const QRect& place, Picture picture, QWidget* parent);

  void setPicture(Picture picture);
  // What the button shows right now.
  QPixmap currentPicture() const;
  QSize sizeHint() const override { return size(); }

 signals:
  // Every pointer move over the button, not only the first.
  void pointerMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ButtonLook look() const;
  Picture picture_;
};

}  // namespace zanpo::app
