// The fills' libraries read from their folders: Reload of a colour-scheme
// folder of 1,000 ".QCS" files (200 scheme names, each in five files) and
// FillTextureList of a combo box over a textures folder of 200 ".QTR" files,
// each beside the bare engine loads (#30, operations 1109 and 1111) of the
// same files in one run. Prints the time of both and the ratios; the target
// is within 1.2x of the bare loads.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include "fills/library_files.h"
#include "fills/scheme_library.h"
#include "fills/texture_library.h"
#include "fills/texture_list.h"
#include "objects/walk_helpers.h"
#include "preferences/app_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSchemeNames = 200;
constexpr int kFilesPerScheme = 5;
constexpr int kTextures = 200;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The engine and the settings name files in Windows form: drive C: is the
// host's root.
std::string WindowsPath(const fs::path& host) {
  std::string path = "C:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The presentation whose first item has a texture fill, and a copy of it.
qxObject* LoadTextured(bxOwnedObject& texture) {
  const std::string path = WindowsPath(TEXTURED_QSD);
  LPCSTR text = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &text;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  if (qxLoadPresentation(&load) != qxOK) return nullptr;
  bxCIterator slides;
  slides.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  bxCIterator items;
  items.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  qxStyleAttrs style{};
  style.fillKindState = style.fillDataState = qxStateValid;
  if (qxGetFirst(load.result, &slides, &slide) == qxOK && qxGetFirst(slide, &items, &item) == qxOK &&
      qxGetObjectStyle(item, &style) == qxOK)
    texture.reset(static_cast<qxObject*>(style.fillData));
  return load.result;
}

struct Folders {
  fs::path root = fs::temp_directory_path() / ("bench_fill_libraries." + std::to_string(getpid()));
  fs::path schemes = root / "ColorSchemes";
  fs::path textures = root / "Textures";
  fs::path config = root / "config";
  Folders() {
    fs::create_directories(schemes);
    fs::create_directories(textures);
    fs::create_directories(config);
  }
  ~Folders() { fs::remove_all(root); }
  // The bare side loads the files by the paths the engine takes.
  std::vector<CString> Files(const fs::path& folder) const {
    std::vector<CString> paths;
    for (const auto& file : fs::directory_iterator(folder)) paths.emplace_back(WindowsPath(file.path()).c_str());
    return paths;
  }
};

void BM_FillLibraries(benchmark::State& state) {
  Folders folders;
  setenv("QND_CONFIG_DIR", folders.config.c_str(), 1);
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_UNATTENDED", "1", 1);
  bxCQndAppSettings app("BenchFillLibraries");
  app.CreateSettings();
  app.m_pMachineSettings->WriteString("Directories", "ColorSchemes", (WindowsPath(folders.schemes) + "\\").c_str());
  app.m_pMachineSettings->WriteString("Directories", "Textures", (WindowsPath(folders.textures) + "\\").c_str());

  bxOwnedObject texture;
  qxObject* presentation = LoadTextured(texture);
  if (presentation == nullptr || !texture) {
    state.SkipWithError("the textured presentation did not load");
    return;
  }
  for (int name = 0; name < kSchemeNames; ++name) {
    bxCSchemeEntry entry;
    entry.TakeScheme(MakeOwnedObject(kColorSchemeType));
    CString schemeName;
    schemeName.Format("Scheme %03d", name);
    bxSchemeColors colors{};
    for (int i = 0; i < kSchemeColorCount; ++i) colors[static_cast<size_t>(i)] = static_cast<DWORD>(name * 977 + i * 31);
    entry.SetName(schemeName);
    entry.SetColors(colors);
    for (int copy = 0; copy < kFilesPerScheme; ++copy) {
      CString file;
      file.Format("Scheme %03d-%d.QCS", name, copy);
      entry.Save(file, presentation);
    }
  }
  for (int t = 0; t < kTextures; ++t) {
    CString name;
    name.Format("Texture %03d", t);
    bxOwnedObject saved;
    CString title;
    SaveCustomTexture(texture.get(), name, presentation, saved, title);
  }
  const std::vector<CString> schemeFiles = folders.Files(folders.schemes);
  const std::vector<CString> textureFiles = folders.Files(folders.textures);
  const HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 200, 200, 0,
                                       0, 0, nullptr);
  if (schemeFiles.size() != kSchemeNames * kFilesPerScheme || textureFiles.size() != kTextures || combo == 0) {
    state.SkipWithError("the library folders were not made");
    return;
  }

  double reloadSum = 0, bareSchemesSum = 0, fillSum = 0, bareTexturesSum = 0;
  size_t listed = 0, filled = 0;
  for (auto _ : state) {
    bxCSchemeList library;
    double start = ThreadSeconds();
    library.Reload(TRUE, presentation);
    reloadSum += ThreadSeconds() - start;
    listed = library.Entries().size();

    start = ThreadSeconds();
    for (const CString& path : schemeFiles) qxDisposeObject(LoadLibraryFile(path, qx_operation::kColorScheme, presentation));
    bareSchemesSum += ThreadSeconds() - start;

    std::vector<bxTextureEntry> entries;
    start = ThreadSeconds();
    filled = static_cast<size_t>(FillTextureList(combo, TRUE, presentation, entries));
    fillSum += ThreadSeconds() - start;
    entries.clear();

    start = ThreadSeconds();
    for (const CString& path : textureFiles) {
      if (qxObject* picture = LoadLibraryFile(path, qx_operation::kPictureLibrary, presentation))
        qxDeleteObject(presentation, picture);
    }
    bareTexturesSum += ThreadSeconds() - start;
  }
  ::DestroyWindow(combo);
  texture.reset();
  qxDisposeObject(presentation);

  const double n = static_cast<double>(state.iterations());
  const double reload = reloadSum / n * 1e3, bareSchemes = bareSchemesSum / n * 1e3;
  const double fill = fillSum / n * 1e3, bareTextures = bareTexturesSum / n * 1e3;
  state.counters["reload_over_bare"] = reload / bareSchemes;
  state.counters["fill_over_bare"] = fill / bareTextures;
  std::printf("CPU milliseconds a pass:\n");
  std::printf("%-44s %.2f ms (%zu schemes listed)\n", "Reload, 1,000 .QCS files of 200 names", reload, listed);
  std::printf("%-44s %.2f ms\n", "bare loads of the same .QCS files", bareSchemes);
  std::printf("reload/bare %.2f (target 1.2)\n", reload / bareSchemes);
  std::printf("%-44s %.2f ms (%zu entries)\n", "FillTextureList, 200 .QTR files", fill, filled);
  std::printf("%-44s %.2f ms\n", "bare loads of the same .QTR files", bareTextures);
  std::printf("fill/bare %.2f (target 1.2)\n", fill / bareTextures);
}
BENCHMARK(BM_FillLibraries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
