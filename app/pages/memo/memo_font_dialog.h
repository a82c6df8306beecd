#pragma once
// The memo's font and its colour chosen in one dialog: the toolkit's font
// chooser with a colour list under it and a sample that shows Chinese text
// in the chosen colour.
#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;
class QLineEdit;

namespace zanpo::app {

class MemoFontDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kSample = "砚溪挑码助手 AaBb 0123";

  explicit MemoFontDialog(QWidget* parent);

  QFont currentFont() const;
  void setCurrentFont(const QFont& font);
  QColor currentColour() const;
  // A colour outside the list joins it as "自定义".
  void setCurrentColour(const QColor& colour);

 private:
  void showSampleColour();

  QFontDialog* fonts_;
  QComboBox* colours_;
  QLineEdit* sample_ = nullptr;
};

}  // namespace zanpo::app
