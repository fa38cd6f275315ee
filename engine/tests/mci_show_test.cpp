// MCI-script items in a show played through the engine's entry points with
// the engine's own painter: the script's four sections reach a device at the
// four points of the item's timeline, and the show closes what they opened.
#include <gtest/gtest.h>

#include <platform/mm.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "show/show.h"
#include "show/show_record.h"
#include "show/show_services.h"
#include "tests/show_fixture.h"

namespace {

// What the device heard, and the show's position when it heard it.
std::vector<std::string> g_heard;
std::vector<LONG> g_heardAt;
const qxPresentation* g_presentation = nullptr;

void Hear(const std::string& what) {
  g_heard.push_back(what);
  const auto* show = g_presentation != nullptr ? static_cast<const shwShowRecord*>(g_presentation->show) : nullptr;
  g_heardAt.push_back(show != nullptr ? show->position : -1);
}

// A device that notes each command it is sent.
class NotingDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override {
    Hear("open");
    return 0;
  }
  MCIERROR command(const std::string& verb, const std::vector<std::string>&, std::string&) override {
    Hear(verb);
    return 0;
  }
};

class MciShowTest : public ShowEngineTest {
 protected:
  void SetUp() override {
    ShowEngineTest::SetUp();
    engine::InstallShowServices(&painting);
    g_heard.clear();
    g_heardAt.clear();
    g_presentation = Presentation();
    platform::mm::RegisterDeviceType("notingdevice",
                                     [] { return std::unique_ptr<platform::mm::Device>(new NotingDevice); });
  }
  void TearDown() override {
    ShowEngineTest::TearDown();
    g_presentation = nullptr;
    platform::mm::UnregisterDeviceType("notingdevice");
  }
  // An MCI script of the presentation with the four sections the MCI Script
  // dialog names Beginning, Entry, Exit and Ending.
  qxObject* Script(const std::vector<std::vector<const char*>>& sections) {
    qxObject* script = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeMCIScript, &script, nullptr), qxOK);
    qxMciProps props{};
    for (size_t s = 0; s < sections.size(); ++s) {
      props.sectionStates[s] = qxStateValid;
      for (const char* line : sections[s]) props.sections[s].Add(line);
    }
    EXPECT_EQ(qxSetObjectProperties(script, &props), qxOK);
    EXPECT_EQ(qxInsertObject(presentation, script, nullptr), qxOK);
    return script;
  }
  // An MCI item on the slide as a drop of the script makes it: no frame,
  // over the whole slide.
  qxItem* MciItem(qxPage* slide, qxObject* script) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, qxItemType(qxKindMCI), &object), qxOK);
    EXPECT_EQ(qxSetLinkedObject(object, script, nullptr), qxOK);
    return reinterpret_cast<qxItem*>(object);
  }
  PaintingShowServices painting;
};

// Each section is sent once as the slide's position passes its point and
// before the next, for an item over the whole slide as for one with its own
// times, with its icon's frame or none (its icon is drawn once at most); the
// device the script opened with the show's window closes with the show.
TEST_F(MciShowTest, AScriptItemSendsItsSectionsAtItsFourPoints) {
  struct Case {
    std::array<SHORT, 4> times;  // entry start and end, exit start and end
    RECT frame;
  };
  constexpr RECT kNoFrame{0, 0, 0, 0};
  constexpr RECT kIcon{100, 100, 132, 132};
  for (const Case& c : {Case{{0, 0, kEndOfSlide, kEndOfSlide}, kNoFrame}, Case{{4000, 8000, 16000, 24000}, kNoFrame},
                        Case{{4000, 8000, 16000, 24000}, kIcon}}) {
    SCOPED_TRACE(std::to_string(c.times[0]) + (IsRectEmpty(&c.frame) ? "" : " with its icon"));
    g_heard.clear();
    g_heardAt.clear();
    qxObject* script = Script({{"open notingdevice alias tune", "play tune"}, {"pause tune"}, {"resume tune"},
                               {"stop tune"}});
    qxItem* item = MciItem(Slide(0), script);
    item->frame.unscaled = item->bounds.unscaled = c.frame;
    item->entry.start = c.times[0];
    item->entry.end = c.times[1];
    item->exit.start = c.times[2];
    item->exit.end = c.times[3];
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    RunUntilEnded(2000);
    ASSERT_EQ(Presentation()->show, nullptr);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"open", "play", "pause", "resume", "stop", "close"}));
    ASSERT_EQ(g_heardAt.size(), 6u);
    // Beginning at the entry's start, Entry at its end, Exit at the exit's start, Ending at its end.
    const std::array<SHORT, 6> points{c.times[0], c.times[0], c.times[1], c.times[2], c.times[3], kNever};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      EXPECT_GE(g_heardAt[i], points[i]) << g_heard[i];
      if (points[i + 1] > points[i]) EXPECT_LT(g_heardAt[i], points[i + 1]) << g_heard[i] << " waits no longer";
    }
    EXPECT_EQ(mciGetDeviceIDA("tune"), 0u) << "the show closes the devices its scripts opened";
    ASSERT_EQ(qxDeleteObject(reinterpret_cast<qxObject*>(Slide(0)), reinterpret_cast<qxObject*>(item)), qxOK);
  }
}

// An MCI item comes back from the presentation's file as a sound-like
// record: read back, it runs as it did before the save.
TEST_F(MciShowTest, AScriptItemReadBackFromTheFileRunsToo) {
  MciItem(Slide(0), Script({{"open notingdevice alias tune"}, {}, {}, {"stop tune"}}));
  qxSaveRequest save{};
  save.targetKind = qx_target::kMemory;
  save.operation = 1100;
  save.container = presentation;
  ASSERT_EQ(qxSavePresentation(&save, nullptr), qxOK);
  qxLoadRequest load{};
  load.sourceKind = qx_source::kMemory;
  load.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(save.memory));
  load.operation = 1;
  load.selector = 3;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  GlobalFree(save.memory);
  ASSERT_EQ(qxDisposeObject(presentation), qxOK);
  presentation = load.result;
  g_presentation = Presentation();
  const qxItem* item = Slide(0)->firstItem;
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->mciScript, nullptr);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  RunUntilEnded(2000);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"open", "stop", "close"}));
}

}  // namespace
