#pragma once
// Web views in the tests: the maker's server is the test's own, and waits on
// the engine, which starts slowly on a busy machine, are bounded only so that
// a broken test ends.
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace zanpo::app::test {

inline constexpr int kWebWaitMs = 60000;

// The engine's own view inside one of ours.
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

// A settings file that names the test's server as the maker's.
template <typename Server>
QString serverSettings(const Server& server, const QString& more = {}) {
  return QStringLiteral("[软件设置参数]\r\n服务器=%1\r\n").arg(server.address()) + more;
}

// Paths that a test's server was asked for, the browser's own favicon
// requests left out.
template <typename Server>
QStringList pagesRequested(const Server& server) {
  QStringList pages;
  for (const QString& path : server.requests())
    if (path != QLatin1String("/favicon.ico")) pages << path;
  return pages;
}

}  // namespace zanpo::app::test
