#pragma once
// A plain text box whose view, scrolled to the top, ends on a whole line: a
// box a line and a half high showed the top half of its second line, which
// reads as a fault.
#include <QPlainTextEdit>

namespace zanpo::app {

class WholeLinesEdit : public QPlainTextEdit {
 public:
  explicit WholeLinesEdit(const QString& text, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void endOnAWholeLine();
};

}  // namespace zanpo::app
