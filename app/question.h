#pragma once
// A question to the user ("询问"). MainWindow asks through this function so
// that tests can answer without a modal loop.
#include <QMap>
#include <QMessageBox>
#include <functional>

namespace zanpo::app {

// The asker's own words on standard buttons ("更新数据" on Yes), where the
// standard words would not say what the answer does; the answer is still
// the standard button.
using ButtonLabels = QMap<QMessageBox::StandardButton, QString>;

using Question = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels)>;

// The real thing: a modal message box titled "询问" with the question icon.
Question messageBoxQuestion();

}  // namespace zanpo::app
