/*
 * Turns the bar places into a fixed-size byte record, low byte first, and back. The writer puts
 * the record's own size in front of the bars; the reader checks that size twice, against the
 * buffer's length and against the stored value, before it looks at a bar. Both walk the bars in
 * array order with the same four fields, so a change to one side's layout must be made in the
 * other too.
 */
#include "shell/bar_placement.h"

#include <platform/afx/control_bars.h>

namespace {

// 4 bytes for the size and 16 for each bar: 4 + 7 * 16 = 116.
constexpr size_t kRecordSize = 4 + kQndBarCount * 16;
constexpr LONG kCoordinateLimit = 32767;

void Put(std::vector<BYTE>& out, LONG value) {
  const auto bits = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(bits >> (8 * i)));
}

LONG Get(const BYTE* data, size_t at) {
  DWORD bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<DWORD>(data[at + i]) << (8 * i);
  return static_cast<LONG>(bits);
}

bool ValidSide(DWORD side) {
  return side == 0 || side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM || side == CBRS_ALIGN_LEFT ||
         side == CBRS_ALIGN_RIGHT;
}

}  // namespace

std::vector<BYTE> qndWriteBarPlaces(const qndBarPlaces& places) {
  std::vector<BYTE> out;
  out.reserve(kRecordSize);
  Put(out, static_cast<LONG>(kRecordSize));
  for (const qndBarPlace& place : places) {
    Put(out, static_cast<LONG>(place.side));
    Put(out, place.dockedAt ? 1 : 0);
    Put(out, place.at.x);
    Put(out, place.at.y);
  }
  return out;
}

BOOL qndReadBarPlaces(const BYTE* data, size_t size, qndBarPlaces& places) {
  if (data == nullptr || size != kRecordSize || Get(data, 0) != static_cast<LONG>(kRecordSize)) return FALSE;
  // Filled aside, so that a bad value in a later bar cannot leave the caller's places half
  // replaced.
  qndBarPlaces read;
  for (int i = 0; i < kQndBarCount; ++i) {
    const size_t at = 4 + static_cast<size_t>(i) * 16;
    qndBarPlace& place = read[static_cast<size_t>(i)];
    place.side = static_cast<DWORD>(Get(data, at));
    const LONG flag = Get(data, at + 4);
    place.at = POINT{Get(data, at + 8), Get(data, at + 12)};
    if (!ValidSide(place.side) || (flag != 0 && flag != 1)) return FALSE;
    if (place.at.x < -kCoordinateLimit || place.at.x > kCoordinateLimit || place.at.y < -kCoordinateLimit ||
        place.at.y > kCoordinateLimit)
      return FALSE;
    place.dockedAt = flag;
  }
  places = read;
  return TRUE;
}
