// A test's time zone pinned for as long as it runs, the one before given back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace qndtest {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* tz = std::getenv("TZ");
    had_ = tz != nullptr;
    saved_ = tz ? tz : "";
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool had_ = false;
  std::string saved_;
};

}  // namespace qndtest
