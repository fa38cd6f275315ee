// Text output and measuring: TextOut, ExtTextOut, the extent calls, text
// alignment and the extra spacing settings.
#include "gdi/coords.h"
#include "gdi/metafile_recorder.h"
#include "gdi/text_run.h"

#include <platform/core.h>
#include <platform/gdi/text.h>

#include <climits>
#include <cstring>

using namespace platform::gdi;

namespace {

std::string_view TextOf(LPCSTR text, int count) {
  // Null text gives an empty view whatever the count; a negative count means the text runs to its
  // terminating zero.
  if (!text) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
}

int EscapementOf(DeviceContext& dc) {
  const Font* font = ObjectAs<Font>(dc.state.font, OBJ_FONT);
  return font ? static_cast<int>(font->logfont.lfEscapement) : 0;
}

// Logical extent of a run and, when asked, the logical extent after each
// character.
SIZE Extent(DeviceContext& dc, std::string_view text, std::vector<int>* partial) {
  auto font = DcFont(dc);
  const auto chars = DecodeAnsi(text);
  const auto advances = DeviceAdvances(dc, dc.state.spacing, *font, chars);
  long long device = 0;
  // The sum is kept in 64 bits and capped before it becomes an int, so a very long run cannot
  // overflow. Summing in device units and converting each total avoids adding up a rounding error
  // per character.
  for (size_t i = 0; i < advances.size(); ++i) {
    device += advances[i];
    if (partial) {
      const int logical = LogicalX(dc, static_cast<int>(std::min<long long>(device, INT_MAX / 2)));
      // One entry per byte, not per character: at a scale of 1, a single-byte character 7 wide
      // followed by a double-byte one 14 wide gives 7, 21, 21.
      for (int b = 0; b < chars[i].bytes; ++b) partial->push_back(logical);
    }
  }
  return SIZE{LogicalX(dc, static_cast<int>(std::min<long long>(device, INT_MAX / 2))),
              LogicalY(dc, font->metrics().tmHeight)};
}

}  // namespace

extern "C" {

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  // A metafile DC takes the call with its arguments unchanged, before the checks and conversions
  // below.
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->ExtTextOut(hdc, x, y, options, rect, text, count, dx);
  DeviceContext* dc = DcOf(hdc);
  // Null text is fine with a count of 0. Counts above INT_MAX are refused because the cast below
  // would turn them negative, which TextOf reads as zero-terminated text.
  if (!dc || (count > 0 && !text) || count > INT_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto font = DcFont(*dc);
  const auto chars = DecodeAnsi(TextOf(text, static_cast<int>(count)));
  // Distances given by the caller replace the font's advances, and the extra spacing settings are
  // then not passed on.
  const auto advances = dx ? AdvancesFromDx(*dc, chars, dx) : DeviceAdvances(*dc, dc->state.spacing, *font, chars);

  const bool update = dc->state.text_align & TA_UPDATECP;
  TextRun run;
  run.chars = chars;
  run.advances = advances;
  // With TA_UPDATECP the current position is the starting point and x and y are ignored.
  run.reference = ToDevice(*dc, update ? dc->state.position : POINT{x, y});
  run.align = dc->state.text_align;
  run.options = options;
  RECT device_rect{};
  if (rect) {
    device_rect = ToDeviceOrdered(*dc, *rect);
    // The run points at a local, so it must not be kept beyond this call.
    run.rect = &device_rect;
  }
  // While a path is being recorded the glyph outlines go into the path instead of being drawn.
  if (dc->path.Recording()) {
    OutlineTextRun(*dc, *font, EscapementOf(*dc), run);
    return TRUE;
  }
  const POINT end = DrawTextRun(*dc, *font, EscapementOf(*dc), run);
  // The end point comes back in device units and is stored in logical ones, so the next
  // TA_UPDATECP call continues where this text stopped.
  if (update) dc->state.position = ToLogical(*dc, end);
  return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *size = Extent(*dc, TextOf(text, count), nullptr);
  return TRUE;
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(hdc, text, count, size);
}

BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<int> partial;
  *size = Extent(*dc, TextOf(text, count), &partial);
  // The caller's array needs room for one entry per byte of text.
  if (dx) std::copy(partial.begin(), partial.end(), dx);
  if (fit) {
    // Whole characters only: both bytes of a double-byte character share
    // its extent, so the count never splits one.
    int n = 0;
    while (n < static_cast<int>(partial.size()) && partial[static_cast<size_t>(n)] <= maxExtent) ++n;
    if (n > 0 && n < static_cast<int>(partial.size()) && partial[static_cast<size_t>(n)] == partial[static_cast<size_t>(n - 1)])
      --n;
    *fit = n;
  }
  return TRUE;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  // The change is recorded and then also applied to the DC's own state, which supplies the
  // previous value returned here.
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetTextAlign(align);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return GDI_ERROR;
  const UINT previous = dc->state.text_align;
  dc->state.text_align = align;
  return previous;
}

UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.text_align : GDI_ERROR;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  // Zero and negative values are valid spacings, so failure is reported with 0x80000000.
  if (!DcOf(hdc)) return static_cast<int>(0x80000000u);
  TextSpacing& spacing = DcOf(hdc)->state.spacing;
  const int previous = spacing.char_extra;
  spacing.char_extra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC hdc) {
  if (!DcOf(hdc)) return static_cast<int>(0x80000000u);
  return DcOf(hdc)->state.spacing.char_extra;
}

BOOL SetTextJustification(HDC hdc, int breakExtra, int breakCount) {
  if (!DcOf(hdc)) return FALSE;
  TextSpacing& spacing = DcOf(hdc)->state.spacing;
  // A break count of zero or less switches justification off by clearing both values, so (10, 0)
  // leaves no extra behind.
  spacing.break_extra = breakCount > 0 ? breakExtra : 0;
  spacing.break_count = breakCount > 0 ? breakCount : 0;
  return TRUE;
}

}  // extern "C"
