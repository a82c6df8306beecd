#pragma once
// A button of our own drawing that marks its keyboard focus, as the
// toolkit's buttons do, once the keyboard is in use: pages hand the focus to
// one of their buttons when they are opened (首页 to H01), and a mark there
// would only puzzle a player who clicks.
#include <QAbstractButton>

class QPainter;

namespace zanpo::app {

class KeyboardFocusButton : public QAbstractButton {
  Q_OBJECT
 public:
  using QAbstractButton::QAbstractButton;

  // Focus that came by Tab, or a key pressed since; a click ends it.
  bool showsFocus() const { return hasFocus() && keyboardInUse_; }

 protected:
  // Over what the button has drawn, while it shows its focus.
  void paintFocusMarker(QPainter& painter) const;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool keyboardInUse_ = false;
};

}  // namespace zanpo::app
