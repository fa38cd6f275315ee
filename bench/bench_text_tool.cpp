// 100 characters typed into the 3D program's Text tool on a headless model
// view (DejaVu Sans, size 140, the view redrawn after every key: glyph
// outlines, meshes, grouping, undo records and the wireframe where the new
// character went), beside
// Blender making a text object of the same body and font and converting it
// to a mesh, timed inside its own Python. The peer is skipped when Blender
// is missing. ratio_vs_blender above 1 means faster than Blender.
#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/controls.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "blender_peer.h"
#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "render/offscreen_buffer.h"
#include "solids/text_fonts.h"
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

// The wireframe view without OpenGL, and setting 44 naming DejaVu Sans.
class BenchRequests final : public views::ViewRequests {
 public:
  bool OpenGLDisabled() override { return true; }
  bool GetBinarySetting(int id, void* buffer, int size) override {
    if (id != kTextToolSettingId || size != static_cast<int>(sizeof(TextToolSettings))) return false;
    TextToolSettings settings;
    std::snprintf(settings.faceName, sizeof settings.faceName, "%s", "DejaVu Sans");
    std::memcpy(buffer, &settings, sizeof settings);
    return true;
  }
};

class ViewTextServices final : public TextFontServices {
 public:
  HWND ActiveModelView() override { return window; }
  void Request(int) override {}
  void Report(int) override {}
  double Zoom() override { return GetViewZoom(); }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0.0f; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override {
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  }
  HWND window = 0;
};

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
  if (!platform::display::SetHeadlessScreenFormat(1024, 768, 32)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  ResetModelStore();
  InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  BenchRequests requests;
  views::SetViewRequests(&requests);
  ViewTextServices text;
  InstallTextFontServices(&text);
  SceneContext context;
  OutputWidth = 640;
  OutputHeight = 480;
  double ours = 0;
  int glyphs = 0;
  {
    CFrameWnd frame;
    frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWide, kHigh});
    auto* view = new ZTModelView;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, kWide, kHigh}, &frame, AFX_IDW_PANE_FIRST);
    view->m_bAutoDelete = TRUE;
    frame.SetActiveView(view);
    frame.RecalcLayout();
    view->OnInitialUpdate();
    view->SetZoom(1.0, 0);
    view->UpdateWindow();
    text.window = view->m_hWnd;
    CComboBox faces, sizes;
    faces.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, CRect(0, 0, 150, 150), &frame, 1001);
    sizes.Create(WS_CHILD | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 50, 150), &frame, 1002);
    TextTool tool;
    tool.FillFaceBox(&faces);
    tool.FillSizeBox(&sizes, 0, nullptr, nullptr);
    sizes.SetWindowText("140");
    tool.Activate(view);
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
    frame.DestroyWindow();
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
