// The movie view of the render output window: frames rendered into it are
// cached and played in a loop at the movie's rate on the injectable clock,
// the time still to render is estimated, and a movie file plays through the
// MCI movie device until playback stops.

#include <gtest/gtest.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "images/message_records.h"
#include "images/pixel_format.h"
#include "images/view_messages.h"
#include "views/render_frame.h"
#include "views/render_view.h"
#include "views/render_output_ids.h"
#include "views/rendered_file_keeper.h"

namespace {

namespace fs = std::filesystem;

class MovieViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    platform::SetClockSource(clock);
  }
  void TearDown() override {
    if (::IsWindow(frameWindow)) frame->DestroyWindow();
    qndtest::PumpMessages();
    ::mciSendStringA("close all", nullptr, 0, 0);
    platform::SetClockSource(nullptr);
  }
  ZTMovieRenderView* Open(int width, int height) {
    frame = static_cast<ZTRenderMovieFrame*>(CreateRenderFrame(4));
    EXPECT_TRUE(frame->Create(CRect(0, 0, width, height), nullptr));
    frameWindow = frame->m_hWnd;
    frame->ActivateFrame(SW_SHOW);
    qndtest::PumpMessages();
    return frame->MovieView();
  }
  // One frame of the renderer: every row in one colour (red, green, blue).
  void RenderFrame(ZTMovieRenderView* view, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const SIZE size = view->ViewSize();
    const PackedPixelFormat format(pixel_code::kRgba32);
    std::vector<std::uint8_t> row(static_cast<size_t>(size.cx) * 4);
    for (int x = 0; x < size.cx; ++x) {
      row[x * 4] = blue;
      row[x * 4 + 1] = green;
      row[x * 4 + 2] = red;
      row[x * 4 + 3] = 0;
    }
    Rect bounds{0, 0, size.cx, size.cy};
    view->StartRows(0, &bounds);
    view->BeginFrame(2);
    for (int y = 0; y < size.cy; ++y) {
      Rect line{0, y, size.cx, y + 1};
      view->PutRowSpan(&line, row.data(), &format);
    }
    view->EndFrame();
  }
  COLORREF ShownPixel(ZTMovieRenderView* view) {
    view->Invalidate(FALSE);
    view->UpdateWindow();
    HDC dc = ::GetDC(view->m_hWnd);
    const COLORREF c = ::GetPixel(dc, 3, 3);
    ::ReleaseDC(view->m_hWnd, dc);
    return c;
  }
  void Tick(UINT milliseconds) {
    clock->advance(milliseconds);
    qndtest::PumpMessages();
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5'000);
  ZTRenderMovieFrame* frame = nullptr;
  HWND frameWindow = 0;
};

TEST_F(MovieViewTest, EveryFrameIsCachedAndPlaysInALoopAtTheMoviesRate) {
  ZTMovieRenderView* view = Open(64, 48);
  ASSERT_EQ(frame->PrepareFrameCache(3, 30, 0, 0), 1);
  EXPECT_EQ(view->CacheStep(), 1);
  EXPECT_EQ(view->CachedPictures(), 3);
  RenderFrame(view, 255, 0, 0);
  RenderFrame(view, 0, 255, 0);
  RenderFrame(view, 0, 0, 255);
  frame->PlayCachedFrames();
  ASSERT_NE(view->PlaybackTimer(), 0u);
  EXPECT_EQ(ShownPixel(view), RGB(255, 0, 0));
  Tick(33);
  EXPECT_EQ(view->CurrentFrame(), 1);
  EXPECT_EQ(ShownPixel(view), RGB(0, 255, 0));
  Tick(33);
  EXPECT_EQ(ShownPixel(view), RGB(0, 0, 255));
  Tick(33);
  EXPECT_EQ(view->CurrentFrame(), 0) << "the movie loops";
  EXPECT_EQ(ShownPixel(view), RGB(255, 0, 0));
}

TEST_F(MovieViewTest, TheFirstAndLastFramesHoldForTheirExtraTicks) {
  ZTMovieRenderView* view = Open(32, 24);
  // 7 frames a second: 142 ms a tick; the first frame holds 2 extra ticks, the last 1.
  ASSERT_EQ(frame->PrepareFrameCache(3, 7, 2, 1), 1);
  for (int i = 0; i < 3; ++i) RenderFrame(view, 10, 20, 30);
  ASSERT_EQ(view->StartFramePlayback(), 1);
  std::vector<int> shown;
  for (int tick = 0; tick < 8; ++tick) {
    Tick(142);
    shown.push_back(view->CurrentFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 2, 0, 0, 0}));
}

TEST_F(MovieViewTest, ALongMovieCachesEveryStepthFrameAndShowsItsOwnPictureBeyond) {
  ZTMovieRenderView* view = Open(640, 480);
  ASSERT_EQ(frame->PrepareFrameCache(100, 30, 0, 0), 1);
  EXPECT_EQ(view->CacheStep(), 15);
  EXPECT_EQ(view->CachedPictures(), 6);
  EXPECT_EQ(view->CachedIndexFor(0), 0);
  EXPECT_EQ(view->CachedIndexFor(89), 5);
  EXPECT_EQ(view->CachedIndexFor(90), -1);
  EXPECT_EQ(view->CachedIndexFor(99), -1);
}

TEST_F(MovieViewTest, TheRemainingTimeFollowsTheFramesDone) {
  ZTMovieRenderView* view = Open(32, 24);
  ASSERT_TRUE(frame->SetFrameCount(4));
  view->StartTiming();
  RenderFrame(view, 0, 0, 0);
  clock->advance(10'000);
  Rect bounds{0, 0, 32, 24};
  view->StartRows(0, &bounds);
  view->BeginFrame(2);
  EXPECT_EQ(std::string(frame->StatusBar().GetPaneText(0)).rfind("Remaining Time: 0:00:30", 0), 0u)
      << frame->StatusBar().GetPaneText(0);
}

TEST_F(MovieViewTest, EachFrameIsNamedInTheBarWithTheTimeLeft) {
  ZTMovieRenderView* view = Open(32, 24);
  ASSERT_TRUE(frame->SetFrameCount(4));
  view->StartTiming();
  const auto bar = [this] { return std::string(frame->StatusBar().GetPaneText(0)); };
  const auto name = [view](int n) {
    PointerArray notice(kViewStatusRenderingFrame, 2);
    notice.SetAt(0, n);
    notice.SetAt(1, 4);
    view->HandleMessage(&notice);
  };
  // Nothing is known of the time left before a frame is done.
  name(1);
  EXPECT_EQ(bar(), "Rendering frame 1 of 4.  ");
  RenderFrame(view, 0, 0, 0);
  EXPECT_EQ(bar(), "Rendering frame 1 of 4.  ");
  clock->advance(10'000);
  name(2);
  EXPECT_EQ(bar(), "Rendering frame 2 of 4.  ");
  RenderFrame(view, 0, 0, 0);
  EXPECT_EQ(bar(), "Rendering frame 2 of 4.  Remaining Time: 0:00:30");
  // The next frame shows at once with the last estimate, then its own.
  clock->advance(10'000);
  name(3);
  EXPECT_EQ(bar(), "Rendering frame 3 of 4.  Remaining Time: 0:00:30");
  RenderFrame(view, 0, 0, 0);
  EXPECT_EQ(bar(), "Rendering frame 3 of 4.  Remaining Time: 0:00:20");
}

TEST_F(MovieViewTest, TheIdlePromptWaitsUntilTheRenderHasEnded) {
  ZTMovieRenderView* view = Open(32, 24);
  ASSERT_TRUE(frame->SetFrameCount(4));
  view->StartTiming();
  PointerArray notice(kViewStatusRenderingFrame, 2);
  notice.SetAt(0, 1);
  notice.SetAt(1, 4);
  view->HandleMessage(&notice);
  frame->PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  qndtest::PumpMessages();
  EXPECT_EQ(std::string(frame->StatusBar().GetPaneText(0)), "Rendering frame 1 of 4.  ");
  view->EndTiming();
  frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  EXPECT_EQ(std::string(frame->StatusBar().GetPaneText(0)), "Ready");
}

TEST_F(MovieViewTest, AMovieFilePlaysInALoopUntilPlaybackStops) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const fs::path movie = fs::temp_directory_path() / ("render_view_" + std::to_string(::getpid()) + ".avi");
  const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=32x24:rate=10:duration=0.5 -c:v mjpeg -pix_fmt yuvj420p " +
                              movie.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  ZTMovieRenderView* view = Open(32, 24);
  std::string path = "C:" + movie.string();
  for (char& c : path)
    if (c == '/') c = '\\';
  frame->PlayMovieFile(path.c_str());
  const MCIDEVICEID device = view->MovieDevice();
  ASSERT_NE(device, 0u);
  for (int i = 0; i < 30; ++i) {
    clock->advance(100);
    platform::mm::AdvanceMovieDevices();
    qndtest::PumpMessages();
  }
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  ASSERT_EQ(::mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  EXPECT_EQ(status.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_PLAY)) << "three seconds on, a half-second movie still plays";
  view->StopPlayback();
  EXPECT_EQ(view->MovieDevice(), 0u);
  EXPECT_NE(::mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u)
      << "the device is closed";
  fs::remove(movie);
}

TEST_F(MovieViewTest, AFileThatIsNoMovieLeavesThePicture) {
  ZTMovieRenderView* view = Open(32, 24);
  EXPECT_EQ(view->OpenAndPlayMovie("C:\\no\\such\\movie.avi"), 0);
  EXPECT_EQ(view->MovieDevice(), 0u);
}

// Notes whether the movie device was still open when a file was deleted.
class DeviceWatchingOps : public views::RenderedFileOps {
 public:
  explicit DeviceWatchingOps(ZTMovieRenderView*& view) : view_(view) {}
  BOOL Delete(const char* path) override {
    devicesAtDelete.push_back(view_ ? view_->MovieDevice() : 0);
    return RenderedFileOps::Delete(path);
  }
  std::vector<MCIDEVICEID> devicesAtDelete;

 private:
  ZTMovieRenderView*& view_;
};

TEST_F(MovieViewTest, DeleteClosesThePlayingMovieBeforeItDeletesTheFile) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const fs::path movie = fs::temp_directory_path() / ("ZZ_delete_" + std::to_string(::getpid()) + ".avi");
  const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=32x24:rate=10:duration=0.5 -c:v mjpeg "
                              "-pix_fmt yuvj420p " + movie.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  ZTMovieRenderView* view = Open(32, 24);
  DeviceWatchingOps ops(view);
  frame->SetFileOps(&ops);
  std::string path = "C:" + movie.string();
  for (char& c : path)
    if (c == '/') c = '\\';
  frame->SetFileNames(path.c_str(), "C:\\nowhere\\kept.avi");
  frame->PlayMovieFile(path.c_str());
  ASSERT_NE(view->MovieDevice(), 0u);
  frame->SendMessage(WM_COMMAND, IDC_RENDER_DELETE);
  qndtest::PumpMessages();
  ASSERT_FALSE(ops.devicesAtDelete.empty());
  EXPECT_EQ(ops.devicesAtDelete.front(), 0u) << "the device was closed first";
  EXPECT_FALSE(fs::exists(movie));
  view = nullptr;
}

}  // namespace
