#pragma once
// What can be told of a library file before the system's loader maps it:
// one small interface, one implementation file per system
// (library_file_posix.cpp, for ELF files).
class QFile;

namespace zanpo::app {

// The dynamic loader maps a file that was cut short (an interrupted copy, a
// full disk) without a word, and the program dies later on touching the part
// that is not there. A whole file holds every byte that its headers place in
// it. `file` is open for reading.
bool isCutShort(QFile& file);

}  // namespace zanpo::app
