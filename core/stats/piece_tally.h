#pragma once
// The base text taken apart into the pieces that the families count.
//
// Every name and Number is made of "name characters" (digits and the
// characters of the names), and a character that is no name character, even
// after conversion, can never be part of a match. Deleting a name or putting
// Numbers (bordered by spaces) in its place never moves text across such a
// character either. So the base text falls apart at those characters into
// pieces that every family counts on their own, and the counts of the whole
// text are the sums over its pieces. Pasted tips repeat the same few pieces
// ("06", "红双", "马") over and over, so each distinct piece is counted once
// and weighted by how often it occurs.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zanpo::stats {

// How often each distinct piece occurs.
class PieceTally {
 public:
  PieceTally();

  // Adds the pieces of some parts of a text, read as one text: views into
  // it, in order, apart, where what lies between two of them begins and ends
  // with a bracket. `nameBytes` marks the bytes of the text's name characters
  // (see TextMarks).
  void addPieces(std::string_view text, std::vector<std::uint64_t> nameBytes,
                 std::span<const std::string_view> parts);

  template <typename Visit>
  void forEach(Visit visit) const {
    for (const auto& slot : slots_) {
      if (slot.times == 0) continue;
      char bytes[sizeof(std::uint64_t)];
      std::memcpy(bytes, &slot.key, sizeof bytes);
      std::size_t size = sizeof bytes;
      while (bytes[size - 1] == 0) --size;
      visit(std::string_view(bytes, size), slot.times);
    }
    for (const auto& [piece, times] : longPieces_) {
      if (times != 0) visit(std::string_view(piece), times);
    }
  }

 private:
  // Almost every piece is at most eight bytes ("06", "马", "红单", "3余0");
  // those are kept as one packed word in an open-addressing table.
  struct Slot {
    std::uint64_t key = 0;
    int times = 0;
  };

  void addRuns(std::string_view text, std::span<const std::uint64_t> nameBytes);
  void add(std::string_view piece, int weight);
  void addKey(std::uint64_t key, int weight);
  std::size_t slotOf(std::uint64_t key) const;
  void grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::unordered_map<std::string, int> longPieces_;
};

}  // namespace zanpo::stats
