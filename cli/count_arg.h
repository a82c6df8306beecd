#pragma once
// A count given on the command line, such as --last N: decimal digits only,
// above 0.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zanpo::cli {

inline std::optional<std::size_t> positiveCount(std::string_view text) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n == 0) return std::nullopt;
  return n;
}

}  // namespace zanpo::cli
