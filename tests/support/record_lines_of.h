#pragma once
// Record lines written in a test as UTF-8 texts, in the file's own encoding
// (GB18030), and the file that holds them.
#include <initializer_list>
#include <string>

#include "core/records/record_file.h"
#include "core/text/gb18030.h"

namespace zanpo::test {

inline RecordLines recordLinesOf(std::initializer_list<const char*> utf8Lines) {
  RecordLines lines;
  for (const char* line : utf8Lines) lines.push_back(*utf8ToGb18030(line));
  return lines;
}

// The lines joined with CR LF and enciphered: a record file.
inline std::string recordFileOf(std::initializer_list<const char*> utf8Lines) {
  std::string text;
  for (std::string_view line : recordLinesOf(utf8Lines)) text.append(line).append("\r\n");
  return recordCipher(std::move(text));
}

}  // namespace zanpo::test
