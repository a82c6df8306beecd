#include "app/widgets/whole_lines_edit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextDocument>
#include <cmath>

namespace zanpo::app {

// The margin below the lines is the box's own background, which is the
// text's colour only when the box fills itself with it.
WholeLinesEdit::WholeLinesEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void WholeLinesEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  endOnAWholeLine();
}

void WholeLinesEdit::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) endOnAWholeLine();
}

// The part of the view below the last whole line becomes a margin. The
// document's margin stands above the first line; lines are laid whole
// pixels high.
void WholeLinesEdit::endOnAWholeLine() {
  const int lineHeight = int(std::ceil(QFontMetricsF(font()).lineSpacing()));
  const int belowTheTop = contentsRect().height() - int(document()->documentMargin());
  const int spare = belowTheTop < lineHeight ? 0 : belowTheTop % lineHeight;
  if (viewportMargins().bottom() != spare) setViewportMargins(0, 0, 0, spare);
}

}  // namespace zanpo::app
