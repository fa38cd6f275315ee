// Writes the installed chart formats, one of each chart type named by its
// pattern ("AA000000.QGF" for 2D columns), into <folder>:
//   quendarchartformats <folder>
// Each is a chart over sample data in that type, stored through the
// engine's save of a chart format.
#include <platform/clock.h>
#include <platform/wall_clock.h>
#include <qnden50/charts.h>
#include <qnden50/editing.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "charts/chart_sample.h"
#include "charts/chart_types.h"

namespace {

// 1 January 2026, 09:00 UTC, in 100-ns intervals since 1601.
constexpr uint64_t kSavedAt = 116444736000000000ull + 1767258000ull * 10'000'000ull;

std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + std::filesystem::absolute(host).lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quendarchartformats <folder>\n");
    return 2;
  }
  platform::SetClockSource(std::make_shared<platform::VirtualClock>());
  platform::SetWallClock(kSavedAt);
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  int failures = 0;
  for (const ChartTypeEntry& entry : ChartTypeNames()) {
    CString name;
    std::string file;
    if (LoadChartTypeName(name, entry.type)) {
      file = static_cast<const char*>(LastLine(name));
      file.replace(file.find("??????"), 6, "000000");
    }
    qxObject* presentation = nullptr;
    qxObject* slide = nullptr;
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    LONG status = file.empty() ? qxNotFound : qxCreateObject(qxTypePresentation, &presentation, nullptr);
    if (status == qxOK) status = qxGetFirst(presentation, &walk, &slide);
    qxObject* chart = status == qxOK ? AddSampleChart(presentation, slide, 4, 6) : nullptr;
    if (chart != nullptr) {
      qxChartAttrs attrs{};
      attrs.states[0] = qxStateValid;
      attrs.values[0] = entry.type;
      status = qxSetChartAttrs(chart, &attrs);
      if (status == qxOK) status = qxRefreshObject(chart);
      if (status == qxOK) status = SaveChartFormat(presentation, chart, WindowsPath(folder / file));
    } else if (status == qxOK) {
      status = qxNotFound;
    }
    if (status != qxOK) {
      std::fprintf(stderr, "quendarchartformats: type 0x%04X (%s): status %ld\n", entry.type, file.c_str(),
                   static_cast<long>(status));
      ++failures;
    }
    if (presentation != nullptr) qxDisposeObject(presentation);
  }
  return failures == 0 ? 0 : 1;
}
