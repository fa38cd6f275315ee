// A drawing of 2,000 objects (filled Bezier paths, gradient rectangles,
// 7-pixel polylines, outlined ellipses) and 200 characters of glyph text, drawn
// by the renderer into a 1920 x 1080 DIB and by cairo, antialiasing off, from
// the same flattened paths and the same font's glyph outlines.
// "ratio" is cairo's time over ours (above 1: ours is faster); the target is
// at least 0.67, that is within 1.5x of cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/streams.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vkr_assembler.h"
#include "vkrender/drw_fonts.h"
#include "vkrender/drw_handler.h"
#include "vkrender/drw_paint.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kUnits = 256;  // drawing units per pixel: a line width word is its pixels

struct Shape {
  int kind;
  int x, y;  // pixels
  uint32_t color;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  std::srand(7);
  for (int i = 0; i < 2000; ++i)
    shapes.push_back({i % 4, 40 + std::rand() % (kWidth - 120), 40 + std::rand() % (kHeight - 200),
                      static_cast<uint32_t>(std::rand()) & 0x00FFFFFFu});
  return shapes;
}

std::string U(int pixels) { return std::to_string(pixels * kUnits); }

std::string DrawingText(const std::vector<Shape>& shapes) {
  std::ostringstream s;
  s << "gsd1 14 op poly u16 0 u16 2 style 0 0 0 0 0 0 0 u16 0 u16 2 pt 0 0 pt " << kWidth * kUnits - 1 << " "
    << kHeight * kUnits - 1 << " ";
  for (const Shape& sh : shapes) {
    std::string x = U(sh.x), y = U(sh.y);
    switch (sh.kind) {
      case 0:
        s << "op compound u16 0 u16 1 style 0 0 1 0 0 0 " << sh.color << " u16 1 u16 7 bpt 1 " << x << " " << y
          << " pt " << U(sh.x + 30) << " " << U(sh.y - 20) << " pt " << U(sh.x + 60) << " " << U(sh.y + 20) << " bpt 1 "
          << U(sh.x + 60) << " " << U(sh.y + 40) << " pt " << U(sh.x + 40) << " " << U(sh.y + 70) << " pt " << U(sh.x)
          << " " << U(sh.y + 60) << " bpt 1 " << x << " " << y << " ";
        break;
      case 1:
        s << "op nodes u16 40 u16 3 u16 0 u8 2 u8 0 pt " << x << " " << y << " pt " << U(sh.x + 60) << " " << y
          << " u8 0 u8 0 i32 0 i32 0 u8 0 u8 0 i32 " << (sh.color | 0x80000000u) << " i32 0x10000 u16 0 "
          << "op rect u16 0 style 0 0 2 0 0 0 0 frame " << U(sh.x + 30) << " " << U(sh.y + 20) << " " << U(30) << " "
          << U(20) << " ";
        break;
      case 2:
        s << "op poly u16 0 u16 4 style 0 7 0 0 " << sh.color << " 0 0 u16 0 u16 4 pt " << x << " " << y << " pt " << U(sh.x + 40) << " "
          << U(sh.y + 10) << " pt " << U(sh.x + 20) << " " << U(sh.y + 50) << " pt " << U(sh.x + 70) << " "
          << U(sh.y + 60) << " ";
        break;
      default:
        s << "op ellipse u16 0 style 0 1 1 0 0xFF000000 0 " << sh.color << " frame " << U(sh.x + 25) << " "
          << U(sh.y + 20) << " " << U(25) << " " << U(18) << " ";
        break;
    }
  }
  s << "op text u16 0 style 0 0 1 0 0 0 0xFF000000 u16 200 zero 6 u16 4 ";
  std::string codes;
  for (int i = 0; i < 200; ++i) codes += static_cast<char>('A' + i % 26);
  s << "str " << codes << " u16 12000 ";
  for (int i = 0; i < 200; ++i) {
    int x = 20 + (i % 80) * 23, y = kHeight - 130 + (i / 80) * 40;
    s << "u8 0 u8 0 u8 0 u8 0 zero 4 pt " << U(x) << " " << U(y + 32) << " pt " << U(x) << " " << U(y) << " pt "
      << U(x + 22) << " " << U(y) << " pt " << U(x + 22) << " " << U(y + 32) << " zero 16 zero 4 ";
  }
  s << "pt 0 0 pt 1 0 pt 1 1 pt 0 1 op end";
  return s.str();
}

void SetSource(cairo_t* cr, uint32_t cmyk) {
  COLORREF c = drwDeviceColor(cmyk);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void Polygon(cairo_t* cr, const drwPath& path) {
  for (const drwPathSubpath& sub : path.subpaths) {
    for (size_t i = sub.first; i < sub.first + sub.count; ++i) {
      POINT p = drwToDevice(path.points[i]);
      if (i == sub.first)
        cairo_move_to(cr, p.x, p.y);
      else
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  }
}

void CairoDraw(cairo_t* cr, const std::vector<Shape>& shapes) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (const Shape& sh : shapes) {
    drwPath path;
    switch (sh.kind) {
      case 0: {
        std::vector<drwPoint> controls = {
            {sh.x * kUnits, sh.y * kUnits},           {(sh.x + 30) * kUnits, (sh.y - 20) * kUnits},
            {(sh.x + 60) * kUnits, (sh.y + 20) * kUnits}, {(sh.x + 60) * kUnits, (sh.y + 40) * kUnits},
            {(sh.x + 40) * kUnits, (sh.y + 70) * kUnits}, {sh.x * kUnits, (sh.y + 60) * kUnits},
            {sh.x * kUnits, sh.y * kUnits}};
        drwFlattenBezier(controls, path);
        path.addSubpath(0, true);
        Polygon(cr, path);
        SetSource(cr, sh.color);
        cairo_fill(cr);
        break;
      }
      case 1: {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(sh.x, sh.y, sh.x + 60, sh.y);
        COLORREF c = drwDeviceColor(sh.color | 0x80000000u);
        cairo_pattern_add_color_stop_rgb(pattern, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(pattern, 1, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        cairo_rectangle(cr, sh.x, sh.y, 60, 40);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        break;
      }
      case 2:
        cairo_move_to(cr, sh.x, sh.y);
        cairo_line_to(cr, sh.x + 40, sh.y + 10);
        cairo_line_to(cr, sh.x + 20, sh.y + 50);
        cairo_line_to(cr, sh.x + 70, sh.y + 60);
        cairo_set_line_width(cr, 7);
        SetSource(cr, sh.color);
        cairo_stroke(cr);
        break;
      default: {
        drwFrame frame;
        frame.cx = (sh.x + 25) * kUnits;
        frame.cy = (sh.y + 20) * kUnits;
        frame.halfWidth = 25 * kUnits;
        frame.halfHeight = 18 * kUnits;
        drwEllipsePath(frame, path);
        Polygon(cr, path);
        SetSource(cr, sh.color);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
      }
    }
  }
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 32);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int i = 0; i < 200; ++i) {
    char text[2] = {static_cast<char>('A' + i % 26), 0};
    cairo_move_to(cr, 20 + (i % 80) * 23, kHeight - 130 + (i / 80) * 40 + 26);
    cairo_text_path(cr, text);
  }
  cairo_fill(cr);
}

void BM_DrawingVsCairo(benchmark::State& state) {
  std::vector<Shape> shapes = Shapes();
  std::vector<uint8_t> bytes = vkrAssemble(DrawingText(shapes));
  drwFontList list;
  drwStrInit(list.keys, kStrIndexHash);
  drwStrInit(list.names, kStrIndexHash);
  list.technologies.push_back({"TrueType", "ttfont.dll", "", "", 0});
  drwStrAdd(list.names, "TrueType", 0, nullptr);
  drwAddFontVariant(list, "Liberation Sans", "Regular", "Liberation Sans", "Liberation Sans", 1);
  drwFinishFontList(list);
  HGLOBAL fonts = drwWriteFontList(list);
  drwLoadFontListOp(fonts);

  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  RECT all{0, 0, kWidth - 1, kHeight - 1};
  // Glyph sets and cairo's font cache are built once per session: one
  // untimed drawing builds both.
  LONG warm = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  drwDrawDrawing(dc, &all, &all, warm, FALSE, 0);
  bxClose(warm, nullptr);
  drwSetMapping(all, {0, 0, kHeight * kUnits - 1, kWidth * kUnits - 1});
  CairoDraw(cr, shapes);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    benchmark::DoNotOptimize(drwDrawDrawing(dc, &all, &all, stream, FALSE, 0));
    bxClose(stream, nullptr);
    auto middle = std::chrono::steady_clock::now();
    // The cairo side uses the same mapping for the flattened paths.
    drwSetMapping(all, {0, 0, kHeight * kUnits - 1, kWidth * kUnits - 1});
    CairoDraw(cr, shapes);
    cairo_surface_flush(surface);
    auto end = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    theirs += std::chrono::duration<double>(end - middle).count();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  drwUnloadFontListOp();
  GlobalFree(fonts);
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["cairo_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}
BENCHMARK(BM_DrawingVsCairo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
