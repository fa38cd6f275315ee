// The checkerboard brush, bitmap resources as packed DIBs and the arrow
// glyph of drop-down buttons.
#include <qndul50/drawutils.h>

#include <platform/afx/module_state.h>
#include <platform/user/metrics.h>

#include <array>
#include <cstring>

BOOL bxCreateCheckerBrush(CBrush* brush) {
  if (!brush) return FALSE;
  // Monochrome rows are word-aligned: one pattern byte and one of padding.
  std::array<BYTE, 16> rows{};
  for (size_t row = 0; row < 8; ++row) rows[row * 2] = row % 2 ? 0x55 : 0xAA;
  CBitmap pattern;
  if (!pattern.CreateBitmap(8, 8, 1, 1, rows.data())) return FALSE;
  return brush->CreatePatternBrush(&pattern);
}

extern "C" HGLOBAL bxLoadDibResource(LPCSTR resourceName) {
  if (!resourceName) return 0;
  const HINSTANCE module = AfxFindResourceHandle(resourceName, RT_BITMAP);
  const HRSRC resource = FindResourceA(module, resourceName, RT_BITMAP);
  if (!resource) return 0;
  const DWORD size = SizeofResource(module, resource);
  const void* bytes = LockResource(LoadResource(module, resource));
  if (!size || !bytes) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return 0;
  void* copy = GlobalLock(block);
  if (!copy) {
    GlobalFree(block);
    return 0;
  }
  std::memcpy(copy, bytes, size);
  GlobalUnlock(block);
  return block;
}

namespace {

// The span [first, last) of the triangle's base: it starts one pixel in and
// has an odd length, shortened at both ends until the triangle's depth,
// (length + 1) / 2, fits in `room`. Returns the depth.
int FitBase(int start, int end, int room, int& first, int& last) {
  first = start + 1;
  last = (end - first) % 2 == 0 ? end - 1 : end - 2;
  int depth = (last - first + 1) / 2;
  while (depth > room && depth > 0) {
    ++first;
    --last;
    depth = (last - first + 1) / 2;
  }
  return depth;
}

}  // namespace

extern "C" BOOL bxDrawArrow(HDC dc, const RECT* rect, int direction, COLORREF color) {
  if (!dc || !rect || direction < BXARROW_UP || direction > BXARROW_RIGHT) return FALSE;
  if (color == 0xFFFFFFFFu) color = GetSysColor(COLOR_BTNTEXT);
  const HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return FALSE;
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const bool vertical = direction == BXARROW_UP || direction == BXARROW_DOWN;
  int first = 0;
  int last = 0;
  const int depth = vertical ? FitBase(rect->left, rect->right, rect->bottom - rect->top, first, last)
                             : FitBase(rect->top, rect->bottom, rect->right - rect->left, first, last);
  // Line k of the triangle is k pixels shorter at each end than the base;
  // up and left put the base at the far side.
  const bool baseFirst = direction == BXARROW_DOWN || direction == BXARROW_RIGHT;
  for (int k = 0; k < depth; ++k) {
    const int line = baseFirst ? k : depth - 1 - k;
    const int from = first + k;
    const int length = last - first - 2 * k;
    if (vertical) {
      PatBlt(dc, from, rect->top + line, length, 1, PATCOPY);
    } else {
      PatBlt(dc, rect->left + line, from, 1, length, PATCOPY);
    }
  }
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  return TRUE;
}
