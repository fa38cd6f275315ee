// 100 characters typed into the 3D program's Text tool on a headless model
// view (DejaVu Sans, size 140, the view redrawn after every key: glyph
// outlines, meshes, grouping, undo records and the wireframe where the new
// character went), beside
// Blender making a text object of the same body and font and converting it
// to a mesh, timed inside its own Python. The peer is skipped when Blender
// is missing. ratio_vs_blender above 1 means faster than Blender.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "blender_peer.h"
#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "model_view_window.h"
#include "solids/text_fonts.h"
#include "text_tool_setup.h"
#include "thread_clock.h"
#include "tools/text_tool.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr int kWide = 800, kHigh = 600;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// 100 characters.
constexpr const char* kBody =
    "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs! 0123456789 ABC";
static_assert(std::char_traits<char>::length(kBody) == 100);

// Seconds Blender takes to make the text object and its mesh, or a negative value.
double BlenderSeconds() {
  const std::string script = "/tmp/qnd_bench_text_tool.py";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fprintf(f,
                 "import bpy, time\n"
                 "font = bpy.data.fonts.load('%s')\n"
                 "body = %s\n"
                 "n = 10\n"
                 "t0 = time.perf_counter()\n"
                 "for i in range(n):\n"
                 "    cu = bpy.data.curves.new('t', 'FONT')\n"
                 "    cu.body = body\n"
                 "    cu.font = font\n"
                 "    cu.size = 1.4\n"
                 "    cu.resolution_u = 4\n"
                 "    ob = bpy.data.objects.new('t', cu)\n"
                 "    bpy.context.collection.objects.link(ob)\n"
                 "    dg = bpy.context.evaluated_depsgraph_get()\n"
                 "    me = bpy.data.meshes.new_from_object(ob.evaluated_get(dg))\n"
                 "    bpy.data.objects.remove(ob)\n"
                 "    bpy.data.curves.remove(cu)\n"
                 "    bpy.data.meshes.remove(me)\n"
                 "print('QND_SECONDS', (time.perf_counter() - t0) / n)\n",
                 kFontFile, ("'" + std::string(kBody) + "'").c_str());
    std::fclose(f);
  }
  return blender_peer::Figure(blender_peer::Run(script, {}), "QND_SECONDS");
}

void BM_TextToolHundredKeysVsBlender(benchmark::State& state) {
  if (!EmptySceneOnScreen(1024, 768)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  // The wireframe view without OpenGL.
  TextToolRequests requests(false);
  views::SetViewRequests(&requests);
  ViewTextServices text;
  InstallTextFontServices(&text);
  double ours = 0;
  int glyphs = 0;
  {
    ModelViewWindow window(kWide, kHigh);
    ZTModelView* view = window.view;
    view->SetZoom(1.0, 0);
    view->UpdateWindow();
    text.window = view->m_hWnd;
    TextTool tool;
    const TextToolRibbon ribbon(&window.frame, tool, view, "140");
    if (!tool.Font()) {
      state.SkipWithError("DejaVu Sans could not be made");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        ResetModelStore();
        InitViewAndCamera();
        UpdateViewMatrix();
        UpdateCameraMatrix();
        CPoint click(20, 300);
        tool.OnLButtonUp(&click);
        state.ResumeTiming();
        const double start = ThreadNanoseconds();
        for (const char* c = kBody; *c; ++c) {
          tool.OnChar(static_cast<unsigned char>(*c), 1, 0);
          // The view draws again where the new character went.
          TheSelectionManager().InvalidateAllScreenRects();
          const WindowRect r = TheSelectionManager().GetBoundsRect(2);
          const RECT changed{r.left, r.top, r.right, r.bottom};
          view->InvalidateRect(&changed, FALSE);
          view->UpdateWindow();
        }
        ours += ThreadNanoseconds() - start;
        glyphs = tool.Font()->EntryCount();
      }
    }
    tool.Deactivate();
  }
  InstallTextFontServices(nullptr);
  views::SetViewRequests(nullptr);
  static const double blender = BlenderSeconds();
  const double runs = static_cast<double>(state.iterations());
  state.counters["entries"] = glyphs;
  state.counters["ours_ms"] = ours / 1e6 / runs;
  if (blender > 0) {
    state.counters["blender_ms"] = blender * 1e3;
    state.counters["ratio_vs_blender"] = blender * 1e9 / (ours / runs);
  }
}
BENCHMARK(BM_TextToolHundredKeysVsBlender)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
