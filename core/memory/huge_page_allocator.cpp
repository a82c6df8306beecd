#include "core/memory/huge_page_allocator.h"

#include <cstdlib>
#include <sys/mman.h>

#include "core/memory/huge_page.h"

namespace zanpo {

void* allocateForHugePages(std::size_t bytes) {
  if (bytes < kHugePageSize / 2) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
  }
  // Whole huge pages, so that every page of the block can be a huge one; the
  // price is up to one huge page more than asked for, resident once the
  // last one is touched.
  const std::size_t rounded = (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  void* block = std::aligned_alloc(kHugePageSize, rounded);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void freeForHugePages(void* block) noexcept { std::free(block); }

}  // namespace zanpo
