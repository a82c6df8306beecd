#pragma once
// A question to the user ("询问"). MainWindow asks through this function so
// that tests can answer without a modal loop.
#include <QMessageBox>
#include <functional>

namespace zanpo::app {

using Question = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text,
                                                          QMessageBox::StandardButtons buttons)>;

// The real thing: a modal message box titled "询问" with the question icon.
Question messageBoxQuestion();

}  // namespace zanpo::app
