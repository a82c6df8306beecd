#include "core/memory/huge_page_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>

#include "core/memory/huge_page.h"

namespace zanpo {
namespace {

constexpr std::size_t kReserve = std::size_t(32) << 20;

struct Mapping {
  std::uintptr_t from = 0;
  std::uintptr_t to = 0;
  std::string name;
  bool hugePagesAllowed = false;
};

// The mapping that holds the address, from /proc/self/smaps.
Mapping mappingOf(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  Mapping found;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long long from = 0, to = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
      if (inside) {
        found = {std::uintptr_t(from), std::uintptr_t(to), {}, false};
        std::string skip;
        fields >> skip >> skip >> skip >> skip;
        std::getline(fields >> std::ws, found.name);
      }
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      found.hugePagesAllowed = line.find('1') != std::string::npos;
    }
  }
  return found;
}

bool transparentHugePagesOff() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
  return text.empty() || text.find("[never]") != std::string::npos;
}

// Each check runs in a child process, whose heap is its own to change.
void inChild(void (*check)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        startHeapInHugePages(kReserve);
        check();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

void fail(const char* why) {
  std::fputs(why, stderr);
  std::exit(1);
}

TEST(HugePageHeap, LargeBlocksComeFromTheReserve) {
  inChild([] {
    void* block = std::malloc(std::size_t(1) << 20);
    if (mappingOf(block).name != "[heap]") fail("a 1 MiB block got a mapping of its own");
  });
}

TEST(HugePageHeap, TheReserveStaysAtTheTopAfterFrees) {
  inChild([] {
    void* block = std::malloc(std::size_t(3) << 20);
    std::free(block);
    // Less the stretch below the first huge page boundary.
    if (mallinfo2().keepcost < kReserve - kHugePageSize) fail("the heap gave its reserve back");
  });
}

TEST(HugePageHeap, ObjectsCutFromTheTopLieInMemoryOpenToHugePages) {
  if (transparentHugePagesOff()) GTEST_SKIP() << "transparent huge pages are off on this machine";
  inChild([] {
    // Too large for any block the test program freed before: cut from the top.
    if (!mappingOf(std::malloc(std::size_t(512) << 10)).hugePagesAllowed)
      fail("the first block cut from the top lies below the stretch open to huge pages");
    // Once the freed small blocks are used up, small objects come from the top too.
    void* last = nullptr;
    for (int k = 0; k < 50000; ++k) last = std::malloc(96);
    const Mapping mapping = mappingOf(last);
    if (mapping.name != "[heap]") fail("small objects left the heap");
    if (!mapping.hugePagesAllowed) fail("small objects lie outside the stretch open to huge pages");
  });
}

}  // namespace
}  // namespace zanpo
