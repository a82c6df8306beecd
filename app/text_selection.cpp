#include "app/text_selection.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zanpo::app {

bool dropTextSelection(QWidget* focus) {
  if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(focus)) focus = spinBox->findChild<QLineEdit*>();
  if (auto* line = qobject_cast<QLineEdit*>(focus); line && line->hasSelectedText()) {
    line->deselect();
    return true;
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(focus); box && box->textCursor().hasSelection()) {
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
    return true;
  }
  return false;
}

}  // namespace zanpo::app
