// A 2D line chart of 20 series x 2,000 points with markers, legend and
// labels, and a 50-slice pie, built and drawn by the chart engine's default
// callbacks and a GDI text callback on a 1920 x 1080 memory DC, beside cairo
// drawing the same recorded primitives and texts on an image surface. The
// counter "ratio" is cairo's drawing time over our build and draw (above 1:
// ours is faster).
#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTextHeight = 13;
// The frame in 16.16 inches at 96 pixels per inch, so that texts keep their size.
constexpr chtBox kFrame{0, 0, 0, kWidth * 65536 / 96, kHeight * 65536 / 96, 0};

enum class Kind { Rect, RoundRect, Ellipse, Polyline, Polygon, Curve, Text };

// A primitive in device pixels as the default callbacks map it.
struct Recorded {
  Kind kind;
  bool filled;
  RECT box;
  std::vector<POINT> points;
  std::string text;
};

std::vector<Recorded>& Scene() {
  static std::vector<Recorded> primitives;
  return primitives;
}

RECT MapBox(const chtPrimitive* p) {
  const POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2] = {};
  chtMapPoints(nullptr, corners, mapped, 2);
  return {mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y};
}

LONG Record(Kind kind, const chtPrimitive* p) {
  Recorded r{kind, p->style != 0, MapBox(p), {}, p->text != nullptr ? p->text : ""};
  if (p->points != nullptr && p->count > 0) {
    r.points.resize(static_cast<size_t>(p->count));
    chtMapPoints(nullptr, p->points, r.points.data(), p->count);
    if (p->outline != 0) r.kind = Kind::Curve;
  }
  Scene().push_back(std::move(r));
  return 0;
}

#define RECORDER(name, kind) \
  LONG name(chtDocument*, HDC, chtPrimitive* p) { return Record(kind, p); }
RECORDER(RecordRect, Kind::Rect)
RECORDER(RecordRoundRect, Kind::RoundRect)
RECORDER(RecordEllipse, Kind::Ellipse)
RECORDER(RecordPolyline, Kind::Polyline)
RECORDER(RecordPolygon, Kind::Polygon)
RECORDER(RecordText, Kind::Text)
#undef RECORDER

HFONT g_font = 0;

// The host's text: the label font, from the top left of the text's box.
LONG DrawHostText(chtDocument*, HDC hdc, chtPrimitive* p) {
  if (p->text == nullptr) return 0;
  RECT box = MapBox(p);
  SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old = SelectObject(hdc, g_font);
  DrawTextA(hdc, p->text, -1, &box, DT_LEFT | DT_NOCLIP);
  SelectObject(hdc, old);
  return 0;
}

struct Chart {
  chtDocument document;
  chtChart* chart = nullptr;

  Chart(uint16_t type, int series, int points, double (*value)(int, int)) {
    document.Init();
    chtInitOperations(&document.operations);
    chtNewChart(&document, &chart, 0);
    chart->type = type;
    chart->rangeSeries = series;
    chart->rangePoints = points;
    chart->values = static_cast<double*>(bxNewPtrN(8 * series * points));
    for (int s = 0; s < series; ++s)
      for (int p = 0; p < points; ++p) chart->values[s * points + p] = value(s, p);
    chtRebuildSeries(chart);
    chart->legend.show = 1;
    Host();
  }
  ~Chart() { document.Destroy(); }

  void Host() {
    chtInitOperations(&document.operations);
    document.operations.drawText = DrawHostText;
  }
  void Recorders() {
    chtOperations& ops = document.operations;
    ops.drawRect = RecordRect;
    ops.drawRoundRect = RecordRoundRect;
    ops.drawEllipse = RecordEllipse;
    ops.drawPolyline = RecordPolyline;
    ops.drawPolygon = RecordPolygon;
    ops.drawText = RecordText;
  }
  void BuildAndDraw(HDC dc) {
    chtSetScale(chart, &kFrame);
    const RECT device{0, 0, kWidth, kHeight};
    const LONG data[4] = {kFrame.x0, kFrame.y0, kFrame.x1, kFrame.y1};
    chtDrawPass(chart, dc, &device, CHT_PASS_FRAME | CHT_PASS_PLOT, data);
  }
};

double LineValue(int s, int p) { return 10 + 40 * std::sin(0.01 * p + s); }
double SliceValue(int s, int) { return 1 + s % 7; }

void Path(cairo_t* cr, const Recorded& r) {
  const std::vector<POINT>& q = r.points;
  cairo_move_to(cr, q[0].x + 0.5, q[0].y + 0.5);
  if (r.kind == Kind::Curve) {
    for (size_t i = 1; i + 2 < q.size(); i += 3)
      cairo_curve_to(cr, q[i].x + 0.5, q[i].y + 0.5, q[i + 1].x + 0.5, q[i + 1].y + 0.5, q[i + 2].x + 0.5,
                     q[i + 2].y + 0.5);
    return;
  }
  for (size_t i = 1; i < q.size(); ++i) cairo_line_to(cr, q[i].x + 0.5, q[i].y + 0.5);
}

void FillAndStroke(cairo_t* cr, bool filled) {
  if (filled) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
}

void CairoDraw(cairo_t* cr, const std::vector<Recorded>& scene) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kTextHeight);
  for (const Recorded& r : scene) {
    const RECT& b = r.box;
    switch (r.kind) {
      case Kind::Rect:
      case Kind::RoundRect:
        cairo_rectangle(cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
        FillAndStroke(cr, r.filled);
        break;
      case Kind::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, (b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0);
        cairo_scale(cr, std::max(1L, static_cast<long>(b.right - b.left)) / 2.0,
                    std::max(1L, static_cast<long>(b.bottom - b.top)) / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillAndStroke(cr, r.filled);
        break;
      case Kind::Polyline:
        if (r.points.empty()) break;
        Path(cr, r);
        FillAndStroke(cr, false);
        break;
      case Kind::Polygon:
      case Kind::Curve:
        if (r.points.empty()) break;
        Path(cr, r);
        cairo_close_path(cr);
        FillAndStroke(cr, r.filled);
        break;
      case Kind::Text:
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, b.left, b.top + kTextHeight);
        cairo_show_text(cr, r.text.c_str());
        break;
    }
  }
}

struct Surface {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;
  Surface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

void RunBeside(benchmark::State& state, uint16_t type, int series, int points, double (*value)(int, int),
               void (*shape)(chtChart*)) {
  g_font = CreateFontA(-kTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  Surface surface;
  Chart chart(type, series, points, value);
  shape(chart.chart);
  Scene().clear();
  chart.Recorders();
  chart.BuildAndDraw(surface.dc);
  const std::vector<Recorded> scene = Scene();
  chart.Host();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(image);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    PatBlt(surface.dc, 0, 0, kWidth, kHeight, WHITENESS);
    chart.BuildAndDraw(surface.dc);
    auto middle = Clock::now();
    CairoDraw(cr, scene);
    cairo_surface_flush(image);
    auto end = Clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    theirs += std::chrono::duration<double>(end - middle).count();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  DeleteObject(g_font);
  size_t texts = 0;
  for (const Recorded& r : scene) texts += r.kind == Kind::Text;
  state.counters["primitives"] = static_cast<double>(scene.size());
  state.counters["texts"] = static_cast<double>(texts);
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["cairo_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}

void BM_LineChartVsCairo(benchmark::State& state) {
  RunBeside(state, 4, 20, 2000, LineValue, [](chtChart* c) {
    c->showMarkers = 1;
    c->axes[0].majorGrid = c->axes[1].majorGrid = 1;
  });
}
BENCHMARK(BM_LineChartVsCairo)->Unit(benchmark::kMillisecond);

void BM_PieVsCairo(benchmark::State& state) {
  RunBeside(state, 7, 50, 1, SliceValue, [](chtChart* c) {
    c->explodeSegments = 1;
    c->explode[3] = 20;
  });
}
BENCHMARK(BM_PieVsCairo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
