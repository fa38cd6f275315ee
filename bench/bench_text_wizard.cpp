// The Text Wizard's default scene: the 3D program started headless, its
// wizard run from the Text Wizard tool with "3D" typed on the Enter Text
// page and every other page left at its first-run pick (the lines centred,
// cell 0 of each gallery), then the finished scene rendered at 640 x 480
// through Save Image's render path; beside POV-Ray 3.7 tracing the same
// mesh, lights and camera as the render tests write them (+A0.3, one
// thread). Prints both times and how well the two silhouettes overlap; the
// target is to be faster than POV-Ray. POV-Ray is a peer that scripts/run
// bench installs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <platform/user.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "output/output_host.h"
#include "output/scene_pass.h"
#include "pov_scene.h"
#include "povray_peer.h"
#include "silhouette.h"
#include "torvex_program.h"
#include "wizards/text_wizard.h"

namespace {

namespace fs = std::filesystem;
using povray_peer::PhaseSeconds;
using povray_peer::Run;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kFormat32 = 68;
constexpr UINT kTextWizardTool = 40078;

WNDPROC g_mainProc = nullptr;

// Each time the wizard waits for input: "3D" into the empty text, else the
// page's way on (Finish on the last page), pressed once it is enabled.
void DriveWizard(HWND sheet) {
  auto* wizard = dynamic_cast<ZTTextWizard*>(CWnd::FromHandlePermanent(sheet));
  if (!wizard) {
    PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  auto* page = dynamic_cast<ZTGenericPropertyPage*>(wizard->GetActivePage());
  if (!page) return;
  if (page->OwnStep() == 1 && !wizard->HasText()) {
    wizard->EnterTextPage().VisibleEdit()->SetWindowText("3D");
    return;
  }
  const int button = page->OwnStep() == 8 ? IDC_PROPSHEET_FINISH : IDC_PROPSHEET_NEXT;
  const HWND control = GetDlgItem(sheet, button);
  if (control && IsWindowEnabled(control))
    PostMessageA(sheet, WM_COMMAND, MAKELONG(button, BN_CLICKED), static_cast<LPARAM>(control));
}

LRESULT CALLBACK DrivingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE) DriveWizard(static_cast<HWND>(lParam));
  return CallWindowProcA(g_mainProc, window, message, wParam, lParam);
}

ScenePicture Picture(ImageBuffer& buffer) {
  ScenePicture picture{kWidth, kHeight, {}};
  const PixelFormat format(kFormat32);
  std::vector<std::uint8_t> row(kWidth * 4);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* pixels = buffer.GetRow(row.data(), y, &format);
    for (int x = 0; x < kWidth; ++x)
      picture.rgb.insert(picture.rgb.end(), {pixels[4 * x + 2], pixels[4 * x + 1], pixels[4 * x]});
  }
  return picture;
}

// The wizard run from the program's main window, then the finished scene
// rendered and traced in `folder`; the figures printed.
void RunWizardScene(benchmark::State& state, TorvexProgram& program, const fs::path& folder) {
  ImageBuffer target;
  const PixelFormat format(kFormat32);
  target.Allocate(kWidth, kHeight, &format, 1.0, 0);
  ScenePass pass;
  pass.width = kWidth;
  pass.height = kHeight;
  pass.target = &target;
  double ours = 0;
  bool rendered = false;
  if (program.Started()) {
    CWnd* frame = program.App().m_pMainWnd;
    const HWND main = frame->m_hWnd;
    g_mainProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(main, GWLP_WNDPROC));
    SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DrivingProc));
    frame->SendMessage(WM_COMMAND, kTextWizardTool, 0);
    SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProc));
    // One render first, so the timed ones find the frame's memory taken before.
    rendered = RenderScenePass(pass, 0, 0) == 0;
  }
  for (auto _ : state) {
    if (!rendered) break;
    const auto start = std::chrono::steady_clock::now();
    rendered = RenderScenePass(pass, 0, 0) == 0;
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (!rendered) {
    state.SkipWithError("the wizard's scene was not rendered");
  } else {
    const std::string scene = (folder / "wizard.pov").string(), peer = (folder / "wizard.ppm").string();
    WritePovScene(scene, ActiveCameraPovView(kWidth, kHeight));
    const std::string log = Run("povray -D +FP File_Gamma=1.0 +WT1 +A0.3 +W" + std::to_string(kWidth) + " +H" +
                                std::to_string(kHeight) + " +I'" + scene + "' +O'" + peer + "'");
    const double parse = PhaseSeconds(log, "Parse Time"), trace = PhaseSeconds(log, "Trace Time");
    ScenePicture theirs;
    const double overlap = ReadPpm(peer, &theirs) ? SilhouetteOverlap(Picture(target), theirs) : 0;
    state.counters["ours_s"] = ours;
    state.counters["pov_parse_s"] = parse;
    state.counters["pov_trace_s"] = trace;
    state.counters["trace_over_ours"] = ours > 0 ? trace / ours : 0;
    state.counters["silhouette_iou"] = overlap;
    std::printf("Text Wizard's \"3D\" 640x480: ours %.4f s, POV-Ray parse %.3f s trace %.3f s (%.2fx ours), "
                "silhouette IoU %.3f\n",
                ours, parse, trace, ours > 0 ? trace / ours : 0, overlap);
  }
}

void BM_TextWizardScene(benchmark::State& state) {
  char name[] = "/tmp/bench_text_wizard.XXXXXX";
  if (mkdtemp(name) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const fs::path folder = name;
  // The maps the materials reflect.
  const fs::path install = QND_TORVEX_INSTALL;
  fs::copy(install / "MAPS", folder / "MAPS", fs::copy_options::recursive);
  {
    // The start's New Model dialog goes unanswered; the wizard is driven.
    TorvexProgram program(install, folder, false);
    RunWizardScene(state, program, folder);
  }
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_TextWizardScene)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
