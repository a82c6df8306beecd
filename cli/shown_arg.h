#pragma once
// An argument echoed in an error message. Errors are one line on standard
// error, so a line break or other control character typed into an argument
// must not split the message.
#include <string>
#include <string_view>

namespace zanpo::cli {

inline std::string shownArg(std::string_view arg) {
  std::string out(arg);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace zanpo::cli
