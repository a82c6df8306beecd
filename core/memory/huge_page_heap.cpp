#include "core/memory/huge_page_heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zanpo {

void startHeapInHugePages(std::size_t reserve) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
  constexpr int kLibraryMmapThreshold = 128 * 1024;
  // The heap grows by the reserve at once and keeps it through frees.
  mallopt(M_TOP_PAD, int(reserve));
  mallopt(M_TRIM_THRESHOLD, int(reserve * 2));
  // A block larger than what is left at the top makes the heap grow now; the
  // stretch above it is untouched, so the advice can still give it huge
  // pages. The block must come from the heap whatever its size.
  mallopt(M_MMAP_THRESHOLD, int(reserve));
  void* probe = std::malloc(mallinfo2().keepcost + 64);
  mallopt(M_MMAP_THRESHOLD, kLibraryMmapThreshold);
  if (probe == nullptr) return;
  const auto from = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  std::free(probe);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)reserve;
#endif
}

}  // namespace zanpo
