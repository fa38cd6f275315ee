// 300 photographs (JPEG and PNG of 1 to 4 megapixels, GIF of 1 and 2, the
// most a GIF canvas holds; made with ImageMagick) brought in through the media pickers' Load path (the open
// dialog answered with each file, the engine's load and the insertion into
// the presentation) and each shown in a 320 x 240 preview control, beside
// ImageMagick's `mogrify -resize 320x240` of the same files in one run.
// Both sides in CPU seconds (our thread; mogrify's process). Prints the
// ratio as a counter (mogrify time / our time: above 1 means faster; the
// target is above 1).
#include "media/media_import.h"
#include "controls/preview_ctrl.h"

#include <benchmark/benchmark.h>

#include <platform/afx/wnd.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

#include "program_time.h"
#include "thread_clock.h"

namespace {

constexpr int kPhotos = 300;
constexpr int kPreviewWidth = 320, kPreviewHeight = 240;
// Sizes of 1.1, 1.9, 3.0 and 3.9 megapixels.
constexpr struct {
  int width, height;
} kSizes[] = {{1200, 900}, {1600, 1200}, {2000, 1500}, {2300, 1700}};
constexpr const char* kKinds[] = {"jpg", "png", "gif"};

std::filesystem::path Folder() {
  const char* dir = std::getenv("TMPDIR");
  return std::filesystem::path(dir ? dir : "/tmp") / "qnd-bench-picker";
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// One picture per size from a plasma fractal, then each photo a shifted and
// recoloured copy written in its format.
std::vector<std::string> Photos() {
  const std::filesystem::path folder = Folder();
  std::vector<std::string> photos;
  std::filesystem::create_directories(folder / "in");
  for (int s = 0; s < 4; ++s) {
    const std::string base = (folder / ("base" + std::to_string(s) + ".ppm")).string();
    if (!std::filesystem::exists(base) &&
        !Run("convert -size " + std::to_string(kSizes[s].width) + "x" + std::to_string(kSizes[s].height) +
             " -seed " + std::to_string(7 + s) + " plasma:fractal -blur 0x1 " + base))
      return {};
  }
  for (int i = 0; i < kPhotos; ++i) {
    const char* kind = kKinds[(i / 4) % 3];
    // A GIF's canvas holds at most 2,097,152 pixels: GIFs come in the two smaller sizes.
    const int s = std::string(kind) == "gif" ? i % 2 : i % 4;
    char name[32];
    std::snprintf(name, sizeof name, "photo%03d.%s", i, kind);
    const std::string path = (folder / "in" / name).string();
    photos.push_back(path);
    if (std::filesystem::exists(path)) continue;
    const std::string base = (folder / ("base" + std::to_string(s) + ".ppm")).string();
    if (!Run("convert " + base + " -roll +" + std::to_string(i * 37) + "+" + std::to_string(i * 23) +
             " -modulate 100," + std::to_string(80 + i % 40) + "," + std::to_string(80 + (i * 7) % 40) + " " +
             path))
      return {};
  }
  return photos;
}

// The open dialog of the Load button, answered with the next photo.
class NextPhoto : public bxCMediaOpenDialogs {
 public:
  INT_PTR Run(const bxMediaOpenRequest&, bxMediaOpenChoice& choice) override {
    choice.path = next.c_str();
    return IDOK;
  }
  std::string next;
};

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("QuendarBenchPickerHost"); }

void BM_PickerLoadVsMogrify(benchmark::State& state) {
  const std::vector<std::string> photos = Photos();
  if (photos.size() != kPhotos) {
    state.SkipWithError("ImageMagick could not make the photographs");
    return;
  }
  const std::filesystem::path out = Folder() / "out";
  std::filesystem::create_directories(out);
  std::vector<std::string> mogrify = {"mogrify", "-path", out.string(), "-resize", "320x240"};
  mogrify.insert(mogrify.end(), photos.begin(), photos.end());

  RegisterPreviewCtrlClass();
  auto dialogs = std::make_unique<NextPhoto>();
  NextPhoto* dialog = dialogs.get();
  SetMediaOpenDialogs(std::move(dialogs));
  CWnd host;
  host.CreateEx(0, HostClass(), "Picker", WS_POPUP | WS_VISIBLE, 0, 0, kPreviewWidth + 40, kPreviewHeight + 40, 0, 0);
  bxCPreviewCtrl preview;
  preview.CWnd::Create(bxCPreviewCtrl::kClassInfo.name, "", WS_CHILD | WS_VISIBLE,
                       RECT{8, 8, 8 + kPreviewWidth, 8 + kPreviewHeight}, &host, 300);

  double ours = 0, peer = 0;
  int shown = 0;
  std::string refused;
  for (auto _ : state) {
    qxObject* presentation = nullptr;
    qxCreateObject(qxTypePresentation, &presentation, nullptr);
    shown = 0;
    const double start = ThreadNanoseconds();
    for (const std::string& photo : photos) {
      dialog->next = photo;
      qxObject* picture = nullptr;
      if (ImportMediaFile(0x0800, &picture, presentation, &host, nullptr) && preview.Restart(picture))
        ++shown;
      else if (refused.empty())
        refused = photo;
    }
    preview.Restart(nullptr);
    ours += (ThreadNanoseconds() - start) * 1e-9;
    qxDisposeObject(presentation);
    peer += ProgramCpuSeconds(mogrify);
    benchmark::ClobberMemory();
  }
  if (shown != kPhotos) {
    state.SkipWithError(("not every photograph came in and showed, the first refused: " + refused).c_str());
    return;
  }
  state.counters["photos"] = shown;
  state.counters["ratio_vs_mogrify"] = peer / ours;
  state.counters["ours_ms"] = ours * 1000.0 / static_cast<double>(state.iterations());
  state.counters["mogrify_ms"] = peer * 1000.0 / static_cast<double>(state.iterations());
  preview.DestroyWindow();
  host.DestroyWindow();
  SetMediaOpenDialogs(nullptr);
}
BENCHMARK(BM_PickerLoadVsMogrify)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_AUDIO", "null", 1);
  // The engine runs in a context of its own, as in the program.
  bxCRegSettings user(HKEY_CURRENT_USER, "Software\\Quendar\\BenchPickerLoad\\User");
  bxCRegSettings machine(HKEY_CURRENT_USER, "Software\\Quendar\\BenchPickerLoad\\Machine");
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  if (qxOpenContext(&setup, &context) != qxOK) {
    std::printf("bench_picker_load: the engine did not start\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qxCloseContext(context);
  return 0;
}
