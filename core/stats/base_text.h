#pragma once
// The text that one run of the counter starts from.
#include <string>
#include <string_view>

namespace zanpo::stats {

// The input with two CR LF appended, without bracketed content when asked.
// Bytes of the input that are not well-formed UTF-8 stand as U+FFFD.
std::string formBaseText(std::string_view input, bool removeBrackets);

}  // namespace zanpo::stats
