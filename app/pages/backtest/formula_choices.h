#pragma once
// The choices the two formula tabs share: the kind of kill and the range of
// draws (近30期 … 全部, 近100期 at first, each item's data the count, 0 for
// every draw).
class QComboBox;
class QWidget;

namespace zanpo::app {

QComboBox* kindChoice(const char* name, QWidget* parent);
QComboBox* rangeChoice(const char* name, QWidget* parent);

}  // namespace zanpo::app
