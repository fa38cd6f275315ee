// Stage backgrounds: a colour, or a picture tiled or placed once and
// scrolled by the scroll event in force.
#include "animplayer/kp_compose.h"

#include <platform/gdi.h>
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

LONG Wrap(LONG offset, LONG tile) {
  while (offset < 0) offset += tile;
  return offset % tile;
}

}  // namespace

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

POINT ScrollOffset(const Context& c, const PlayerEvent* e) {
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

void DrawBackground(Context& c, HDC dc, const PlayerEvent* e, LONG x, LONG y) {
  if (!c.stage) return;
  const LONG stageW = c.stage->width, stageH = c.stage->height;
  const RECT all{0, 0, stageW, stageH};
  const BackgroundEvent* body = e ? &std::get<BackgroundEvent>(e->body) : nullptr;
  const COLORREF colour = body ? body->colour & 0xFFFFFF : 0xFFFFFF;
  const BackgroundResource* r = body ? c.backgrounds.find(body->background) : nullptr;
  SIZE size{};
  HBITMAP picture = r ? PictureOf(c, *r, size) : 0;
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

void DrawStageBackground(Context& c, HDC dc) {
  const PlayerEvent* wipe = c.current[kWipeKind];
  const POINT offset = ScrollOffset(c, c.current[kScrollKind]);
  if (!WipeRunning(c, wipe)) {
    DrawBackground(c, dc, c.current[kBackgroundKind], offset.x, offset.y);
    return;
  }
  // The old background whole, the new one through the wipe's shape.
  const POINT before = ScrollOffset(c, wipe->scroll);
  DrawBackground(c, dc, wipe->fromBackground, before.x, before.y);
  HRGN region = WipeRegion(c, wipe, c.frame);
  if (!region) return;
  const int saved = SaveDC(dc);
  ExtSelectClipRgn(dc, region, RGN_AND);
  DrawBackground(c, dc, c.current[kBackgroundKind], offset.x, offset.y);
  RestoreDC(dc, saved);
  if (!c.playing) c.stage->wipeRegions.clear();
}

}  // namespace kp
