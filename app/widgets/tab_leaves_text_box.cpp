#include "app/widgets/tab_leaves_text_box.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace zanpo::app {
namespace {

class CtrlTabTypesATab : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\t"));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void letTabLeave(QPlainTextEdit* box) {
  box->setTabChangesFocus(true);
  box->installEventFilter(new CtrlTabTypesATab(box));
}

}  // namespace zanpo::app
