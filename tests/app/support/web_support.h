#pragma once
// Web views in the tests: the maker's server is the test's own, and waits on
// the engine, which starts slowly on a busy machine, are bounded only so that
// a broken test ends.
#include <QTest>
#include <QWidget>

namespace zanpo::app::test {

inline constexpr int kWebWaitMs = 60000;

// The engine's own views inside a widget, found by class name: the tests
// see the engine only through the plugin, as the program does.
inline QList<QWidget*> engineViewsIn(const QWidget* widget) {
  QList<QWidget*> views = widget->findChildren<QWidget*>();
  views.removeIf([](const QWidget* w) { return !w->inherits("QWebEngineView"); });
  return views;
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
