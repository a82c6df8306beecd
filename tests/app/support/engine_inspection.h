#pragma once
// A look inside the engine's view of one of our web views; only a test that
// links the engine itself may include this.
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/web_support.h"

namespace zanpo::app::test {

inline QWebEngineView* engineOf(const QWidget* view) { return view->findChild<QWebEngineView*>(); }

// The text of the page a view of ours shows now.
inline QString pageText(const QWidget* view) {
  QString text;
  bool done = false;
  engineOf(view)->page()->toPlainText([&](const QString& t) {
    text = t;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, kWebWaitMs)) qWarning("the page never gave its text");
  return text;
}

}  // namespace zanpo::app::test
