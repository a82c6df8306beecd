#include "app/web_engine/library_file.h"

#include <elf.h>

#include <QFile>
#include <cstring>

namespace zanpo::app {

// Only 64-bit files are looked at; the loader itself refuses others.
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

}  // namespace zanpo::app
