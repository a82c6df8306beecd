#include "app/web_engine/web_engine_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>

#include "app/web_engine/library_file.h"

namespace zanpo::app {
namespace {

// Why `path` cannot be loaded, as far as can be told before loading it;
// empty when nothing is known against it.
QString failureBeforeLoading(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  if (!file.exists()) return QStringLiteral("找不到文件 %1。").arg(shown);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取文件 %1：%2。").arg(shown, file.errorString());
  if (isCutShort(file)) return QStringLiteral("文件 %1 不完整或已损坏。").arg(shown);
  return {};
}

WebEngine unavailable(const QString& failure) {
  qWarning("web views are not available: %s", qPrintable(failure));
  return {nullptr, failure};
}

}  // namespace

// Nothing here draws with OpenGL (the web views draw in software), but the
// engine, loaded after the application is made, takes for granted that the
// application's shared context exists. Without the GL integration that
// context is made at once, and empty, instead of loading the GL driver
// before the window can be shown. A user's own choice of integration stands.
void prepareForWebViews() {
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString webEnginePluginFile() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kWebEnginePluginName));
}

WebEngine loadWebEngine(const QString& file) {
  if (const QString failure = failureBeforeLoading(file); !failure.isEmpty()) return unavailable(failure);
  QPluginLoader loader(file);
  QObject* plugin = loader.instance();
  if (!plugin)
    return unavailable(QStringLiteral("无法加载 %1：%2").arg(QDir::toNativeSeparators(file), loader.errorString()));
  auto* maker = qobject_cast<WebContentMaker*>(plugin);
  if (!maker) {
    loader.unload();
    return unavailable(QStringLiteral("%1 不是本程序这一版本的网页组件。").arg(QDir::toNativeSeparators(file)));
  }
  return {maker, {}};
}

const WebEngine& webEngine() {
  static const WebEngine engine = loadWebEngine(webEnginePluginFile());
  return engine;
}

}  // namespace zanpo::app
