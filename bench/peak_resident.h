#pragma once
// The process's resident memory and its high-water mark, which a benchmark
// starts afresh before the work it measures: the mark sees the short-lived
// buffers of that work, on whichever thread they live, that a look before
// and after would miss.
#include <unistd.h>

#include <fstream>
#include <string>

namespace zanpo::bench {

inline double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Writing 5 to clear_refs starts the high-water mark afresh from the
// resident set of the moment.
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word != "VmHWM:") continue;
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

}  // namespace zanpo::bench
