// The Resources pane in Large Icons over 1,000 picture resources (PNG
// photographs of 320 x 240, made with ImageMagick) in the authoring program
// running headless: the pane switched to Large Icons and its list scrolled
// from top to bottom a page at a time, each page painted, so that every
// 60 x 60 thumbnail is drawn as the list asks for it; beside ImageMagick's
// `montage -geometry 60x60+0+0` of the same files, in one run. Both sides
// in CPU seconds (our thread; montage's process). Prints the ratio as a
// counter (montage time / our time: above 1 means faster; the target is
// above 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <platform/user.h>
#include <qnden50/objects.h>

#include "media/media_import.h"
#include "media/resource_view.h"
#include "panes/popup_view.h"
#include "program_time.h"
#include "quendar_program.h"

namespace {

using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kPictures = 1000;
constexpr UINT kShowResources = 40211;

std::filesystem::path Folder() {
  const char* dir = std::getenv("TMPDIR");
  return std::filesystem::path(dir ? dir : "/tmp") / "qnd-bench-resource-pane";
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// One plasma picture, then each a shifted and recoloured copy.
std::vector<std::string> Pictures() {
  const std::filesystem::path folder = Folder();
  std::filesystem::create_directories(folder / "in");
  const std::string base = (folder / "base.ppm").string();
  if (!std::filesystem::exists(base) && !Run("convert -size 320x240 -seed 11 plasma:fractal " + base)) return {};
  std::vector<std::string> pictures;
  for (int i = 0; i < kPictures; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "picture%04d.png", i);
    const std::string path = (folder / "in" / name).string();
    pictures.push_back(path);
    if (std::filesystem::exists(path)) continue;
    if (!Run("convert " + base + " -roll +" + std::to_string(i * 7) + "+" + std::to_string(i * 3) + " -modulate 100," +
             std::to_string(70 + i % 60) + "," + std::to_string(60 + (i * 13) % 80) + " " + path))
      return {};
  }
  return pictures;
}

// The pane's view once the Resources command has shown it.
bxCResourceView* ShowPane() {
  auto* frame = dynamic_cast<bxCMainWnd*>(qndGetMainWnd());
  if (frame == nullptr) return nullptr;
  frame->SendMessage(WM_COMMAND, kShowResources);
  Pump();
  bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_RESOURCES);
  return pane != nullptr ? dynamic_cast<bxCResourceView*>(pane->GetView()) : nullptr;
}

// Large Icons, then the list painted a page at a time from top to bottom;
// the thumbnails the list holds afterwards.
int ScrollThrough(bxCResourceView& view) {
  view.SendMessage(WM_COMMAND, ID_RESOURCE_LARGE_ICONS);
  CListCtrl& list = view.List();
  list.UpdateWindow();
  RECT client{};
  list.GetClientRect(&client);
  for (int before = -1; ::GetScrollPos(list.m_hWnd, SB_VERT) != before;) {
    before = ::GetScrollPos(list.m_hWnd, SB_VERT);
    list.Scroll(CSize(0, client.bottom - client.top));
    list.UpdateWindow();
  }
  const HIMAGELIST thumbnails = static_cast<HIMAGELIST>(list.SendMessage(LVM_GETIMAGELIST, LVSIL_NORMAL));
  return thumbnails != 0 ? ImageList_GetImageCount(thumbnails) : 0;
}

void BM_ResourcePaneVsMontage(benchmark::State& state) {
  const std::vector<std::string> pictures = Pictures();
  if (pictures.size() != kPictures) {
    state.SkipWithError("ImageMagick could not make the pictures");
    return;
  }
  const std::string sheet = (Folder() / "sheet.png").string();
  std::vector<std::string> montage = {"montage"};
  montage.insert(montage.end(), pictures.begin(), pictures.end());
  montage.insert(montage.end(), {"-geometry", "60x60+0+0", sheet});

  bxUseResourceView();
  Program program("bench_resource_pane");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  for (const std::string& picture : pictures) {
    qxObject* resource = nullptr;
    if (!LoadMediaFileAsResource(picture.c_str(), 0x0800, &resource, presentation, nullptr, nullptr)) {
      state.SkipWithError(("a picture did not come in: " + picture).c_str());
      return;
    }
  }
  bxCResourceView* view = ShowPane();
  if (view == nullptr || view->List().GetItemCount() != kPictures) {
    state.SkipWithError("the pane did not list every picture");
    return;
  }

  double ours = 0, peer = 0;
  int drawn = 0;
  for (auto _ : state) {
    // Preview List first, so that every thumbnail is asked for anew.
    view->SetViewMode(3, TRUE);
    Pump();
    const double start = ThreadSeconds();
    drawn = ScrollThrough(*view);
    ours += ThreadSeconds() - start;
    peer += ProgramCpuSeconds(montage);
    benchmark::ClobberMemory();
  }
  if (drawn != kPictures) {
    state.SkipWithError(("the scroll drew " + std::to_string(drawn) + " thumbnails").c_str());
    return;
  }
  state.counters["thumbnails"] = drawn;
  state.counters["ratio_vs_montage"] = peer / ours;
  state.counters["ours_ms"] = ours * 1000.0 / static_cast<double>(state.iterations());
  state.counters["montage_ms"] = peer * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResourcePaneVsMontage)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
