// Hand-made chart document streams, and the same stream as a writer of the
// other byte order would give it (every 16-, 32- and 64-bit value reversed,
// strings and bytes as they are).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace chart_stream_bytes {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes Le16(uint32_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

inline Bytes Mark(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

inline Bytes Field(uint16_t id, const Bytes& payload) {
  Bytes out = Le16(id);
  Append(out, Le16(static_cast<uint32_t>(payload.size())));
  Append(out, payload);
  return out;
}

inline Bytes End() { return {0xFF, 0xFF, 0xFF, 0xFF}; }

inline Bytes Nested(uint16_t id, std::initializer_list<Bytes> fields) {
  Bytes payload;
  for (const Bytes& f : fields) Append(payload, f);
  Append(payload, End());
  return Field(id, payload);
}

enum class Record { Chart, Axis, Format, Table, Panel, Series, Font };

// How a field's payload is laid out: a nested record, a run of values of a
// unit size, or bytes (unit 1).
struct Layout {
  bool nested = false;
  Record record = Record::Chart;
  size_t unit = 0;  // 0: the whole payload is one value
};

inline Layout LayoutOf(Record r, uint16_t id) {
  const auto nest = [](Record inner) { return Layout{true, inner, 0}; };
  switch (r) {
    case Record::Chart:
      if (id >= 60 && id <= 63) return nest(Record::Axis);
      if (id == 68) return nest(Record::Panel);
      if (id == 69) return nest(Record::Table);
      if (id == 72) return nest(Record::Series);
      if (id >= 77 && id <= 80) return nest(Record::Font);
      if (id == 5 || id == 58 || (id >= 82 && id <= 85)) return {false, r, 4};
      if (id == 6) return {false, r, 2};
      if ((id >= 64 && id <= 66) || id == 86) return {false, r, 1};
      return {};
    case Record::Axis:
      if (id == 23) return nest(Record::Format);
      if (id == 29 || id == 30) return nest(Record::Font);
      if (id == 24) return {false, r, 1};
      return {};
    case Record::Format:
      if (id >= 13 && id <= 15) return {false, r, 1};
      return {};
    case Record::Table:
      if (id == 1) return nest(Record::Format);
      if (id >= 10 && id <= 12) return nest(Record::Font);
      if (id == 8 || id == 9) return {false, r, 4};
      return {};
    case Record::Font:
      if (id == 3) return {false, r, 1};
      return {};
    default: return {};
  }
}

inline void ReverseSpan(Bytes& b, size_t at, size_t n) { std::reverse(b.begin() + at, b.begin() + at + n); }

// Reverses a field stream in place from `at`; answers the offset after its end mark.
inline size_t ReverseFields(Bytes& b, size_t at, Record r) {
  while (at + 4 <= b.size()) {
    const uint16_t id = static_cast<uint16_t>(b[at] | b[at + 1] << 8);
    const uint16_t length = static_cast<uint16_t>(b[at + 2] | b[at + 3] << 8);
    ReverseSpan(b, at, 2);
    ReverseSpan(b, at + 2, 2);
    at += 4;
    if (id == 0xFFFF && length == 0xFFFF) break;
    const Layout layout = LayoutOf(r, id);
    if (layout.nested) {
      ReverseFields(b, at, layout.record);
    } else if (layout.unit == 0) {
      ReverseSpan(b, at, length);
    } else {
      for (size_t k = 0; k + layout.unit <= length; k += layout.unit) ReverseSpan(b, at + k, layout.unit);
    }
    at += length;
  }
  return at;
}

// A stream of charts without datasheets, as the other byte order writes it.
inline Bytes Reversed(Bytes b) {
  size_t at = 0;
  ReverseSpan(b, at, 4);
  at += 4;
  while (at + 4 <= b.size()) {
    const uint32_t mark = static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    ReverseSpan(b, at, 4);
    at += 4;
    if (mark == 0x88008800) break;
    at = ReverseFields(b, at, Record::Chart);
    ReverseSpan(b, at, 4);
    at += 4;
  }
  return b;
}

}  // namespace chart_stream_bytes
