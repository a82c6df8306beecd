#include "app/widgets/web_engine_module.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// The module's bytes, put here by the build (ZANPO_WEB_ENGINE_MODULE names
// the built module).
asm(".pushsection .rodata.zanpo_web_engine_module, \"a\", @progbits\n"
    ".balign 64\n"
    ".globl zanpo_web_engine_module_begin\n"
    ".hidden zanpo_web_engine_module_begin\n"
    "zanpo_web_engine_module_begin:\n"
    ".incbin \"" ZANPO_WEB_ENGINE_MODULE "\"\n"
    ".globl zanpo_web_engine_module_end\n"
    ".hidden zanpo_web_engine_module_end\n"
    "zanpo_web_engine_module_end:\n"
    ".popsection\n");
extern "C" const std::byte zanpo_web_engine_module_begin[];
extern "C" const std::byte zanpo_web_engine_module_end[];

namespace zanpo::app {
namespace {

bool writeAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(wrote));
  }
  return true;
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

// An anonymous file in memory, sealed before it is loaded: nothing can
// change the code between writing and loading it.
MakeWebContent loadWebEngineModule(std::span<const std::byte> module) {
  // Kernels that can refuse running code from memory files by default ask
  // for it to be named; older ones do not know the flag.
  constexpr unsigned kMayRunCode = 0x0010U;  // MFD_EXEC
  int fd = memfd_create("zanpo-web-engine", MFD_CLOEXEC | MFD_ALLOW_SEALING | kMayRunCode);
  if (fd < 0 && errno == EINVAL) fd = memfd_create("zanpo-web-engine", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    qWarning("web views are not available: no memory file (%s)", strerror(errno));
    return nullptr;
  }
  const bool sealed =
      writeAll(fd, module) && fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
  const int writeError = errno;
  void* handle = sealed ? dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  close(fd);
  if (!sealed) {
    qWarning("web views are not available: the memory file cannot be written (%s)", strerror(writeError));
    return nullptr;
  }
  if (!handle) {
    qWarning("web views are not available: %s", dlerror());
    return nullptr;
  }
  auto make = reinterpret_cast<MakeWebContent>(dlsym(handle, kMakeWebContentSymbol));
  if (!make) qWarning("web views are not available: the module has no %s", kMakeWebContentSymbol);
  return make;
}

MakeWebContent webEngineModule() {
  static const MakeWebContent make = loadWebEngineModule(
      {zanpo_web_engine_module_begin, static_cast<std::size_t>(zanpo_web_engine_module_end - zanpo_web_engine_module_begin)});
  return make;
}

}  // namespace zanpo::app
