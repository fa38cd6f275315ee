// The program's scene for the galleries' tests: a bevelled "A" typed in
// DejaVu Sans and lit, the maps folder the program installs, the galleries'
// host answering from a map, the timers on a virtual clock once the context
// has started, and a window to create galleries and previews in.
#pragma once

#include <platform/display.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gallery_host_fixture.h"
#include "geometry/object_store.h"
#include "program_scene_fixture.h"
#include "scene/selection_filters.h"

namespace gallerytest {

// The handles of the objects in use, in order.
inline std::vector<std::int16_t> InUseObjects() {
  std::vector<std::int16_t> handles;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)))) handles.push_back(static_cast<std::int16_t>(h));
  return handles;
}

inline std::vector<std::int16_t> Selected() {
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsObjectSelected);
  const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
  return list ? std::vector<std::int16_t>(list.get(), list.get() + count) : std::vector<std::int16_t>{};
}

// ImageMagick's count of pixels differing by more than `fuzz` percent.
inline long DifferingPixels(const std::string& a, const std::string& b, int fuzz = 0) {
  const std::string out = qndtest::CommandOutput("compare -metric AE -fuzz " + std::to_string(fuzz) + "% '" + a +
                                                 "' '" + b + "' null: 2>&1");
  char* end = nullptr;
  const long n = std::strtol(out.c_str(), &end, 10);
  return end == out.c_str() ? -1 : n;
}

// A folder in the program's form of a path, ending in a backslash.
inline std::string ProgramFolder(std::string folder) {
  std::replace(folder.begin(), folder.end(), '/', '\\');
  return "C:" + folder + "\\";
}

// The maps folder the program's install holds, with the materials' maps.
inline std::string MapsFolder() { return ProgramFolder(GALLERIES_MAPS_DIR); }

class GalleryScene : public ProgramSceneTest {
 protected:
  void SetUp() override {
    ProgramSceneTest::SetUp();
    if (HasFatalFailure()) return;
    context->Path(1).Assign(MapsFolder().c_str());
    // The context's start-up times a loop on the real clock; the timers
    // run on the virtual one from here.
    platform::SetClockSource(clock);
    InstallGalleryHost(&host);
    window = std::make_unique<HostWindow>();
  }
  void TearDown() override {
    window.reset();
    qndtest::PumpMessages();
    InstallGalleryHost(nullptr);
    platform::SetClockSource(nullptr);
    ProgramSceneTest::TearDown();
  }
  void Advance(int milliseconds) {
    clock->advance(static_cast<std::uint64_t>(milliseconds));
    qndtest::PumpMessages();
  }
  // A bevelled, lit "A", selected.
  std::int16_t BevelledA() {
    const std::int16_t group = Type("A");
    EXPECT_EQ(ApplyBevelToSelection(Bevel(), 0, 0), 1);
    LightTheText();
    TheSelectionManager().Reset();
    TheSelectionManager().Select(group, 0);
    return group;
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(10'000);
  SettingsHost host;
  std::unique_ptr<HostWindow> window;
};

}  // namespace gallerytest
