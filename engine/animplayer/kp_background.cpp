// Stage backgrounds: a colour, or a picture tiled or placed once and
// scrolled by the scroll event in force.
#include "animplayer/kp_compose.h"

#include <platform/gdi.h>
#include <platform/rect.h>
#include <platform/user.h>
#include <platform/user/metrics.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kp {
namespace {

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The background's picture as a device bitmap, made on first use.
HBITMAP PictureOf(Context& c, const BackgroundResource& r, SIZE& size) {
  BITMAPINFOHEADER info{};
  if (r.record.dib.size() < sizeof(info)) return 0;
  std::memcpy(&info, r.record.dib.data(), sizeof(info));
  size = {info.biWidth, std::abs(info.biHeight)};
  HBITMAP& picture = c.stage->backgrounds[&r];
  if (!picture) {
    HPALETTE palette = r.palette ? r.palette->palette.get() : 0;
    picture = bxBitmapFromDibEx(c.stage->stage, const_cast<uint8_t*>(r.record.dib.data()), palette, DIB_RGB_COLORS);
  }
  return picture;
}

// The text shown in place of a screen snapshot while the movie is edited.
constexpr const char* kSnapshotPlaceholder = "Screen Snapshot";

// The snapshot of the event's background: captured when there is none, and
// again each time play reaches the event's frame.
HBITMAP SnapshotOf(Context& c, const PlayerEvent& e, const BackgroundResource& r, SIZE& size) {
  StageSurfaces& s = *c.stage;
  auto captured = s.captured.find(&r);
  const bool stale = captured == s.captured.end() || (c.playing && e.frame == c.frame && captured->second != c.frame);
  if (stale && !kpCaptureScreen(c, r)) return 0;
  const HBITMAP picture = s.backgrounds[&r];
  BITMAP info{};
  if (!picture || !GetObjectA(picture, sizeof info, &info)) return 0;
  size = {info.bmWidth, info.bmHeight};
  return picture;
}

LONG Wrap(LONG offset, LONG tile) {
  while (offset < 0) offset += tile;
  return offset % tile;
}

}  // namespace

bool kpCaptureScreen(Context& c, const BackgroundResource& r) {
  if (!c.stage || c.displayMode == 2 || !c.window || !IsWindow(c.window)) return false;
  RECT area{};
  GetClientRect(c.window, &area);
  POINT origin{0, 0};
  ClientToScreen(c.window, &origin);
  OffsetRect(&area, origin.x, origin.y);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!IntersectRect(&area, &area, &screen)) return false;
  const LONG w = std::min(area.right - area.left, c.stage->width), h = std::min(area.bottom - area.top, c.stage->height);
  if (w <= 0 || h <= 0) return false;
  HDC screenDc = GetDC(0);
  HBITMAP picture = CreateCompatibleBitmap(screenDc, w, h);
  if (picture) {
    HDC dc = CreateCompatibleDC(screenDc);
    HGDIOBJ old = SelectObject(dc, picture);
    BitBlt(dc, 0, 0, w, h, screenDc, area.left, area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ReleaseDC(0, screenDc);
  if (!picture) return false;
  HBITMAP& kept = c.stage->backgrounds[&r];
  if (kept) DeleteObject(kept);
  kept = picture;
  c.stage->captured[&r] = c.frame;
  return true;
}

std::vector<uint8_t> ReadBackgroundPicture(const std::string& file) {
  std::string name = file;
  const LONG stream = bxOpenEx(name.data(), BXF_READ);
  if (stream == -1) return {};
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO;
  const LONG answer = bxGetFileImage(stream, &request);
  bxClose(stream, nullptr);
  std::vector<uint8_t> dib;
  if (answer == BXIR_OK && request.dib && bxDIBAccessPTR(request.dib, FALSE)) {
    const auto* bytes = static_cast<const uint8_t*>(request.dib);
    dib.assign(bytes, bytes + GlobalSize(GlobalHandle(request.dib)));
  }
  if (request.dib) bxFreeDibBlock(request.dib);
  return dib;
}

POINT kpScrollOffset(const Context& c, const PlayerEvent* e) {
  if (!e) return {0, 0};
  const ScrollEvent& s = std::get<ScrollEvent>(e->body);
  LONG x = s.start.x, y = s.start.y, vx = s.startVelocity.x, vy = s.startVelocity.y;
  auto accelerate = [](LONG& v, LONG a, LONG end) {
    if (a == 0) return;
    v += a;
    if ((a > 0 && v > end) || (a < 0 && v < end)) v = end;
  };
  for (int f = e->frame; f < c.frame; ++f) {
    x += vx;
    y += vy;
    accelerate(vx, s.acceleration.x, s.endVelocity.x);
    accelerate(vy, s.acceleration.y, s.endVelocity.y);
  }
  return {x, y};
}

void kpDrawBackground(Context& c, HDC dc, const PlayerEvent* e, LONG x, LONG y) {
  if (!c.stage) return;
  const LONG stageW = c.stage->width, stageH = c.stage->height;
  const RECT all{0, 0, stageW, stageH};
  const BackgroundEvent* body = e ? &std::get<BackgroundEvent>(e->body) : nullptr;
  const COLORREF colour = body ? body->colour & 0xFFFFFF : 0xFFFFFF;
  const BackgroundResource* r = body ? c.backgrounds.find(body->background) : nullptr;
  SIZE size{};
  if (r && r->kind == kScreenSnapshot && c.displayMode == 2) {
    // While the movie is edited the screen is not captured: a white stage names what goes there.
    Fill(dc, all, 0xFFFFFF);
    RECT text = all;
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF ink = SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, kSnapshotPlaceholder, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, ink);
    SetBkMode(dc, mode);
    return;
  }
  HBITMAP picture = !r ? 0 : r->kind == kScreenSnapshot ? SnapshotOf(c, *e, *r, size) : PictureOf(c, *r, size);
  if (!picture || (size.cx <= 1 && size.cy <= 1)) {
    Fill(dc, all, colour);
    return;
  }
  const int32_t code = body->placement;
  if (code != kTile && code != kTopLeft && code != kCentred && code != kSequence) {
    Fill(dc, all, 0xFFFFFF);
    return;
  }
  const LONG tileW = std::max(stageW, size.cx), tileH = std::max(stageH, size.cy);
  const LONG ox = Wrap(x, tileW), oy = Wrap(y, tileH);
  HDC source = c.stage->scratch;
  HGDIOBJ old = SelectObject(source, picture);
  for (LONG top : {oy - tileH, oy}) {
    for (LONG left : {ox - tileW, ox}) {
      const RECT tile{left, top, left + tileW, top + tileH};
      if (code == kTile || code == kSequence) {
        for (LONG py = top; py < tile.bottom; py += size.cy)
          for (LONG px = left; px < tile.right; px += size.cx)
            BitBlt(dc, px, py, std::min(size.cx, tile.right - px), std::min(size.cy, tile.bottom - py), source, 0, 0,
                   SRCCOPY);
        continue;
      }
      Fill(dc, tile, 0xFFFFFF);
      const LONG px = code == kTopLeft ? 0 : (stageW - size.cx) / 2, py = code == kTopLeft ? 0 : (stageH - size.cy) / 2;
      BitBlt(dc, left + px, top + py, size.cx, size.cy, source, 0, 0, SRCCOPY);
    }
  }
  SelectObject(source, old);
}

void kpDrawStageBackground(Context& c, HDC dc) {
  const PlayerEvent* wipe = c.current[kWipeKind];
  const POINT offset = kpScrollOffset(c, c.current[kScrollKind]);
  if (!WipeRunning(c, wipe)) {
    kpDrawBackground(c, dc, c.current[kBackgroundKind], offset.x, offset.y);
    return;
  }
  // The old background whole, the new one through the wipe's shape.
  const POINT before = kpScrollOffset(c, wipe->scroll);
  kpDrawBackground(c, dc, wipe->fromBackground, before.x, before.y);
  HRGN region = kpWipeRegion(c, wipe, c.frame);
  if (!region) return;
  const int saved = SaveDC(dc);
  ExtSelectClipRgn(dc, region, RGN_AND);
  kpDrawBackground(c, dc, c.current[kBackgroundKind], offset.x, offset.y);
  RestoreDC(dc, saved);
  if (!c.playing) c.stage->wipeRegions.clear();
}

}  // namespace kp
