#pragma once
// A two-state zodiac button: the animal in bold 20-pixel 黑体, drawn sunken
// while down, in its pointer-over caption colour while the pointer is on it.
#include "app/widgets/keyboard_focus_button.h"

namespace zanpo::app {

class ZodiacButton : public KeyboardFocusButton {
  Q_OBJECT
 public:
  ZodiacButton(const QString& name, const QString& animal, QWidget* parent);

  void setHoverColour(const QColor& colour);
  QColor hoverColour() const { return hoverColour_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor hoverColour_ = Qt::black;
};

}  // namespace zanpo::app
