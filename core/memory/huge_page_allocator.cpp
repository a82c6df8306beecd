#include "core/memory/huge_page_allocator.h"

#include <cstdlib>
#include <sys/mman.h>

namespace zanpo {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

}  // namespace

void* allocateForHugePages(std::size_t bytes) {
  if (bytes < kHugePage / 2) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
  }
  // Whole huge pages, so that every page of the block can be a huge one; the
  // price is up to one huge page more than asked for, resident once the
  // last one is touched.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void freeForHugePages(void* block) noexcept { std::free(block); }

}  // namespace zanpo
