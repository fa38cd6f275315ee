// Fonts described by a string resource: "height,width,escapement,
// orientation,weight,italic,underline,strikeout,charset,outprecision,
// clipprecision,quality,pitchandfamily,face".
#include <qndul50/dcutil.h>
#include <qndul50/drawobjects.h>
#include <qndul50/strings.h>

#include <platform/core.h>

#include <array>
#include <cstring>

namespace {

constexpr int kFieldCount = 14;
constexpr int kMaxText = 127;

LONG PointsToPixels(LONG points) {
  const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return points;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  return -MulDiv(points, dpi, 72);
}

}  // namespace

extern "C" BOOL bxParseFontResource(LOGFONT* record, HINSTANCE module, UINT id) {
  if (!record) return FALSE;
  *record = LOGFONT{};
  std::array<char, kMaxText + 1> text{};
  if (LoadStringA(module, id, text.data(), static_cast<int>(text.size())) <= 0) return FALSE;

  LONG* const numbers[] = {&record->lfHeight, &record->lfWidth, &record->lfEscapement, &record->lfOrientation,
                           &record->lfWeight};
  BYTE* const bytes[] = {&record->lfItalic,       &record->lfUnderline,     &record->lfStrikeOut,
                         &record->lfCharSet,      &record->lfOutPrecision,  &record->lfClipPrecision,
                         &record->lfQuality,      &record->lfPitchAndFamily};
  int fields = 0;
  for (LPSTR field = chrStrTok(text.data(), ","); field && fields < kFieldCount; field = chrStrTok(nullptr, ",")) {
    if (fields < 5) {
      *numbers[fields] = bxParse_atoi(field, nullptr);
    } else if (fields < 13) {
      if (const BYTE low = static_cast<BYTE>(bxParse_atoi(field, nullptr))) *bytes[fields - 5] = low;
    } else {
      lstrcpynA(record->lfFaceName, field, LF_FACESIZE);
    }
    ++fields;
  }
  if (record->lfHeight > 0) record->lfHeight = PointsToPixels(record->lfHeight);
  return fields == kFieldCount;
}

extern "C" HFONT bxCreateResourceFont(HINSTANCE module, UINT id) {
  LOGFONT record;
  if (!bxParseFontResource(&record, module, id)) return 0;
  return CreateFontIndirectA(&record);
}
