#include "app/skins.h"

#include <QApplication>
#include <QWidget>

namespace zanpo::app {
namespace {

struct Scheme {
  const char* face;    // buttons and group boxes
  const char* edge;
  const char* accent;  // checked marks, pressed buttons, selections
  const char* text;
};

// Style numbers 1 (blue), 2 (green), 3 (silver).
constexpr std::array<Scheme, 3> kSchemes = {{
    {"#e4eefb", "#7f9fcb", "#2f68b5", "#10284a"},
    {"#e3f4e3", "#7fb48a", "#2e8b45", "#123d1c"},
    {"#eeeff1", "#a0a5ad", "#6c737e", "#262a30"},
}};

// A group box whose "covering" property is set lies over other controls and
// is filled with the face colour instead of letting them show through; a
// dialog of the window (a window of its own) stands on the same colour.
// The toolkit draws the boxes of check boxes and radio buttons, with their
// tick and dot in the scheme's text colour. Disabled controls of every
// scheme turn the same grey, after the rules they override.
constexpr const char* kTemplate = R"(
QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 %1);
  border: 1px solid %2; border-radius: 3px; color: %4; padding: 2px 6px; }
QPushButton:hover { border-color: %3; }
QPushButton:pressed, QPushButton:checked { background: %2; }
QGroupBox { border: 1px solid %2; border-radius: 4px; margin-top: 7px; color: %4; }
QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }
QGroupBox[covering="true"] { background: %1; }
QDialog { background: %1; }
QTabBar::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 %1);
  border: 1px solid %2; border-top-left-radius: 3px; border-top-right-radius: 3px;
  color: %4; padding: 3px 12px; margin-right: 2px; }
QTabBar::tab:selected { background: white; border-bottom-color: white; }
QTabBar::tab:!selected { margin-top: 2px; }
QCheckBox, QRadioButton { color: %4; spacing: 3px; }
QPlainTextEdit, QTextEdit { border: 1px solid %2; background: white; color: %4;
  selection-background-color: %3; }
QPushButton:disabled { background: #f0f0f0; border-color: #c8c8c8; color: #a0a0a0; }
QCheckBox:disabled, QRadioButton:disabled, QGroupBox:disabled,
QPlainTextEdit:disabled, QTextEdit:disabled { color: #a0a0a0; }
QMenu { background: white; border: 1px solid %2; }
QMenu::item:selected { background: %3; color: white; }
QToolTip { border: 1px solid %2; background: %1; }
)";

}  // namespace

QString styleSheetOf(int style) {
  if (style == kStandardStyle) return {};
  const Scheme& s = kSchemes[style - 1];
  return QString::fromLatin1(kTemplate).arg(s.face, s.edge, s.accent, s.text);
}

// Setting the same sheet again would still restyle every control.
void applyStyle(QWidget* window, int style) {
  const QString sheet = styleSheetOf(style);
  if (window->styleSheet() != sheet) window->setStyleSheet(sheet);
}

// Set on the application, under every look's window sheet. Without images
// of their own the arrow buttons would be blank, so there are none: the
// wheel, the groove and the handle do their work.
void useVisibleScrollBars(QApplication& app) {
  app.setStyleSheet(QStringLiteral(R"(
QScrollBar:vertical { background: #e8e8e8; width: 16px; margin: 0; border: none; }
QScrollBar:horizontal { background: #e8e8e8; height: 16px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: #a0a0a0; min-height: 24px; margin: 2px 3px; border-radius: 4px; }
QScrollBar::handle:horizontal { background: #a0a0a0; min-width: 24px; margin: 3px 2px; border-radius: 4px; }
QScrollBar::handle:hover { background: #7c7c7c; }
QScrollBar::handle:pressed { background: #5c5c5c; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)"));
}

}  // namespace zanpo::app
