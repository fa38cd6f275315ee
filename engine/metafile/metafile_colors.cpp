// The colours a picture's metafile paints with, added to a colour-reduction
// histogram: every bitmap's pixels, and the current pen's and brush's colour
// at each drawing record. The records play into an 8 x 8 memory bitmap so
// that the pen and brush in force are those of the DC.
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/colorreduce.h>
#include <qndul50/dib.h>

#include <algorithm>
#include <cstdint>

#include "metafile/metafile.h"
#include "metafile/metafile_strips.h"

namespace {

constexpr int kCollectSide = 8;

struct CollectState {
  bxColorReduce* context;
};

void AddColour(bxColorReduce* context, HDC dc, COLORREF colour) {
  if ((colour >> 24) == 1) {
    PALETTEENTRY entry{};
    const auto palette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
    if (palette == 0 || GetPaletteEntries(palette, colour & 0xFFFF, 1, &entry) != 1) return;
    colour = RGB(entry.peRed, entry.peGreen, entry.peBlue);
  }
  const LONG* t = context->channelTables;
  const LONG offset = t[GetRValue(colour)] + t[256 + GetGValue(colour)] + t[512 + GetBValue(colour)];
  WORD& cell = *reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(context->counters) + offset);
  cell = static_cast<WORD>(std::min(0xFFFF, cell + 1));
}

// A null pen or hollow brush paints nothing and adds no colour.
void AddPenAndBrush(bxColorReduce* context, HDC dc) {
  LOGPEN pen{};
  if (GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) == sizeof pen && pen.lopnStyle != PS_NULL)
    AddColour(context, dc, pen.lopnColor);
  LOGBRUSH brush{};
  if (GetObjectA(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush) == sizeof brush && brush.lbStyle != BS_NULL)
    AddColour(context, dc, brush.lbColor);
}

// An RLE strip expands to at most 255 pixels per two data bytes (deltas
// aside); one declaring more rows than that is not expanded, so that a
// damaged record cannot ask for memory out of proportion to its size.
bool ExpandableStrip(const emf_strips::StripView& strip) {
  const BITMAPINFOHEADER& h = *strip.header;
  if (h.biCompression == BI_RGB) return true;
  return int64_t{h.biWidth} * h.biHeight <= int64_t{strip.bitsSize} * 128 + h.biWidth;
}

int CALLBACK CollectRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data) {
  bxColorReduce* context = reinterpret_cast<const CollectState*>(data)->context;
  emf_strips::StripView strip;
  if (emf_strips::FindStrip(record, &strip)) {
    if (emf_strips::UsableStrip(strip) && ExpandableStrip(strip)) {
      if (bxPackedDib plain = emf_strips::PlainStrip(strip)) {
        bxAddColorReduceDib(context, plain);
        bxFreeDibBlock(plain);
      }
    }
    return 1;
  }
  PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
  if (emfRecordClass(record->iType) == emf_class::kDrawing) AddPenAndBrush(context, dc);
  return 1;
}

}  // namespace

extern "C" void emfCollectColors(const qxPicture* picture, bxColorReduce* context) {
  if (picture == nullptr || picture->metafile == 0 || context == nullptr) return;
  HDC screen = GetDC(0);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kCollectSide, kCollectSide);
  ReleaseDC(0, screen);
  if (dc == 0 || bitmap == 0) {
    if (bitmap != 0) DeleteObject(bitmap);
    if (dc != 0) DeleteDC(dc);
    return;
  }
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT area{0, 0, kCollectSide, kCollectSide};
  CollectState state{context};
  EnumEnhMetaFile(dc, picture->metafile, CollectRecord, &state, &area);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
