#include "render/bitmap_decompose.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <vector>

namespace {

constexpr LONG kPumpSteps = 2048;

enum class Node { kOpaque = 1, kClear = 2, kEmpty = 3 };

struct Result {
  Node state;
  COLORREF colour;  // blue, green and red bytes in DIB order when opaque
};

LONG Stride(LONG width, LONG bits) { return ((width * bits + 31) / 32) * 4; }

// One call's drawing state: the target, the source, its pixels as 24-bit rows
// (16- and 32-bit sources are converted) and the transparency rule.
class QuadTree {
 public:
  QuadTree(HDC dc, RECT target, RECT source, gfxQuadPainter painter, void* client)
      : dc_(dc), target_(target), source_(source), painter_(painter), client_(client) {}

  bool Load(const void* bits, const BITMAPINFO* header) {
    const BITMAPINFOHEADER& h = header->bmiHeader;
    width_ = h.biWidth;
    height_ = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bottomUp_ = h.biHeight > 0;
    depth_ = h.biBitCount;
    if (width_ <= 0 || height_ <= 0) return false;
    const auto* base = static_cast<const BYTE*>(bits);
    stride_ = Stride(width_, depth_);
    if (depth_ == 1 || depth_ == 4 || depth_ == 8) {
      const LONG used = h.biClrUsed != 0 ? static_cast<LONG>(h.biClrUsed) : 1 << depth_;
      colours_.assign(header->bmiColors, header->bmiColors + std::min<LONG>(used, 1 << depth_));
      colours_.resize(static_cast<size_t>(1) << depth_, RGBQUAD{0, 0, 0, 0});
      pixels_ = base;
      return true;
    }
    if (depth_ == 24) {
      pixels_ = base;
      return true;
    }
    if (depth_ != 16 && depth_ != 32) return false;
    // Converted to 24 bits first, row by row in the DIB's own order.
    const LONG stride24 = Stride(width_, 24);
    converted_.assign(static_cast<size_t>(stride24) * height_, 0);
    for (LONG y = 0; y < height_; ++y) {
      const BYTE* row = base + static_cast<size_t>(y) * stride_;
      BYTE* out = converted_.data() + static_cast<size_t>(y) * stride24;
      for (LONG x = 0; x < width_; ++x, out += 3) {
        if (depth_ == 32) {
          std::copy_n(row + x * 4, 3, out);
        } else {
          const WORD p = static_cast<WORD>(row[x * 2] | row[x * 2 + 1] << 8);
          out[0] = static_cast<BYTE>((p & 0x1F) << 3);
          out[1] = static_cast<BYTE>(((p >> 5) & 0x1F) << 3);
          out[2] = static_cast<BYTE>(((p >> 10) & 0x1F) << 3);
        }
      }
    }
    depth_ = 24;
    stride_ = stride24;
    pixels_ = converted_.data();
    return true;
  }

  bool LoadMask(HBITMAP mask, BOOL sense) {
    BITMAP info{};
    if (GetObject(mask, sizeof info, &info) == 0 || info.bmBitsPixel != 1 || info.bmPlanes != 1) return false;
    maskStride_ = std::max<LONG>(info.bmWidthBytes, Width());
    const LONG rows = std::max<LONG>(info.bmHeight, Height());
    maskBits_.assign(static_cast<size_t>(maskStride_) * rows, 0);
    std::vector<BYTE> plain(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    if (GetBitmapBits(mask, static_cast<LONG>(plain.size()), plain.data()) == 0) return false;
    for (LONG y = 0; y < info.bmHeight; ++y) {
      std::copy_n(plain.data() + static_cast<size_t>(y) * info.bmWidthBytes, info.bmWidthBytes,
                  maskBits_.data() + static_cast<size_t>(y) * maskStride_);
    }
    masked_ = true;
    sense_ = sense != 0;
    return true;
  }

  void SetTransparent(COLORREF colour) { transparent_ = colour & 0xFFFFFF; }

  // 1 done, 0 aborted.
  LONG Run() {
    Result whole{};
    if (!Decompose(0, 0, Width(), Height(), &whole)) return 0;
    if (whole.state == Node::kOpaque) Paint({0, 0, Width(), Height()}, whole.colour);
    return 1;
  }

 private:
  LONG Width() const { return source_.right - source_.left; }
  LONG Height() const { return source_.bottom - source_.top; }

  // Empties the queue; false on a quit or a cancel command. A quit is
  // posted again for the message loop, which would otherwise never end.
  static bool Pump() {
    MSG msg{};
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == IDCANCEL) return false;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return true;
  }

  Result Pixel(LONG x, LONG y) const {
    const LONG sx = source_.left + x, sy = source_.top + y;
    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return {Node::kClear, 0};
    const LONG row = bottomUp_ ? height_ - 1 - sy : sy;
    const BYTE* line = pixels_ + static_cast<size_t>(row) * stride_;
    BYTE b = 0, g = 0, r = 0;
    if (depth_ == 24) {
      b = line[sx * 3];
      g = line[sx * 3 + 1];
      r = line[sx * 3 + 2];
    } else {
      LONG index = 0;
      if (depth_ == 1) index = (line[sx / 8] >> (7 - sx % 8)) & 1;
      else if (depth_ == 4) index = sx % 2 == 0 ? line[sx / 2] >> 4 : line[sx / 2] & 0x0F;
      else index = line[sx];
      const RGBQUAD& q = colours_[static_cast<size_t>(index)];
      b = q.rgbBlue;
      g = q.rgbGreen;
      r = q.rgbRed;
    }
    if (masked_) {
      const BYTE bits = maskBits_[static_cast<size_t>(sy) * maskStride_ + sx / 8];
      const bool bit = ((bits >> (7 - sx % 8)) & 1) != 0;
      if (!bit == sense_) return {Node::kClear, 0};
    } else if (RGB(r, g, b) == transparent_) {
      return {Node::kClear, 0};
    }
    return {Node::kOpaque, static_cast<COLORREF>(b | g << 8 | r << 16)};
  }

  void Paint(const RECT& piece, COLORREF colour) {
    RECT out{};
    if (target_.right - target_.left == Width() && target_.bottom - target_.top == Height()) {
      out = {target_.left + piece.left, target_.top + piece.top, target_.left + piece.right, target_.top + piece.bottom};
    } else {
      const LONG tw = target_.right - target_.left, th = target_.bottom - target_.top;
      out.left = target_.left + MulDiv(piece.left, tw, Width());
      out.top = target_.top + MulDiv(piece.top, th, Height());
      out.right = target_.left + MulDiv(piece.right, tw, Width());
      out.bottom = target_.top + MulDiv(piece.bottom, th, Height());
      out.right = std::max(out.right, out.left + 1);
      out.bottom = std::max(out.bottom, out.top + 1);
    }
    const BYTE bytes[3] = {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16)};
    if (painter_ != nullptr) {
      painter_(client_, dc_, &piece, &out, bytes);
      return;
    }
    HBRUSH brush = CreateSolidBrush(RGB(bytes[2], bytes[1], bytes[0]));
    FillRect(dc_, &out, brush);
    DeleteObject(brush);
  }

  bool Decompose(LONG left, LONG top, LONG right, LONG bottom, Result* result) {
    if (++steps_ >= kPumpSteps) {
      steps_ = 0;
      if (!Pump()) return false;
    }
    if (right <= left || bottom <= top) {
      *result = {Node::kEmpty, 0};
      return true;
    }
    if (right - left == 1 && bottom - top == 1) {
      *result = Pixel(left, top);
      return true;
    }
    const LONG mx = (left + right + 1) / 2, my = (top + bottom + 1) / 2;
    const RECT quarters[4] = {{left, top, mx, my}, {left, my, mx, bottom}, {mx, top, right, my}, {mx, my, right, bottom}};
    Result parts[4]{};
    for (int i = 0; i < 4; ++i) {
      if (!Decompose(quarters[i].left, quarters[i].top, quarters[i].right, quarters[i].bottom, &parts[i])) return false;
    }
    if (std::all_of(parts, parts + 4, [](const Result& p) { return p.state != Node::kOpaque; })) {
      *result = {Node::kClear, 0};
      return true;
    }
    const bool uniform = parts[0].state == Node::kOpaque && std::all_of(parts + 1, parts + 4, [&](const Result& p) {
      return p.state == Node::kEmpty || (p.state == Node::kOpaque && p.colour == parts[0].colour);
    });
    if (uniform) {
      *result = {Node::kOpaque, parts[0].colour};
      return true;
    }
    for (int i = 0; i < 4; ++i) {
      if (parts[i].state == Node::kOpaque) Paint(quarters[i], parts[i].colour);
    }
    *result = {Node::kClear, 0};
    return true;
  }

  HDC dc_;
  RECT target_;
  RECT source_;
  gfxQuadPainter painter_;
  void* client_;
  LONG width_ = 0;
  LONG height_ = 0;
  bool bottomUp_ = true;
  LONG depth_ = 0;
  LONG stride_ = 0;
  const BYTE* pixels_ = nullptr;
  std::vector<BYTE> converted_;
  std::vector<RGBQUAD> colours_;
  bool masked_ = false;
  bool sense_ = false;
  LONG maskStride_ = 0;
  std::vector<BYTE> maskBits_;
  COLORREF transparent_ = 0;
  LONG steps_ = 0;
};

HRGN& ScratchRegion() {
  static HRGN region = 0;
  return region;
}

}  // namespace

LONG gfxDrawDibQuadTree(HDC dc, LONG left, LONG top, LONG width, LONG height, LONG sourceLeft, LONG sourceTop,
                        LONG sourceWidth, LONG sourceHeight, const void* bits, const BITMAPINFO* header,
                        COLORREF transparency, HBITMAP mask, gfxQuadPainter painter, void* client) {
  if (bits == nullptr || header == nullptr || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  QuadTree tree(dc, {left, top, left + width, top + height},
                {sourceLeft, sourceTop, sourceLeft + sourceWidth, sourceTop + sourceHeight}, painter, client);
  if (!tree.Load(bits, header)) return 0;
  if (mask != 0) {
    if (!tree.LoadMask(mask, transparency != 0)) return 0;
  } else {
    tree.SetTransparent(transparency);
  }
  return tree.Run();
}

void gfxFitRectInRect(const RECT* source, const RECT* target, BOOL shrinkOnly, RECT* out) {
  if (source == nullptr || target == nullptr || out == nullptr) return;
  const LONG sw = source->right - source->left, sh = source->bottom - source->top;
  if (sw == 0 || sh == 0) {
    *out = *source;
    return;
  }
  const LONG tw = target->right - target->left, th = target->bottom - target->top;
  LONG w = sw, h = sh;
  if (!shrinkOnly || sw > tw || sh > th) {
    w = tw;
    h = MulDiv(sh, tw, sw);
    if (h > th) {
      h = th;
      w = MulDiv(sw, th, sh);
    }
  }
  const LONG left = target->left + (tw - w) / 2, top = target->top + (th - h) / 2;
  *out = {left, top, left + w, top + h};
}

BOOL gfxAddRectToRegion(const RECT* rect, HRGN region) {
  HRGN& scratch = ScratchRegion();
  if (region == 0) {
    if (scratch != 0) DeleteObject(scratch);
    scratch = 0;
    return FALSE;
  }
  if (rect == nullptr || IsRectEmpty(rect)) return FALSE;
  if (scratch == 0) scratch = CreateRectRgn(0, 0, 0, 0);
  if (scratch == 0) return FALSE;
  SetRectRgn(scratch, rect->left, rect->top, rect->right, rect->bottom);
  return CombineRgn(region, region, scratch, RGN_OR) != ERROR;
}
