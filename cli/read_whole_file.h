#pragma once
// The record commands take the file's path; its bytes are read whole.
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace zanpo::cli {

// nullopt after telling err that the file cannot be read.
inline std::optional<std::string> readWholeFile(const std::string& path, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "cannot read " << path << "\n";
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zanpo::cli
