// A DIB and a loaded picture resource of one colour, for tests that judge
// where a picture or a cel was painted by its colour.
#pragma once

#include <platform/memory.h>
#include <qndul50/dib.h>

#include "loader/flburst.h"
#include "model/records.h"

// A 24-bit DIB of `w` by `h` pixels of one colour.
inline bxPackedDib SolidDib(LONG w, LONG h, COLORREF colour) {
  bxPackedDib dib = bxCreateDib(24, w, h);
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  }
  return dib;
}

class SolidPicture {
 public:
  SolidPicture(LONG w, LONG h, COLORREF colour) {
    picture_.head.type = type_code::kPicture;
    bxPackedDib dib = SolidDib(w, h, colour);
    picture_.dib = GlobalHandle(dib);
    GlobalUnlock(picture_.dib);
    picture_.state.flags = media_flag::kLoaded;
  }
  ~SolidPicture() { GlobalFree(picture_.dib); }
  SolidPicture(const SolidPicture&) = delete;
  SolidPicture& operator=(const SolidPicture&) = delete;
  qxMediaResource* get() { return &picture_.head; }

 private:
  qxPicture picture_{};
};
