/*
 * Checks how a ModelerContext starts up, keeps its launch data and polls the message queue for an
 * abort. The fixture gives each test a hidden window whose procedure records the input messages
 * that reach it, so a poll can be judged by its answer, by what was dispatched and by what stayed
 * queued. AbortState, the recorded list, the clock source and the thread's queue outlive a single
 * test, which is why SetUp and TearDown reset them. The context also publishes itself and its
 * services through global pointers, which the tests read while it lives and after it ends.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geometry/bounding_box_outline.h"
#include "geometry/object_store.h"
#include "images/scene_services.h"
#include "scene/undo_journal.h"
#include "shell/context/modeler_context.h"

namespace {

// A clock on which every reading is a quarter of a second after the last.
class SlowClock final : public platform::ClockSource {
 public:
  // The time moves on before it is returned, so the first reading is 250,000,000 and the second
  // 500,000,000; sleep adds its time without waiting.
  std::uint64_t nanoseconds() override { return now_ += 250'000'000; }
  void sleep(std::uint64_t nanoseconds) override { now_ += nanoseconds; }

 private:
  std::uint64_t now_ = 0;
};

std::vector<UINT> dispatched;

// Two ranges are needed because the non-client mouse messages lie outside the one from keys to
// mouse. Everything still goes on to DefWindowProcA, so recording does not change how a message is
// handled.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_KEYFIRST && message <= WM_MOUSELAST) dispatched.push_back(message);
  if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) dispatched.push_back(message);
  return DefWindowProcA(window, message, wParam, lParam);
}

class ModelerContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AbortState = 0;
    dispatched.clear();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = "PollTestWindow";
    // The class stays registered after a test, so a later call in the same process fails
    // harmlessly and its result is not looked at; the window check below is the one that counts.
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "PollTestWindow", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
    ASSERT_NE(window, HWND(0));
  }
  void TearDown() override {
    MSG msg{};
    // A window of 0 takes the messages of the whole thread, so nothing posted here reaches the
    // next test.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0) {
    }
    DestroyWindow(window);
    AbortState = 0;
    platform::SetClockSource(nullptr);
  }
  // Counts the window's queued messages from first to last without using them up. They are all
  // taken out before any is posted back, since posting inside the loop would keep it running for
  // ever.
  int Pending(UINT first, UINT last) {
    int count = 0;
    MSG msg{};
    std::vector<MSG> taken;
    while (PeekMessageA(&msg, window, first, last, PM_REMOVE) != 0) taken.push_back(msg);
    for (const MSG& m : taken) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
    count = static_cast<int>(taken.size());
    return count;
  }

  HWND window = 0;
};

TEST_F(ModelerContextTest, ConstructionSetsTheProgramsStartValues) {
  for (const int bits : {8, 32}) {
    // The format has to be set before the context is built, as the constructor's result is what
    // the next lines compare: 8 bits gives lowColourDesktop 1, 32 bits gives 0.
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(640, 480, bits));
    ModelerContext context;
    EXPECT_EQ(context.lowColourDesktop, bits == 8 ? 1 : 0) << bits;
    EXPECT_EQ(context.MessageFilter(), 3);
    EXPECT_EQ(context.TestLaunchFlags(0xFF), 0);
    EXPECT_EQ(context.IsOutputPending(), 1);
    const FilePath* path = context.GetHandoffPath();
    EXPECT_EQ(path->drive, 0);
    EXPECT_STREQ(path->name, "");
    EXPECT_EQ(path->Extension(), "");
    EXPECT_EQ(g_sceneContext, &context);
  }
  // By now the contexts of the loop are destroyed, so the global pointer must be null again. The
  // 32-bit format is put back for the tests that follow.
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(640, 480, 32));
  EXPECT_EQ(g_sceneContext, nullptr);
}

TEST_F(ModelerContextTest, LaunchFlagsAndTheWholeHandoffPath) {
  ModelerContext context;
  context.AddLaunchFlags(ModelerContext::kLaunchedByHandoff);
  context.AddLaunchFlags(0x4);
  EXPECT_EQ(context.TestLaunchFlags(0x1), 0x1);
  // The answer is the matching bits, not a yes or no: with 0x1 and 0x4 set, the mask 0x6 gives
  // 0x4.
  EXPECT_EQ(context.TestLaunchFlags(0x6), 0x4);
  EXPECT_EQ(context.TestLaunchFlags(0x2), 0);

  // Every byte set, none of the texts ended: all of them must arrive.
  FilePath path;
  path.drive = 'D';
  std::memset(path.directory, 'x', sizeof path.directory);
  std::memset(path.name, 'y', sizeof path.name);
  std::memset(path.extension, 'z', sizeof path.extension);
  context.SetHandoffPath(path);
  EXPECT_EQ(std::memcmp(context.GetHandoffPath(), &path, sizeof(FilePath)), 0);
  // An odd size means an alignment of 1, so the struct has no padding and the memcmp above
  // compares no undefined bytes.
  EXPECT_EQ(sizeof(FilePath), 343u);
}

TEST_F(ModelerContextTest, StartupFormsTheLibraryPathsCalibratesAndStartsTheScene) {
  platform::SetClockSource(std::make_shared<SlowClock>());
  ModelerContext context;
  // Path 0 must be filled before Startup, which builds the four library paths from it.
  context.Path(0).Assign("C:\\Programs\\Torvex\\");
  ASSERT_EQ(context.Startup(), 0);
  EXPECT_STREQ(context.BevelLibraryPath().GetText(), "C:\\Programs\\Torvex\\Bevels.ini");
  EXPECT_STREQ(context.MaterialLibraryPath().GetText(), "C:\\Programs\\Torvex\\Material.ini");
  EXPECT_STREQ(context.MaterialDefaultsPath().GetText(), "C:\\Programs\\Torvex\\Material.def");
  EXPECT_STREQ(context.MotionLibraryPath().GetText(), "C:\\Programs\\Torvex\\Motions.ini");
  // One measurement of a quarter second: the slowest machine's budgets.
  EXPECT_EQ(OutlinePolyBudget, 75);
  EXPECT_EQ(OutlineEdgeBudget, 300);

  ASSERT_NE(g_featureFlags, nullptr);
  EXPECT_EQ(g_featureFlags->switches, 0x34Fu | 0x400u);
  ASSERT_NE(g_imageServices, nullptr);
  EXPECT_EQ(g_imageServices->TestFilterMask(0xFF), 0x52);
  ASSERT_NE(g_lightRenderOptions, nullptr);
  EXPECT_EQ(g_lightRenderOptions->mode, 1);
  EXPECT_EQ(g_lightRenderOptions->spotFlags, 4);
  EXPECT_EQ(g_lightRenderOptions->bulbFlags, 4);
  EXPECT_EQ(g_lightRenderOptions->distantFlags, 4);
  ASSERT_NE(g_intHolder, nullptr);

  // The new scene ran over the real steps, with the journal in place.
  EXPECT_STREQ(GetObjectRecord(0)->name, "Ambient");
  EXPECT_NE(InstalledUndoJournal(), nullptr);
  EXPECT_EQ(context.Shutdown(), 0);
  EXPECT_EQ(g_featureFlags, nullptr);
  EXPECT_EQ(g_imageServices, nullptr);
}

// One message and what a poll must make of it: the answer, whether the window procedure saw it,
// and how many key messages are still queued afterwards.
struct PollCase {
  const char* what;
  int filter;
  UINT message;
  WPARAM wParam;
  int answer;
  bool dispatched;
  int keysLeft;
};

TEST_F(ModelerContextTest, PollUserAbortTakesDropsAndDispatchesByTheFilter) {
  const PollCase cases[] = {
      {"Escape key-up", 3, WM_KEYUP, VK_ESCAPE, 1, false, 0},
      {"Escape key-up, filter 0", 0, WM_KEYUP, VK_ESCAPE, 1, false, 0},
      {"another key-down", 3, WM_KEYDOWN, 'A', 0, false, 1},
      {"key-up held", 3, WM_KEYUP, 'A', 0, false, 0},
      {"key-up under filter 1", 1, WM_KEYUP, 'A', 0, true, 0},
      {"left button under 3", 3, WM_LBUTTONDOWN, 0, 0, false, 0},
      {"left button under 2", 2, WM_LBUTTONDOWN, 0, 0, true, 0},
      {"mouse move with 27 under 2", 2, WM_MOUSEMOVE, 27, 0, true, 0},
      {"caption", 3, WM_NCLBUTTONDOWN, HTCAPTION, 0, true, 0},
      {"minimise button", 3, WM_NCLBUTTONDOWN, HTMINBUTTON, 0, true, 0},
      {"close button", 3, WM_NCLBUTTONDOWN, HTCLOSE, 0, false, 0},
      {"caption double click", 2, WM_NCLBUTTONDBLCLK, HTCAPTION, 0, false, 0},
  };
  ModelerContext context;
  for (const PollCase& c : cases) {
    AbortState = 0;
    dispatched.clear();
    context.SetMessageFilter(c.filter);
    // A key-down stays queued when polled alone, as the third case shows. Here it precedes the
    // Escape key-up, and keysLeft 0 demands that it is gone too.
    if (c.message == WM_KEYUP && c.wParam == VK_ESCAPE) PostMessageA(window, WM_KEYDOWN, 'B', 0);
    PostMessageA(window, c.message, c.wParam, 0);
    EXPECT_EQ(context.PollUserAbort(0), c.answer) << c.what;
    EXPECT_EQ(AbortState, c.answer) << c.what;
    // Searches for the message instead of comparing the whole list, because default handling may
    // send the window further messages in the recorded ranges.
    const bool reached = std::find(dispatched.begin(), dispatched.end(), c.message) != dispatched.end();
    EXPECT_EQ(reached, c.dispatched) << c.what;
    EXPECT_EQ(Pending(WM_KEYFIRST, WM_KEYLAST), c.keysLeft) << c.what;
    MSG msg{};
    // Empties the queue, as a key-down left by one case would otherwise be counted in the next.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0) {
    }
  }
}

TEST_F(ModelerContextTest, ASetAbortStateAnswersAtOnceAndLeavesTheQueue) {
  ModelerContext context;
  // Filter 2 would dispatch a left button press, so an empty list shows that the poll returned
  // before looking at the queue.
  context.SetMessageFilter(2);
  AbortState = 1;
  PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(context.PollUserAbort(0), 1);
  EXPECT_TRUE(dispatched.empty());
  EXPECT_EQ(Pending(WM_LBUTTONDOWN, WM_LBUTTONDOWN), 1);
}

}  // namespace
