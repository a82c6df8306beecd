#pragma once
// A CSV reader of the tests' own, after RFC 4180, to read back what the
// program writes: quoted fields may hold commas, doubled quotes and line
// breaks; rows end in CR LF.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::test {

// The rows, or nothing when the last row does not end in CR LF.
inline std::optional<std::vector<std::vector<std::string>>> readCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  if (!rows.back().empty() || !field.empty()) return std::nullopt;
  rows.pop_back();
  return rows;
}

}  // namespace zanpo::test
