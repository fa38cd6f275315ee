// A typed character and a Backspace in the 3D program's Text tool after a
// 20-character text, on a shaded model view (the OpenGL device over OSMesa)
// at the program's first-run view size and filling a 1920 x 1080 screen:
// the key, the glyph made or taken away, the device's lists and the view's
// pixels. Each against the 16.7 ms of a 60 Hz frame.
#include <platform/display.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <span>
#include <vector>

#include "frame_figures.h"
#include "geometry/core_services.h"
#include "model_view_window.h"
#include "render/devices/render_device.h"
#include "solids/text_fonts.h"
#include "text_tool_setup.h"
#include "tools/text_tool.h"
#include "views/view_requests.h"

namespace {

constexpr int kScreenWide = 1920, kScreenHigh = 1080;
// 20 characters.
constexpr const char* kText = "Bevelled text sample";
static_assert(std::char_traits<char>::length(kText) == 20);

// The program's answer to a glyph taken away: the view's device forgets it.
class KeyGeometryServices final : public CoreGeometryServices {
 public:
  void RenderDeviceForgetObjects(std::span<const std::int16_t> handles) override {
    RenderDevice* device = GetActiveRenderDevice();
    if (!device) return;
    const std::vector<std::uint16_t> list(handles.begin(), handles.end());
    device->ObjectsRemoved(list.data(), static_cast<int>(list.size()));
  }
};

// A key as the view hands it to the tool, and the paint it leaves pending.
double KeyMilliseconds(TextTool& tool, ZTModelView* view, UINT key) {
  const auto start = std::chrono::steady_clock::now();
  tool.OnChar(key, 1, 0);
  view->UpdateWindow();
  return MillisecondsSince(start);
}

void BM_TextToolKeys(benchmark::State& state) {
  if (!EmptySceneOnScreen(kScreenWide, kScreenHigh)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  TextToolRequests requests(true);
  views::SetViewRequests(&requests);
  ViewTextServices text;
  InstallTextFontServices(&text);
  KeyGeometryServices geometry;
  InstallGeometryServices(&geometry);
  std::vector<double> typed, erased;
  {
    ModelViewWindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ZTModelView* view = window.view;
    text.window = view->m_hWnd;
    TextTool tool;
    const TextToolRibbon ribbon(&window.frame, tool, view, "140");
    if (!tool.Font() || !view->GetRenderDevice()) {
      state.SkipWithError(tool.Font() ? "the view has no OpenGL device" : "DejaVu Sans could not be made");
    } else {
      CPoint click(10, static_cast<int>(state.range(1)) / 2);
      tool.OnLButtonUp(&click);
      for (const char* c = kText; *c; ++c) KeyMilliseconds(tool, view, static_cast<unsigned char>(*c));
      for (auto _ : state) {
        typed.push_back(KeyMilliseconds(tool, view, 'g'));
        erased.push_back(KeyMilliseconds(tool, view, VK_BACK));
      }
    }
    tool.Deactivate();
  }
  InstallGeometryServices(nullptr);
  InstallTextFontServices(nullptr);
  views::SetViewRequests(nullptr);
  platform::display::SetHeadlessScreenSize(1024, 768);
  ReportFigures(state, "typed", typed, kSixtyHertzMs);
  ReportFigures(state, "backspace", erased, kSixtyHertzMs);
}
// The program's first-run view, and a view filling the screen.
BENCHMARK(BM_TextToolKeys)->Args({476, 355})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
