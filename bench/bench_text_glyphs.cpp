// The 95 printable ASCII glyphs of DejaVu Sans typed into glyph meshes (outline
// reading, curve flattening, hole sorting, model commit, grouping), beside
// Blender turning the same text into a mesh at the same curve resolution,
// timed inside its own Python. The peer is skipped when Blender is missing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <platform/gdi.h>

#include "geometry/model_reset.h"
#include "solids/text_fonts.h"

namespace {

// Only the Blender script loads this path; the glyph meshes get their font by face name.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void TypeAsciiGlyphs(benchmark::State& state) {
  ResetModelStore();
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = 72;
  const std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  HDC dc = CreateCompatibleDC(0);
  // A font object may exist and still have no GDI font behind it, so both are checked before the
  // handle is selected.
  if (!font || font->GetGdiFont() == 0) {
    state.SkipWithError("DejaVu Sans could not be created");
    return;
  }
  HGDIOBJ old = SelectObject(dc, font->GetGdiFont());
  for (auto _ : state) {
    // Every iteration starts from an empty model store, a cleared font and the pen at the origin,
    // so glyphs from the previous pass are not carried over. The reset itself stays out of the
    // time.
    state.PauseTiming();
    ResetModelStore();
    font->Clear();
    PenX = PenY = 0;
    state.ResumeTiming();
    // Codes 32 to 126, which is the 95 counted as items below.
    for (int c = 32; c < 127; ++c) font->TypeKey(dc, c, 1, nullptr);
    benchmark::DoNotOptimize(font->GetGroupObject());
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  state.SetItemsProcessed(state.iterations() * 95);
}
BENCHMARK(TypeAsciiGlyphs)->Unit(benchmark::kMillisecond);

// Seconds per text-to-mesh conversion as Blender measures them, or a negative value.
double BlenderSecondsPerText() {
  const std::string script = "/tmp/qnd_bench_text_glyphs.py";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fprintf(f,
                 "import bpy, time\n"
                 "font = bpy.data.fonts.load('%s')\n"
                 "text = ''.join(chr(c) for c in range(32, 127))\n"
                 "n = 20\n"
                 "t0 = time.perf_counter()\n"
                 "for i in range(n):\n"
                 "    cu = bpy.data.curves.new('t', 'FONT')\n"
                 "    cu.body = text\n"
                 "    cu.font = font\n"
                 "    cu.resolution_u = 4\n"
                 "    ob = bpy.data.objects.new('t', cu)\n"
                 "    bpy.context.collection.objects.link(ob)\n"
                 "    dg = bpy.context.evaluated_depsgraph_get()\n"
                 "    me = bpy.data.meshes.new_from_object(ob.evaluated_get(dg))\n"
                 "    bpy.data.objects.remove(ob)\n"
                 "    bpy.data.curves.remove(cu)\n"
                 "    bpy.data.meshes.remove(me)\n"
                 "print('QND_SECONDS', (time.perf_counter() - t0) / n)\n",
                 kFontFile);
    std::fclose(f);
  }
  // popen runs a shell, so it succeeds even when blender can't be found. That case shows up as
  // output without a QND_SECONDS line, and seconds stays at -1.
  FILE* pipe = popen(("blender -b --factory-startup --python " + script + " 2>/dev/null").c_str(), "r");
  if (!pipe) return -1;
  double seconds = -1;
  char line[512];
  // Blender prints lines of its own too. Those fail the match and leave seconds untouched.
  while (std::fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "QND_SECONDS %lf", &seconds) == 1) break;
  pclose(pipe);
  return seconds;
}

void BlenderAsciiGlyphs(benchmark::State& state) {
  // Static, so Blender is started once per process even if the library calls this function again.
  static const double seconds = BlenderSecondsPerText();
  if (seconds < 0) {
    state.SkipWithError("blender is not installed");
    return;
  }
  // Nothing is measured here; the average from Blender is passed on as the iteration's time. At
  // 0.019 s, 95 items come out as 5000 per second.
  for (auto _ : state) state.SetIterationTime(seconds);
  state.SetItemsProcessed(state.iterations() * 95);
}
// One iteration is enough, as each would report the same stored figure.
BENCHMARK(BlenderAsciiGlyphs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
