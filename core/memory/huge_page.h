#pragma once
// The size of the transparent huge pages that the memory helpers ask the
// kernel for: a page table's reach on x86-64 and on 64-bit ARM with 4 KiB
// pages.
#include <cstddef>

namespace zanpo {

inline constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

}  // namespace zanpo
