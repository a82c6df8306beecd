#include "core/memory/huge_page_heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/memory/huge_page.h"

namespace zanpo {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
namespace {

constexpr int kLibraryMmapThreshold = 128 * 1024;
// Large enough that its free joins it to the top again rather than leaving it
// in a cache of small blocks.
constexpr std::size_t kLeastProbe = 256 * 1024;

// Grows the heap's top by the reserve and advises the new stretch for huge
// pages. Every block cut here must come from the top, whatever its size.
void growTopInHugePages() {
  // A block larger than what is left at the top makes the heap grow now; the
  // stretch above it is untouched, so the advice can still give it huge pages.
  void* probe = std::malloc(std::max(mallinfo2().keepcost + 64, kLeastProbe));
  if (probe == nullptr) return;
  const auto top = reinterpret_cast<std::uintptr_t>(probe);
  const auto from = (top + kHugePageSize - 1) & ~(kHugePageSize - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePageSize - 1);
  std::free(probe);
  if (to <= from) return;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  // The stretch below the first boundary is taken by a block that is never
  // touched nor freed, so that the objects that follow start in huge pages.
  // Cut where the probe was, its end (the next block's header included) is
  // the boundary; cut from a free block elsewhere, it would only waste room.
  if (from == top) return;
  void* gap = std::malloc(from - top + sizeof(std::size_t));
  if (gap != probe) std::free(gap);
}

}  // namespace
#endif

void startHeapInHugePages(std::size_t reserve) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // The heap grows by the reserve at once and keeps it through frees.
  mallopt(M_TOP_PAD, int(reserve));
  mallopt(M_TRIM_THRESHOLD, int(reserve * 2));
  mallopt(M_MMAP_THRESHOLD, int(reserve));
  growTopInHugePages();
  mallopt(M_MMAP_THRESHOLD, kLibraryMmapThreshold);
#else
  (void)reserve;
#endif
}

}  // namespace zanpo
