// A catalog category of 200 object catalog files (64 x 64 8-bit thumbnails)
// loaded into the catalog's list and every entry painted into a 20 x 10
// sheet, beside ImageMagick's montage making a contact sheet of the same
// thumbnails as BMP files in one run. Both sides are timed in CPU seconds
// (the program's thread; montage's process). Prints the ratio as a counter
// (montage time / our time: above 1 means faster; the target is above 1).
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog_writer.h"
#include "images/host_files.h"
#include "program_time.h"
#include "shell/catalog/catalog_list_box.h"
#include "shell/catalog/catalog_target.h"
#include "thread_clock.h"

namespace {

constexpr int kEntries = 200, kSide = 64, kColumns = 20, kRows = kEntries / kColumns;

class NoTarget : public CatalogTarget {
 public:
  bool ModelViewScreenRect(RECT*) override { return false; }
  int InsertGroupFromStream(ByteStream&, const POINT*) override { return 0; }
  void ShowEmptyCatalogObject() override {}
  void ShowNotAGroupFile(const char*) override {}
  HCURSOR DropCursor() override { return 0; }
  void FocusMainWindow() override {}
  bool GetBinarySetting(int, void*, int) override { return false; }
  bool SetBinarySetting(int, const void*, int) override { return true; }
};

std::filesystem::path Folder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qnd-bench-catalog";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "category");
  std::filesystem::create_directories(folder / "bmp");
  const std::vector<std::uint8_t> object(2000, 0x5A);
  for (int i = 0; i < kEntries; ++i) {
    const std::vector<std::uint8_t> thumbnail = EightBitBmp(kSide, kSide, CubePalette(), [i](int x, int y) {
      return static_cast<std::uint8_t>((x * 7 + y * 3 + i * 11 + (x ^ y)) % 216);
    });
    char name[32];
    std::snprintf(name, sizeof name, "Object%03d", i);
    WriteHostFile((folder / "category" / (std::string(name) + ".cco")).string(), CatalogFileBytes(thumbnail, object));
    WriteHostFile((folder / "bmp" / (std::string(name) + ".bmp")).string(), thumbnail);
  }
  return folder;
}

void BM_CatalogCategoryVsMontage(benchmark::State& state) {
  platform::display::SetHeadlessScreenSize(1600, 900);
  const std::filesystem::path folder = Folder();
  const std::string category = WindowsFolderName((folder / "category").string());
  std::vector<std::string> montage = {"montage"};
  for (int i = 0; i < kEntries; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Object%03d.bmp", i);
    montage.push_back((folder / "bmp" / name).string());
  }
  montage.insert(montage.end(), {"-tile", "20x10", "-geometry", "+0+0", (folder / "sheet.bmp").string()});

  WNDCLASSA wc{};
  wc.lpfnWndProc = &::DefWindowProcA;
  wc.lpszClassName = "BenchCatalog";
  RegisterClassA(&wc);
  CWnd host;
  host.CreateEx(0, "BenchCatalog", "catalog", WS_POPUP, 0, 0, 1400, 800, 0, 0);
  NoTarget target;
  ObjectCatalogListBox list(target);
  list.Create(WS_CHILD | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_SORT, RECT{0, 0, 1400, 800}, &host, 132);
  list.show_labels = false;

  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kColumns * kSide, -kRows * kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC sheet = CreateCompatibleDC(0);
  void* bits = nullptr;
  HBITMAP sheetBitmap = CreateDIBSection(sheet, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ before = SelectObject(sheet, sheetBitmap);

  double ours = 0, peer = 0;
  int listed = 0;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    list.LoadFolder(category.c_str());
    listed = list.GetCount();
    for (int i = 0; i < listed; ++i) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_LISTBOX;
      item.itemID = static_cast<UINT>(i);
      item.itemAction = ODA_DRAWENTIRE;
      item.hDC = sheet;
      const int x = (i % kColumns) * kSide, y = (i / kColumns) * kSide;
      item.rcItem = RECT{x, y, x + kSide, y + kSide};
      item.itemData = list.GetItemData(i);
      list.DrawItem(&item);
    }
    ours += (ThreadNanoseconds() - start) * 1e-9;
    peer += ProgramCpuSeconds(montage);
    benchmark::ClobberMemory();
  }
  state.counters["entries"] = listed;
  state.counters["ratio_vs_montage"] = peer / ours;
  state.counters["ours_ms"] = ours * 1000.0 / static_cast<double>(state.iterations());
  state.counters["montage_ms"] = peer * 1000.0 / static_cast<double>(state.iterations());
  list.RemoveAll();
  list.DestroyWindow();
  SelectObject(sheet, before);
  DeleteObject(sheetBitmap);
  DeleteDC(sheet);
  host.DestroyWindow();
}
BENCHMARK(BM_CatalogCategoryVsMontage)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
