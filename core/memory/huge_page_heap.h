#pragma once
// The start of the program's small-object heap in huge pages.
//
// Building the window makes megabytes of small objects, and each 4 KiB page
// of fresh heap costs a fault on its first touch: on a virtual machine some
// thousands of them take longer than the building itself. Called first thing
// in main, this lets the heap grow once by `reserve` bytes and asks the
// kernel to back that stretch with huge pages, so that it faults a few times
// instead of thousands; up to one huge page of address space below the
// stretch is given up, never touched, so that the next objects start in it.
// While the stretch lasts, blocks that would otherwise get a mapping of their
// own come from it too. Only advice: where the kernel or the C library cannot
// take it, the heap behaves as before.
#include <cstddef>

namespace zanpo {

void startHeapInHugePages(std::size_t reserve);

}  // namespace zanpo
