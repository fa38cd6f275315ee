// Playing a picture's metafile with the picture's colour substitutions: text
// and background colours, pens and solid or hatched brushes whose colour the
// picture's colour table replaces are played with the new colour.
#include <platform/gdi.h>

#include <cstring>
#include <vector>

#include "metafile/metafile.h"

namespace {

// Where each record kind keeps the colour it makes or sets.
LONG ColorOffset(const ENHMETARECORD* record) {
  switch (record->iType) {
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR: return 8;
    case EMR_CREATEPEN: return 24;
    case EMR_EXTCREATEPEN: return 40;
    case EMR_CREATEBRUSHINDIRECT: {
      // Solid and hatched brushes; a hollow brush has no colour to replace.
      DWORD style = 0;
      std::memcpy(&style, reinterpret_cast<const BYTE*>(record) + 12, 4);
      return style == BS_SOLID || style == BS_HATCHED ? 16 : -1;
    }
    default: return -1;
  }
}

struct PlayState {
  const qxPicture* picture;
};

bool SameRGB(COLORREF a, const qxColor& b) { return (a & 0xFFFFFF) == RGB(b.red, b.green, b.blue); }

// The first entry of the picture's table that replaces the colour (entries
// with a brush pattern apply to patterned brushes only).
bool Substitute(const qxPicture* picture, COLORREF* color) {
  const auto* entries = static_cast<const qxColorEntry*>(picture->colorEntries);
  if (entries == nullptr || (*color & 0xFF000000u) != 0) return false;
  for (WORD i = 0; i < picture->colorCount; ++i) {
    const qxColorEntry& e = entries[i];
    if (e.firstSet || !SameRGB(*color, e.firstColor)) continue;
    *color = RGB(e.replacement.red, e.replacement.green, e.replacement.blue);
    return true;
  }
  return false;
}

int CALLBACK PlayRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data) {
  const auto& state = *reinterpret_cast<const PlayState*>(data);
  const LONG offset = ColorOffset(record);
  if (offset >= 0 && record->nSize >= static_cast<DWORD>(offset) + 4) {
    COLORREF color = 0;
    std::memcpy(&color, reinterpret_cast<const BYTE*>(record) + offset, 4);
    if (Substitute(state.picture, &color)) {
      std::vector<BYTE> copy(reinterpret_cast<const BYTE*>(record), reinterpret_cast<const BYTE*>(record) + record->nSize);
      std::memcpy(copy.data() + offset, &color, 4);
      PlayEnhMetaFileRecord(dc, table, reinterpret_cast<const ENHMETARECORD*>(copy.data()), static_cast<UINT>(handles));
      return 1;
    }
  }
  PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
  return 1;
}

}  // namespace

extern "C" void emfPlayPicture(HDC dc, const RECT* rect, const qxPicture* picture) {
  if (dc == 0 || rect == nullptr || picture == nullptr || picture->metafile == 0) return;
  if (GetObjectType(dc) != OBJ_ENHMETADC && !RectVisible(dc, rect)) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  COLORREF black = RGB(0, 0, 0);
  COLORREF white = RGB(255, 255, 255);
  Substitute(picture, &black);
  Substitute(picture, &white);
  SetTextColor(dc, black);
  SetBkColor(dc, white);
  PlayState state{picture};
  EnumEnhMetaFile(dc, picture->metafile, PlayRecord, &state, rect);
  RestoreDC(dc, saved);
}
