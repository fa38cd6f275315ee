// The text engine against pango and cairo on the same work: 10,000 words
// with bold and italic runs at 12 points in 6-inch lines of Liberation
// Sans, laid out in full and drawn into a 1920 x 1080 24-bit DIB (pango:
// a cairo image surface of the same size), antialiasing off on both sides.
// Prints both times and their ratio (pango / ours: 1 or more meets the
// target of being at least as fast as pango).
#include <platform/gdi.h>

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/txengine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kWords = 10000;
constexpr int kDpi = 72;

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Span {
  LONG first;  // position of the word's first character, from 1
  LONG length;
  bool bold;
  bool italic;
};

// Words of 2 to 9 letters; every 7th word bold, every 11th italic.
std::string Words(std::vector<Span>* spans) {
  static const char* kWordsList[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing",
                                     "elit", "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore"};
  std::string text;
  for (int i = 0; i < kWords; ++i) {
    if (i > 0) text += (i % 120 == 0) ? '\n' : ' ';
    const std::string word = kWordsList[(i * 7 + i / 3) % 15];
    spans->push_back({static_cast<LONG>(text.size()) + 1, static_cast<LONG>(word.size()), i % 7 == 0, i % 11 == 0});
    text += word;
  }
  return text;
}

void BM_TextVsPango(benchmark::State& state) {
  std::vector<Span> spans;
  const std::string words = Words(&spans);

  qxTextContext* context = txNewContext();
  context->dpiX = context->dpiY = kDpi;
  context->dpiFixX = context->dpiFixY = kDpi * tx::kInch;
  qxTextInstance* text = txNewInstance(context);
  txSetScale(text, tx::kInch, tx::kInch);
  txSetLayoutSize(text, 6 * tx::kInch, 1000 * tx::kInch);
  txReplaceSelection(text, words.c_str());
  for (const Span& s : spans) {
    if (!s.bold && !s.italic) continue;
    const txSelection range{s.first, s.first + s.length - 1, 1};
    txSetSelection(text, &range);
    txSetRunAttr(text, (s.bold ? 1 : 0) | (s.italic ? 2 : 0), 3);
  }
  const txSelection caret{1, 1, 0};
  txSetSelection(text, &caret);

  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(dc, section);
  txDrawOptions options{};
  options.dc = dc;
  options.box = {0, 0, kWidth, kHeight};
  options.flags = 1;
  options.background = RGB(255, 255, 255);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* fontOptions = cairo_font_options_create();
  cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_NONE);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fontOptions);
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), kDpi);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 12");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, 6 * kDpi * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  PangoAttrList* attrs = pango_attr_list_new();
  for (const Span& s : spans) {
    auto place = [&](PangoAttribute* a) {
      a->start_index = static_cast<guint>(s.first - 1);
      a->end_index = static_cast<guint>(s.first - 1 + s.length);
      pango_attr_list_insert(attrs, a);
    };
    if (s.bold) place(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (s.italic) place(pango_attr_style_new(PANGO_STYLE_ITALIC));
  }

  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours += Seconds([&] {
      txRelayout(text, 0);
      txDrawText(text, &options);
    });
    theirs += Seconds([&] {
      pango_layout_set_text(layout, words.c_str(), static_cast<int>(words.size()));
      pango_layout_set_attributes(layout, attrs);
      int w = 0, h = 0;
      pango_layout_get_pixel_size(layout, &w, &h);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, 0, 0);
      pango_cairo_show_layout(cr, layout);
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(w + h);
    });
  }
  state.counters["lines"] = static_cast<double>(text->lines.size());
  state.counters["ours_ms"] = ours * 1000 / static_cast<double>(state.iterations());
  state.counters["pango_ms"] = theirs * 1000 / static_cast<double>(state.iterations());
  state.counters["ratio_vs_pango"] = theirs / ours;

  pango_attr_list_unref(attrs);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_font_options_destroy(fontOptions);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
  txDestroy(text);
  txDestroyContext(context);
}
BENCHMARK(BM_TextVsPango)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both sides find their fonts through the same pinned fontconfig setup.
  setenv("FONTCONFIG_FILE", QND_FONTS_CONF, 1);
  setenv("QND_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Pango's font map lets go of fontconfig's caches before the platform
  // layer shuts fontconfig down at exit.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  return 0;
}
