// Draws the pictures the player installation keeps for static pages: the
// transparent spacer "TABLETOP.GIF" that holds the page table's columns
// open, and the four navigation buttons "FIRST.GIF", "PREV.GIF",
// "NEXT.GIF" and "LAST.GIF" (a raised face with an arrow, a bar beside the
// arrow for the first and last page). Written with the suite's own GIF
// writer into the folder named by the one argument.
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <string>

namespace {

enum Colour : BYTE { kClear, kFrame, kFace, kLight, kShade, kArrow, kColours };

constexpr RGBQUAD kPalette[kColours] = {
    {0xFF, 0xFF, 0xFF, 0}, {0x20, 0x20, 0x20, 0}, {0xC8, 0xD0, 0xD4, 0},
    {0xFF, 0xFF, 0xFF, 0}, {0x80, 0x80, 0x80, 0}, {0x8C, 0x3C, 0x00, 0},
};

constexpr LONG kWidth = 40, kHeight = 24;

// A DIB of the palette's colours, every pixel clear, freed with it.
class Picture {
 public:
  Picture(LONG width, LONG height) : dib_(bxCreateDib(8, width, height)), width_(width), height_(height) {
    if (!dib_) return;
    static_cast<BITMAPINFOHEADER*>(bxDIBAccessPTR(dib_, TRUE))->biClrUsed = kColours;
    auto* palette = static_cast<RGBQUAD*>(bxDibPalettePtr(dib_));
    for (int i = 0; i < kColours; ++i) palette[i] = kPalette[i];
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x) set(x, y, kClear);
  }
  ~Picture() {
    if (dib_) bxFreeDibBlock(dib_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return dib_ != nullptr; }
  // (x, y) from the top left.
  void set(LONG x, LONG y, BYTE colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) *bxDibXY(dib_, x, height_ - 1 - y) = colour;
  }
  void fill(LONG left, LONG top, LONG right, LONG bottom, BYTE colour) {
    for (LONG y = top; y < bottom; ++y)
      for (LONG x = left; x < right; ++x) set(x, y, colour);
  }
  bool save(const std::string& path, bool clearIsTransparent) {
    std::string name = path;
    LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
    if (stream == -1) return false;
    bxImageRequest request{};
    request.format = BXIMG_GIF;
    request.dib = dib_;
    if (clearIsTransparent) {
      request.flags |= BXIR_TRANSPARENT;
      request.transparentIndex = kClear;
    }
    const LONG status = bxSaveFileImage(stream, &request);
    bxClose(stream, nullptr);
    return status == BXIR_OK;
  }

 private:
  bxPackedDib dib_;
  LONG width_, height_;
};

// A raised button face: a dark frame, light top and left edges, shaded
// bottom and right edges.
void DrawButton(Picture& p) {
  p.fill(0, 0, kWidth, kHeight, kFrame);
  p.fill(1, 1, kWidth - 1, kHeight - 1, kShade);
  p.fill(1, 1, kWidth - 2, kHeight - 2, kLight);
  p.fill(2, 2, kWidth - 2, kHeight - 2, kFace);
}

// A solid triangle 12 pixels tall whose point is at `tip`, pointing left
// or right.
void DrawArrow(Picture& p, LONG tip, bool left) {
  constexpr LONG kTop = 6, kRows = 12, kDepth = kRows / 2 - 1;
  for (LONG row = 0; row < kRows; ++row) {
    const LONG reach = row < kRows / 2 ? row : kRows - 1 - row;
    for (LONG x = kDepth - reach; x <= kDepth; ++x) p.set(left ? tip + x : tip - x, kTop + row, kArrow);
  }
}

bool DrawNavigation(const std::string& folder, const char* name, bool left, bool bar) {
  Picture p(kWidth, kHeight);
  if (!p.ok()) return false;
  DrawButton(p);
  const LONG centre = kWidth / 2;
  if (left) {
    DrawArrow(p, bar ? centre - 1 : centre - 3, true);
    if (bar) p.fill(centre - 5, 6, centre - 3, 18, kArrow);
  } else {
    DrawArrow(p, bar ? centre : centre + 2, false);
    if (bar) p.fill(centre + 2, 6, centre + 4, 18, kArrow);
  }
  return p.save(folder + name, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: playerpics FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  Picture spacer(1, 1);
  const bool done = spacer.ok() && spacer.save(folder + "TABLETOP.GIF", true) &&
                    DrawNavigation(folder, "FIRST.GIF", true, true) &&
                    DrawNavigation(folder, "PREV.GIF", true, false) &&
                    DrawNavigation(folder, "NEXT.GIF", false, false) &&
                    DrawNavigation(folder, "LAST.GIF", false, true);
  if (!done) std::fprintf(stderr, "playerpics: the pictures could not be written into %s\n", folder.c_str());
  return done ? 0 : 1;
}
