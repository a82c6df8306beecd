#pragma once
// An allocator for buffers of megabytes that are filled right after they are
// allocated, such as the positions of a history's lines.
//
// Fresh memory faults on its first touch, page by page, and a fault costs
// microseconds (more on a virtual machine): the thousands of small pages of
// a few megabytes cost more than the work that fills them. A block of half a
// huge page or more is therefore placed on a huge-page boundary in whole huge
// pages, and the kernel is asked to back it with huge pages, so that it
// faults a few times instead of thousands. Only advice: refused, the memory
// behaves as any other.
#include <cstddef>
#include <new>

namespace zanpo {

void* allocateForHugePages(std::size_t bytes);
void freeForHugePages(void* block) noexcept;

template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocateForHugePages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { freeForHugePages(p); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zanpo
