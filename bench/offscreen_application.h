#pragma once
// The one application of a widget benchmark, on the offscreen platform so
// that it runs without a display; made on first use.
#include <QApplication>

namespace zanpo::bench {

inline QApplication& offscreenApplication() {
  static int argc = 1;
  static char name[] = "zanpo-bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

}  // namespace zanpo::bench
