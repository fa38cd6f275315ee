/*
 * Sends path, clip and save commands to a PostScript printer driver through GDI's Escape. Saving,
 * starting a path and clipping have two forms, PostScript text or the driver's path escapes, and
 * TextPath picks one for the life of the process; the points of a path go as text in both. The
 * order is psGSave, psNewPath, one of the path functions, psClipPath, the fill, then psGRestore.
 * gfxIsPostScriptDC tells whether a DC takes the path escapes and shares one remembered answer
 * among its callers.
 */
#include "render/postscript.h"

#include <platform/gdi.h>
#include <platform/modules.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct PostScriptAnswer {
  HDC dc = 0;
  BOOL postScript = FALSE;
};

PostScriptAnswer& answer() {
  static PostScriptAnswer a;
  return a;
}

// Systems from 3.95 on take PostScript as text; older drivers only know the path escapes.
bool TextPath() {
  // GetVersion holds the major version in the low byte and the minor in the next, so 3.95 reads
  // 0x5F03 and passes, while 3.10 reads 0x0A03 and does not. Asked once, so a save and its restore
  // use the same form.
  static const bool text = [] {
    const DWORD version = GetVersion();
    const DWORD major = version & 0xFF;
    return major > 3 || (version & 0xFFFF) > 0x5EFF;
  }();
  return text;
}

int ClipEscape(HDC dc, WORD mode) {
  // The mode travels as a 16-bit word, low byte first.
  const std::array<char, 2> in{static_cast<char>(mode & 0xFF), static_cast<char>(mode >> 8)};
  return Escape(dc, CLIP_TO_PATH, static_cast<int>(in.size()), in.data(), nullptr);
}

// Writes byte by byte, low byte first, so the target needs no alignment: 0x00010203 becomes 03 02
// 01 00.
void PutLong(char* at, LONG value) {
  const auto v = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>(v >> (8 * i));
}

// The 36-byte path information: render mode, fill mode, background mode,
// then the pen's LOGPEN (style, width, colour) and the brush's LOGBRUSH.
std::array<char, 36> PathInfo(HBRUSH brush, HPEN pen) {
  std::array<char, 36> info{};
  PutLong(&info[0], 2);
  PutLong(&info[4], ALTERNATE);
  PutLong(&info[8], TRANSPARENT);
  LOGPEN lp{};
  // The fields stay zero when there is no pen or the handle does not yield a full LOGPEN; the
  // brush below is treated the same way. Zero is the solid style and black.
  if (pen != 0 && GetObjectA(pen, sizeof lp, &lp) == static_cast<int>(sizeof lp)) {
    PutLong(&info[12], static_cast<LONG>(lp.lopnStyle));
    PutLong(&info[16], lp.lopnWidth.x);
    PutLong(&info[20], lp.lopnWidth.y);
    PutLong(&info[24], static_cast<LONG>(lp.lopnColor));
  }
  LOGBRUSH lb{};
  if (brush != 0 && GetObjectA(brush, sizeof lb, &lb) == static_cast<int>(sizeof lb)) {
    PutLong(&info[28], static_cast<LONG>(lb.lbStyle));
    PutLong(&info[32], static_cast<LONG>(lb.lbColor));
  }
  return info;
}

BOOL Line(HDC dc, const char* format, std::initializer_list<int> values) {
  // A format may use fewer than six numbers, since printf ignores the surplus, but the list must
  // not hold more than the six that fit here.
  std::array<int, 6> v{};
  std::copy(values.begin(), values.end(), v.begin());
  char text[256];
  const int n = std::snprintf(text, sizeof text, format, v[0], v[1], v[2], v[3], v[4], v[5]);
  // A line that was cut to the buffer is refused rather than sent incomplete.
  if (n <= 0 || n > 255) return FALSE;
  return psPassThrough(dc, text, n);
}

BOOL Text(HDC dc, const char* text) { return psPassThrough(dc, text, static_cast<LONG>(std::strlen(text))); }

}  // namespace

BOOL gfxIsPostScriptDC(HDC dc) {
  PostScriptAnswer& a = answer();
  if (dc == 0) {
    a = {};
    return FALSE;
  }
  // The driver is asked only when the DC changes. Windows can give a freed handle value to a new
  // DC, so clear the answer with a 0 DC when the old one goes.
  if (dc != a.dc) {
    const DWORD asked = BEGIN_PATH;
    a.dc = dc;
    a.postScript = !bxIsRasterDC(dc) &&
                   Escape(dc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr) > 0;
  }
  return a.postScript;
}

BOOL psPassThrough(HDC dc, const char* text, LONG length) {
  if (text == nullptr || length < 0 || length > 0xFFFF) return FALSE;
  // PASSTHROUGH data starts with its length as a 16-bit word, hence the limit of 0xFFFF. The six
  // characters of gsave and its newline go out as 06 00 and the text, 8 bytes.
  std::string buffer(2, '\0');
  buffer[0] = static_cast<char>(length & 0xFF);
  buffer[1] = static_cast<char>(length >> 8);
  buffer.append(text, static_cast<size_t>(length));
  return Escape(dc, PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr) > 0;
}

BOOL psGSave(HDC dc) { return TextPath() ? Text(dc, "gsave\n") : ClipEscape(dc, CLIP_SAVE) > 0; }

BOOL psGRestore(HDC dc) { return TextPath() ? Text(dc, "grestore\n") : ClipEscape(dc, CLIP_RESTORE) > 0; }

BOOL psNewPath(HDC dc) {
  return TextPath() ? Text(dc, "newpath\n") : Escape(dc, BEGIN_PATH, 0, nullptr, nullptr) > 0;
}

BOOL psClipPath(HDC dc, BOOL clip, BOOL exclusive, HBRUSH brush, HPEN pen) {
  if (!TextPath()) {
    // For a clip the block stays zero and the pen and brush are not looked at; otherwise render
    // mode 2 and their data are sent.
    const std::array<char, 36> info = clip ? std::array<char, 36>{} : PathInfo(brush, pen);
    if (Escape(dc, END_PATH, static_cast<int>(info.size()), info.data(), nullptr) == -1) return FALSE;
  }
  if (!clip) return TRUE;
  if (TextPath()) return Text(dc, "eoclip\n");
  return ClipEscape(dc, exclusive ? CLIP_EXCLUSIVE : CLIP_INCLUSIVE) > 0;
}

BOOL psBezierPath(HDC dc, const POINT* chain, LONG count) {
  // One start point and three points per curve: 4, 7 and 10 are accepted, 6 is not.
  if (chain == nullptr || count < 4 || count % 3 != 1) return FALSE;
  if (!Line(dc, "%d %d moveto\n", {chain[0].x, chain[0].y})) return FALSE;
  for (LONG i = 1; i + 2 < count; i += 3) {
    const POINT* p = chain + i;
    if (!Line(dc, "%d %d %d %d %d %d curveto\n", {p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y})) return FALSE;
  }
  const POINT& last = chain[count - 1];
  // Closes the figure with a straight line unless the chain already ends on its first point.
  if (last.x != chain[0].x || last.y != chain[0].y) return Line(dc, "%d %d lineto\n", {chain[0].x, chain[0].y});
  return TRUE;
}

BOOL psPolygonPath(HDC dc, const POINT* points, LONG count) {
  if (points == nullptr || count < 2) return FALSE;
  if (!Line(dc, "%d %d moveto\n", {points[0].x, points[0].y})) return FALSE;
  for (LONG i = 1; i < count; ++i) {
    // A failure stops here with the earlier points already sent, so the caller is left with a
    // partial path.
    if (!Line(dc, "%d %d lineto\n", {points[i].x, points[i].y})) return FALSE;
  }
  const POINT& last = points[count - 1];
  if (last.x != points[0].x || last.y != points[0].y) return Line(dc, "%d %d lineto\n", {points[0].x, points[0].y});
  return TRUE;
}
