// Text cels become monochrome pictures: the text drawn black on white in its
// font and rectangle, registered at the centre.
#include "animplayer/kp_compose.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

namespace kp {
namespace {

LOGFONTA FontOf(const LogFont16& f) {
  LOGFONTA lf{};
  lf.lfHeight = f.height;
  lf.lfWidth = f.width;
  lf.lfEscapement = f.escapement;
  lf.lfOrientation = f.orientation;
  lf.lfWeight = f.weight;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfStrikeOut = f.strikeOut;
  lf.lfCharSet = f.charSet;
  lf.lfOutPrecision = f.outPrecision;
  lf.lfClipPrecision = f.clipPrecision;
  lf.lfQuality = f.quality;
  lf.lfPitchAndFamily = f.pitchAndFamily;
  const size_t n = std::min(sizeof(lf.lfFaceName) - 1, strnlen(f.face.data(), f.face.size()));
  std::memcpy(lf.lfFaceName, f.face.data(), n);
  return lf;
}

}  // namespace

bool kpRenderTextCel(Cel& cel) {
  const TextCel& t = cel.text;
  HDC screen = GetDC(0);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(0, screen);
  if (!dc) return false;
  const LOGFONTA logFont = FontOf(t.font);
  HFONT font = t.hasFont ? CreateFontIndirectA(&logFont) : 0;
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
  const UINT format = (t.format | DT_NOPREFIX | (t.wordWrap ? DT_WORDBREAK : 0)) & ~static_cast<UINT>(DT_CALCRECT);
  RECT box{0, 0, std::max<LONG>(1, t.rect.right - t.rect.left), std::max<LONG>(1, t.rect.bottom - t.rect.top)};
  DrawTextA(dc, t.text.c_str(), static_cast<int>(t.text.size()), &box, format | DT_CALCRECT);
  const LONG w = std::max<LONG>(1, box.right - box.left), h = std::max<LONG>(1, box.bottom - box.top);
  HBITMAP picture = CreateBitmap(w, h, 1, 1, nullptr);
  bool made = false;
  if (picture) {
    HGDIOBJ old = SelectObject(dc, picture);
    PatBlt(dc, 0, 0, w, h, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT at{0, 0, w, h};
    DrawTextA(dc, t.text.c_str(), static_cast<int>(t.text.size()), &at, format);
    SelectObject(dc, old);
    const size_t stride = ((static_cast<size_t>(w) + 15) / 16) * 2;
    cel.bits.assign(stride * static_cast<size_t>(h), 0);
    made = GetBitmapBits(picture, static_cast<LONG>(cel.bits.size()), cel.bits.data()) > 0;
    DeleteObject(picture);
  }
  if (font) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  DeleteDC(dc);
  if (!made) {
    cel.bits.clear();
    return false;
  }
  cel.kind = 1;
  cel.size = {w, h};
  cel.registration = {w / 2, h / 2};
  cel.dib.clear();
  cel.transparent = t.textColour;
  cel.hasTransparent = true;
  return true;
}

}  // namespace kp
