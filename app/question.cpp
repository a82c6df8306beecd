#include "app/question.h"

namespace zanpo::app {

Question messageBoxQuestion() {
  return [](QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(parent, QStringLiteral("询问"), text, buttons);
  };
}

}  // namespace zanpo::app
