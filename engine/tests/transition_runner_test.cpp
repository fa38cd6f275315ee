/*
 * Tests transitions at three levels with a black old picture and a white new one: the progress
 * schedule and block copy, the calls that create, step, end and free an item transition, and
 * trnRunTransition, which plays a whole transition in one call. Results are read back as white
 * pixel counts or rows of text. Elapsed-time checks measure the fixture's virtual clock, so they
 * don't depend on the machine's speed.
 */
#include "tests/transitions_fixture.h"

#include <platform/core.h>

#include <tuple>
#include <vector>

#include "show/show_record.h"

TEST(TransitionSchedule, UntimedProgressRunsBy500AndTheWipeBy100) {
  for (auto [kind, expected] : {std::pair{trn::kDissolve, 21}, {trn::kWipe, 101}}) {
    // Progress starts at 1, not 0. Twenty steps of 500 give 1, 501 up to 9501 and then the end, 21
    // entries; the wipe's hundred steps of 100 give 101.
    std::vector<LONG> seen{1};
    while (seen.back() < trn::kFull) seen.push_back(trn::NextUntimedProgress(kind, seen.back()));
    EXPECT_EQ(static_cast<int>(seen.size()), expected) << kind;
    EXPECT_EQ(seen[1], kind == trn::kWipe ? 101 : 501);
    EXPECT_EQ(seen[seen.size() - 2], kind == trn::kWipe ? 9901 : 9501);
  }
}

TEST_F(TransitionTest, BlitPartCopiesTheCutPartFromTheDisplacedSource) {
  Canvas old(20, 10, kBlack), fresh(20, 10, kBlack);
  const RECT marked{3, 2, 5, 4};
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(fresh.dc(), &marked, white);
  DeleteObject(white);
  const RECT part{8, 6, 14, 14}, clip = old.rect(), source = fresh.rect();
  // Source (3, 2) lands on (8, 6), so the 2 by 2 white mark covers x 8 and 9 in rows 6 and 7.
  // Printed from x = 6, that is two dots and then two hashes.
  trnBlitPart(0, old.dc(), &part, &clip, fresh.dc(), &source, 3, 2, 0);
  // The part's corner takes the source at (dx, dy); rows below 10 are cut.
  EXPECT_EQ(old.Row(6, 6, 16), "..##......");
  EXPECT_EQ(old.Row(7, 6, 16), "..##......");
  EXPECT_EQ(old.Count(kWhite), 4);
}

TEST_F(TransitionTest, BlitPartInvertsWithoutSourceAndDrawsOnlyThroughTheBrushBits) {
  Canvas old(16, 1, kBlack), fresh(16, 1, kWhite);
  const RECT all = old.rect();
  const RECT left{0, 0, 4, 1};
  // Without a source the part is inverted in place, so the source DC and rectangle may be empty:
  // four black pixels turn white.
  trnBlitPart(trn::kNoSource, old.dc(), &left, &all, 0, nullptr, 0, 0, 0);
  EXPECT_EQ(old.Row(0), "####............");
  old.Fill(kBlack);
  // The set bits fall on x 0 and 2 of each eight pixels. Only those take the new picture, and the
  // 8-pixel pattern repeats across the 16-pixel row.
  const WORD rows[8] = {0x00A0, 0x00A0, 0x00A0, 0x00A0, 0x00A0, 0x00A0, 0x00A0, 0x00A0};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  trnBlitPart(0, old.dc(), &all, &all, fresh.dc(), &all, 0, 0, CreatePatternBrush(bits));
  DeleteObject(bits);
  EXPECT_EQ(old.Row(0), "#.#.....#.#.....");
}

TEST_F(TransitionTest, AKindWithoutHandlerMakesNoItemInstance) {
  Canvas old(16, 16, kBlack), fresh(16, 16, kWhite);
  const RECT d = old.rect(), s = fresh.rect();
  for (LONG kind : {9L, 11L, 13L, 0L}) EXPECT_EQ(trnNewItemTransition(nullptr, kind, 0, 0, fresh.dc(), &s, old.dc(), &d, 1), nullptr) << kind;
  // The dispatcher accepts the missing instance and reports 0.
  EXPECT_EQ(trnDispatch(trn::kStep, nullptr, 0, 0, old.dc(), &d, fresh.dc(), &s), 0);
}

TEST_F(TransitionTest, ItemKindsTakeTheirParametersAndTheRestDissolve) {
  Canvas old(64, 64, kBlack), fresh(64, 64, kWhite);
  const RECT d = old.rect(), s = fresh.rect();
  // Each parameter packs two values, low word first: 0x00030002 is width 2 and height 3,
  // 0x00050004 is 4 columns and 5 rows. The item calls take the new picture before the old one,
  // the reverse of trnDispatch.
  trnInstance* block = trnNewItemTransition(nullptr, trn::kBlock, 0x00030002, 0x00050004, fresh.dc(), &s, old.dc(), &d, 2);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->block.cellWidth, 2);
  EXPECT_EQ(block->block.cellHeight, 3);
  EXPECT_EQ(block->block.columns, 4);
  EXPECT_EQ(block->block.rows, 5);
  EXPECT_EQ(block->synchronous, 1);
  EXPECT_EQ(block->prepareTarget, 1);
  trnEndItemTransition(block, fresh.dc(), &s, old.dc(), &d);
  trnFreeInstance(block);
  // These kinds still get an instance, but a dissolve with pattern 0; the 7 passed in is not taken
  // over as its pattern.
  for (LONG kind : {trn::kRollDown, trn::kSnakeIn, trn::kFade}) {
    trnInstance* t = trnNewItemTransition(nullptr, kind, 7, 0, fresh.dc(), &s, old.dc(), &d, 1);
    ASSERT_NE(t, nullptr) << kind;
    EXPECT_EQ(t->kind, trn::kDissolve);
    EXPECT_EQ(t->dissolve.pattern, 0);
    trnEndItemTransition(t, fresh.dc(), &s, old.dc(), &d);
    trnFreeInstance(t);
  }
}

TEST_F(TransitionTest, ItemStepsRunInProgressOrContinuingMode) {
  Canvas old(8, 8, kBlack), fresh(8, 8, kWhite);
  const RECT d = old.rect(), s = fresh.rect();
  trnInstance* t = trnNewItemTransition(nullptr, trn::kDissolve, 9, 0, fresh.dc(), &s, old.dc(), &d, 1);
  ASSERT_NE(t, nullptr);
  trnStepItemTransition(t, fresh.dc(), &s, old.dc(), &d, 5000);
  // 5000 is half of the full progress, so half of the 64 pixels are set; three quarters make 48.
  EXPECT_EQ(old.Count(kWhite), 32);
  // Continuing to 7500 (-7500 - 2) adds only what is missing.
  trnStepItemTransition(t, fresh.dc(), &s, old.dc(), &d, -7502);
  EXPECT_EQ(old.Count(kWhite), 48);
  trnEndItemTransition(t, fresh.dc(), &s, old.dc(), &d);
  trnFreeInstance(t);
}

class RunnerTest : public TransitionTest {
 protected:
  void Run(LONG kind, LONG a, LONG b, LONG tenths, Canvas& window, Canvas& fresh, HDC work = 0) {
    const RECT d = window.rect(), s = fresh.rect();
    trnRunTransition(&show, kind, a, b, tenths, fresh.dc(), window.dc(), work, &d, &s, FALSE);
  }
  // A member, so that a test can set show parameters before calling Run.
  shwShowRecord show;
};

TEST_F(RunnerTest, EveryKindEndsOnTheNewPicture) {
  // Mixes untimed runs (tenths 0) with timed ones; whatever the route, no old pixel may remain.
  for (auto [kind, a, b, tenths] : {std::tuple{trn::kDissolve, 0L, 0L, 0L}, {trn::kDissolve, 9L, 0L, 5L},
                                    {trn::kBlock, 0x00100010L, 0x00040004L, 0L}, {trn::kRandom, 0L, 0L, 0L},
                                    {trn::kWipe, 5L, 0x00040004L, 0L}, {trn::kWipe, 2L, 2L, 3L},
                                    {trn::kRollDown, 0L, 0L, 0L}, {trn::kSnakeIn, 0L, 0L, 0L}}) {
    Canvas window(64, 48, kBlack), fresh(64, 48, kWhite);
    Run(kind, a, b, tenths, window, fresh);
    EXPECT_EQ(window.Count(kWhite), 64 * 48) << kind;
  }
}

TEST_F(RunnerTest, DissolveWorksInTheWorkDcAndCopiesItToTheWindow) {
  Canvas window(16, 16, kBlack), fresh(16, 16, kWhite), work(16, 16, kBlack);
  Run(trn::kDissolve, 3, 0, 0, window, fresh, work.dc());
  EXPECT_EQ(work.Count(kWhite), 256);
  EXPECT_EQ(window.Count(kWhite), 256);
}

TEST_F(RunnerTest, EscapeFinishesAtOnce) {
  Canvas window(16, 16, kBlack), fresh(16, 16, kWhite);
  // The key is already down when the run starts; the fixture's TearDown releases it.
  platform::display::InjectKey(VK_ESCAPE, true);
  const DWORD before = timeGetTime();
  Run(trn::kDissolve, 9, 0, 20, window, fresh);
  EXPECT_LE(timeGetTime() - before, 2u);
  EXPECT_EQ(window.Count(kWhite), 256);
}

TEST_F(RunnerTest, AWindowedShowStopsOnQueuedInputAFullScreenShowDoesNot) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "TransitionRunnerTest";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "TransitionRunnerTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  for (bool windowed : {true, false}) {
    show.params[show_param::kWindowed] = windowed ? 1 : 0;
    Canvas window(16, 16, kBlack), fresh(16, 16, kWhite);
    // Empties the queue, so that only the key injected below can stop the run.
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Keyboard input is queued for the window with the focus, so the test window has to hold it.
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    platform::display::InjectKey('A', true);
    const DWORD before = timeGetTime();
    Run(trn::kDissolve, 9, 0, 10, window, fresh);
    // Each clock-paced step sets at least one of the 64 pixels and waits a
    // millisecond: all 64 steps run only in the full-screen show.
    if (windowed) EXPECT_LE(timeGetTime() - before, 2u);
    else EXPECT_GE(timeGetTime() - before, 63u);
    EXPECT_EQ(window.Count(kWhite), 256);
    // Released, so that the next pass presses the key anew.
    platform::display::InjectKey('A', false);
  }
  DestroyWindow(hwnd);
}
