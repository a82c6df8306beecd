#pragma once
// Finding names in UTF-8 text. A name is whole UTF-8 characters, and in
// UTF-8 a byte-exact match can only begin where a character begins, so plain
// byte search never splits a character. Every scan starts at the beginning
// and resumes right after each occurrence it takes.
#include <string>
#include <string_view>

namespace zanpo::stats {

// Every occurrence of the name deleted.
std::string removeName(std::string_view text, std::string_view name);
// Every occurrence of the name replaced; the replacement is not rescanned.
std::string substituteName(std::string_view text, std::string_view name, std::string_view replacement);
// Non-overlapping occurrences of the token: "1111" holds "11" twice.
int countToken(std::string_view text, std::string_view token);

}  // namespace zanpo::stats
