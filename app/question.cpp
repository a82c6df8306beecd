#include "app/question.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace zanpo::app {

// As QMessageBox::question makes its box, the first button that accepts
// being the default, with the asker's words put on the buttons.
Question messageBoxQuestion() {
  return [](QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), text, QMessageBox::NoButton, parent);
    for (unsigned mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
      const auto standard = QMessageBox::StandardButton(buttons.toInt() & mask);
      if (standard == QMessageBox::NoButton) continue;
      QPushButton* button = box.addButton(standard);
      if (labels.contains(standard)) button->setText(labels.value(standard));
      if (!box.defaultButton() && box.buttonRole(button) == QMessageBox::AcceptRole) box.setDefaultButton(button);
    }
    if (box.exec() == -1) return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
  };
}

}  // namespace zanpo::app
