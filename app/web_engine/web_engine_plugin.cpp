#include "app/web_engine/web_engine_plugin.h"

#include <elf.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <cstring>

namespace zanpo::app {
namespace {

// The dynamic loader maps a file that was cut short (an interrupted copy, a
// full disk) without a word, and the program dies later on touching the part
// that is not there. A whole file holds every byte that its headers place
// in it. Only 64-bit files are looked at; the loader itself refuses others.
bool isCutShort(QFile& file) {
  Elf64_Ehdr header;
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return true;
  if (header.e_ident[EI_CLASS] != ELFCLASS64) return false;
  const quint64 size = quint64(file.size());
  const auto holds = [size](quint64 offset, quint64 length) { return offset <= size && length <= size - offset; };
  if (header.e_phentsize != sizeof(Elf64_Phdr) ||
      !holds(header.e_phoff, quint64(header.e_phnum) * sizeof(Elf64_Phdr)) ||
      !holds(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize) || !file.seek(qint64(header.e_phoff)))
    return true;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment ||
        !holds(segment.p_offset, segment.p_filesz))
      return true;
  }
  return false;
}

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
