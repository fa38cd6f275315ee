// Chart texts drawn on a device context: alignment flags, a font scaled with
// the chart's mapping, and angled texts turned about their box's centre.
#include "chart/cht_text_draw.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart/cht_element_styles.h"
#include "chart/cht_model.h"
#include "chart/cht_ops.h"

namespace {

// Maps a text's box to device pixels, sets colour, background mode and font on the device context,
// draws, and puts the old state back. SelectedFont keeps the font selected for the length of a
// scope. Its height comes from the same mapping as the box, so that mapping has to be set before
// the call. Texts with an angle go out through TextOutA, level ones through DrawTextA.
constexpr LONG kPointInUnits = 65536 / 72;  // one point in the chart's 16.16 inches

// A point size in device pixels: the smaller of the two scales of the mapping.
LONG FontHeight(LONG size) {
  if (size <= 0) return -std::abs(size);
  const POINT in[2] = {{0, 0}, {size * kPointInUnits, size * kPointInUnits}};
  POINT out[2];
  if (chtMapPoints(nullptr, in, out, 2) != 0) return -size;
  // A negative height asks GDI for the character height rather than the cell height, and the floor
  // of 1 matters because 0 would select a default height.
  return -std::max<LONG>(1, std::min(std::abs(out[1].x - out[0].x), std::abs(out[1].y - out[0].y)));
}

class SelectedFont {
 public:
  SelectedFont(HDC dc, const chtTextAttrs& attrs, LONG angle) : dc_(dc) {
    LOGFONTA f{};
    f.lfHeight = FontHeight(attrs.size);
    f.lfWeight = (attrs.style & 4) != 0 ? 700 : 400;
    f.lfItalic = (attrs.style & 2) != 0;
    f.lfUnderline = (attrs.style & 1) != 0;
    f.lfEscapement = f.lfOrientation = angle;
    f.lfCharSet = ANSI_CHARSET;
    lstrcpynA(f.lfFaceName, attrs.face, sizeof f.lfFaceName);
    font_ = CreateFontIndirectA(&f);
    // If no font could be made, the text is drawn with the font already selected.
    if (font_ != 0) old_ = SelectObject(dc, font_);
  }
  ~SelectedFont() {
    if (font_ == 0) return;
    // The old font goes back first, since a font must not be deleted while it is selected.
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace

extern "C" LONG chtDrawChartText(chtDocument*, HDC dc, chtPrimitive* p) {
  if (p == nullptr || dc == 0 || p->textAttrs == nullptr) return 2;
  const char* text = p->text != nullptr ? p->text : "";
  const auto& attrs = *static_cast<const chtTextAttrs*>(p->textAttrs);
  const POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2];
  if (const LONG status = chtMapPoints(nullptr, corners, mapped, 2)) return status;
  // The mapping may flip an axis, so the corners are sorted again.
  RECT box{std::min(mapped[0].x, mapped[1].x), std::min(mapped[0].y, mapped[1].y), std::max(mapped[0].x, mapped[1].x),
           std::max(mapped[0].y, mapped[1].y)};
  const COLORREF oldColour = SetTextColor(dc, attrs.color & 0xFFFFFF);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = GetTextAlign(dc);
  {
    const SelectedFont font(dc, attrs, p->angle);
    if (p->angle != 0) {
      SetTextAlign(dc, TA_LEFT | TA_TOP);
      TextOutA(dc, (box.left + box.right) / 2, (box.top + box.bottom) / 2, text, lstrlenA(text));
    } else {
      UINT flags = chtTextDrawFlags(p->alignment, text, p->useBounds);
      if ((flags & (DT_VCENTER | DT_SINGLELINE)) == DT_VCENTER) {
        // Several lines centre on their measured height.
        RECT measured = box;
        DrawTextA(dc, text, -1, &measured, (flags & ~static_cast<UINT>(DT_VCENTER)) | DT_CALCRECT);
        const LONG height = measured.bottom - measured.top;
        // DrawTextA centres vertically for single lines only. A box from 100 to 200 with a text 40
        // high gives a top of 130 and a bottom of 170; a text taller than the box spills over
        // equally above and below.
        box.top = (box.top + box.bottom - height) / 2;
        box.bottom = box.top + height;
        flags &= ~static_cast<UINT>(DT_VCENTER);
      }
      DrawTextA(dc, text, -1, &box, flags);
    }
  }
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  return 0;
}
