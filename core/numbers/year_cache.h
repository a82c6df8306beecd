#pragma once
// What the tables of one lottery year give, built on first use and kept for
// the life of the program; safe from any thread.
#include <map>
#include <memory>
#include <mutex>

namespace zanpo {

template <typename T>
class YearCache {
 public:
  // build(year) returns the value as a std::unique_ptr<const T>.
  template <typename Build>
  const T& get(int year, Build build) {
    const std::lock_guard lock(mutex_);
    auto& value = byYear_[year];
    if (!value) value = build(year);
    return *value;
  }

 private:
  std::mutex mutex_;
  std::map<int, std::unique_ptr<const T>> byYear_;
};

}  // namespace zanpo
