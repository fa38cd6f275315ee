// The pen and brush state of a primitive, and the per-device brush cache it draws from.
#pragma once

#include "model/records.h"

constexpr LONG kPenStateMark = 12345;
constexpr DWORD kWantBrush = 0x01;
constexpr DWORD kSelectBrush = 0x02;
constexpr DWORD kWantPen = 0x04;
constexpr DWORD kSelectPen = 0x08;
constexpr DWORD kOwnsPen = 0x10;
constexpr DWORD kInvertBlock = 0x20;
constexpr int kBrushCacheSlots = 16;

// Kept on the caller's stack between gfxSetPenState and gfxEndPenState.
struct gfxPenState {
  LONG mark;
  HDC dc;
  DWORD flags;
  BOOL solid;
  COLORREF colour;
  BOOL paletteDevice;
  HBRUSH brush;
  HGDIOBJ previousBrush;
  HPEN pen;
  HGDIOBJ previousPen;
  int previousRop;
  int rop;
};

struct gfxBrushSlot {
  BYTE mode;
  qxColor line;
  qxColor fill;
  HBRUSH brush;
};

// Returns the raster operation in force before; a 0 DC or state only flushes the cache.
int gfxSetPenState(HDC dc, BYTE mode, gfxPenState* state, DWORD flags);
void gfxEndPenState(gfxPenState* state);
// A new brush for a mode byte and the two colours; none when it cannot be built.
HBRUSH gfxBrushForMode(HDC dc, const qxColor& a, const qxColor& b, BYTE mode);
const gfxBrushSlot& gfxBrushCacheSlot(int slot);
LONG gfxBrushCacheGeneration();
