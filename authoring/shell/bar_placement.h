// Where the main window's seven toolbars were docked when it last closed,
// as the record "MainWindowBars" keeps it: for each bar in mask-bit order
// its side (a CBRS_ALIGN_ bit, 0 for floating), whether it sat at a place
// in a row of its side, and that place in the frame's client coordinates.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstddef>
#include <vector>

struct qndBarPlace {
  DWORD side = 0;       // CBRS_ALIGN_TOP, _BOTTOM, _LEFT or _RIGHT; 0 floating
  BOOL dockedAt = FALSE;
  POINT at{0, 0};
};

constexpr int kQndBarCount = 7;
using qndBarPlaces = std::array<qndBarPlace, kQndBarCount>;

// The record's bytes: a 32-bit size, then four 32-bit values a bar.
std::vector<BYTE> qndWriteBarPlaces(const qndBarPlaces& places);
// FALSE for a record of another size, a side that is not one of the four
// (or 0), a flag other than 0 or 1, or a place beyond screen coordinates;
// `places` is then left as it was.
BOOL qndReadBarPlaces(const BYTE* data, size_t size, qndBarPlaces& places);
