// Feeds arbitrary text to the rational and scene-time parsers; whatever one
// accepts must format and parse back to the same value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "animation/frame_rate.h"
#include "animation/rational.h"
#include "animation/time_values.h"

namespace {

// Uses abort rather than assert, so a failed check still stops the run in builds with NDEBUG.
void Check(bool ok) {
  if (!ok) std::abort();
}

// Compares the stored fields, not the value: 1/2 and 2/4 count as different, so a round trip must
// keep the exact form.
bool Same(const Rational& a, const Rational& b) { return a.numerator == b.numerator && a.denominator == b.denominator; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the frame rate, the rest is the text.
  SetFrameRateOverride(static_cast<std::int16_t>(1 + data[0] % 60));
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* begin = text.c_str();
  const char* end = begin;

  Rational r{0, 1};
  if (RationalParse(begin, &r, &end) == 0) {
    Check(end >= begin && end <= begin + text.size());
    char buffer[kRationalTextMax + 1];
    char* stop = nullptr;
    RationalFormat(r, buffer, &stop);
    // The buffer has one byte beyond kRationalTextMax for the terminator, and stop must point at
    // that terminator.
    Check(std::strlen(buffer) <= static_cast<std::size_t>(kRationalTextMax) && *stop == '\0');
    Rational back{0, 1};
    Check(RationalParse(buffer, &back, nullptr) == 0 && Same(back, r));
  }
  TimeDuration d{0, 1};
  if (DurationParse(begin, &d, &end) == 0) {
    Check(end <= begin + text.size());
    char buffer[kDurationTextSize];
    DurationFormat(d, buffer, nullptr);
    TimeDuration back{0, 1};
    Check(DurationParse(buffer, &back, nullptr) == 0 && Same(back, d));
  }
  TimePoint t{0, 1};
  if (TimeParse(begin, &t, &end) == 0) {
    Check(end <= begin + text.size());
    char buffer[kTimeTextSize];
    TimeFormat(t, buffer, nullptr);
    TimePoint back{0, 1};
    Check(TimeParse(buffer, &back, nullptr) == 0 && Same(back, t));
  }
  TimeSpan span{};
  if (SpanParse(begin, &span, &end) == 0) {
    Check(end <= begin + text.size());
    char buffer[kSpanTextSize];
    // A parsed span may still be refused by the formatter, but only if it is empty. The memcmp
    // takes in every byte of the struct, which is why both spans start out value-initialised.
    if (SpanFormat(&span, buffer, nullptr) == 0) {
      TimeSpan back{};
      Check(SpanParse(buffer, &back, nullptr) == 0 && std::memcmp(&back, &span, sizeof span) == 0);
    } else {
      Check(IntervalIsEmpty(&span) != 0);
    }
  }
  // The override is state shared between runs. Both exits that follow the setting of it pass here,
  // so one input's rate does not carry over to the next.
  SetFrameRateOverride(0);
  return 0;
}
