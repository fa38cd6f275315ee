// The effects behind bxApplyDibEffect, one function per family. Each writes
// only the area of the target and leaves parameters it cannot use (kinds
// beyond the tables, divisors of zero) with the target as copied.
#pragma once

#include "effects/pixels.h"

namespace qnd::effects {

// Per-call parameters as the entry point received them.
struct Params {
  LONG kind;
  LONG_PTR a;
  LONG b;
  LONG c;
};

void ConvolveTable(const Source& source, const Target& target, const Area& area, LONG kind);
void Emboss(const Source& source, const Target& target, const Area& area, LONG size, LONG direction, LONG bias);
void BoxBlur(const Source& source, const Target& target, const Area& area);

void Colorize(const Source& source, const Target& target, const Area& area, COLORREF first, COLORREF second);
void Invert(const Source& source, const Target& target, const Area& area);
void Solarize(const Source& source, const Target& target, const Area& area);
void ToneCurve(const Source& source, const Target& target, const Area& area, const Params& params);

void MinMaxFilter(const Source& source, const Target& target, const Area& area, LONG size, bool maximum);
void MedianFilter(const Source& source, const Target& target, const Area& area, LONG size);
void ModeFilter(const Source& source, const Target& target, const Area& area, LONG reach);

void Distort(const Source& source, const Target& target, const Area& area, const Params& params);
void Bevel(const Source& source, const Target& target, const Area& area, LONG size, LONG light, LONG direction);

void PatternOverlay(const Source& source, const Target& target, const Area& area, const Params& params);

}  // namespace qnd::effects
