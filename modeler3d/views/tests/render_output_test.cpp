// The render output window on the headless 1024 x 768 screen with the
// injectable clock: its size and bar, status text, keeping and deleting the
// file, the colour count and the quality slider; the arithmetic it shows.

#include <gtest/gtest.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/files.h>
#include <platform/sync.h>
#include <platform/user.h>
#include <platform/user/message_box.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "views/render_frame.h"
#include "views/render_output_ids.h"
#include "views/render_output_math.h"
#include "views/render_view.h"
#include "views/rendered_file_keeper.h"
#include "views/view_requests.h"

namespace {

namespace fs = std::filesystem;

// Settings store in memory, keyed by setting id. A test puts a value in before it opens a frame
// and reads back what the frame stored when it was destroyed.
class SettingsRequests : public views::ViewRequests {
 public:
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto found = settings.find(id);
    // A value counts as found if its stored size equals the size asked for. An unknown id or
    // another size returns false and leaves the caller's buffer as it was.
    if (found == settings.end() || static_cast<int>(found->second.size()) != size) return false;
    std::memcpy(buffer, found->second.data(), found->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The bytes are copied and replace any earlier value of the id, so the caller's data may be a
    // local, as it is in StoreInt.
    settings[id].assign(bytes, bytes + size);
  }
  void StoreInt(int id, std::int32_t value) { SetBinarySetting(id, &value, sizeof value); }
  std::int32_t Int(int id) {
    std::int32_t value = 0;
    // -12345 marks a setting that was not stored or is not four bytes long, so a comparison with a
    // real count or quality fails visibly.
    return GetBinarySetting(id, &value, sizeof value) ? value : -12345;
  }
  std::map<int, std::vector<std::uint8_t>> settings;
};

std::string NameOf(const char* path) {
  const std::string text(path);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes
  // back whole.
  return text.substr(text.find_last_of("\\/") + 1);
}

// Records the moves of a keep and can make them fail.
class RecordingOps : public views::RenderedFileOps {
 public:
  BOOL Move(const char* from, const char* to) override {
    steps.push_back("move " + NameOf(from) + " " + NameOf(to));
    // The step is already recorded here, so a refused move shows up in steps too. The refusal
    // touches no file and sets an error code for a caller that asks for the last error.
    if (failMoves) {
      ::SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return RenderedFileOps::Move(from, to);
  }
  bool failMoves = false;
  std::vector<std::string> steps;
};

// A picture whose writes are counted.
class CountingPicture : public ImageBuffer {
 public:
  using ImageBuffer::ImageBuffer;
  int Save(const PixelFormat* format) override {
    ++saves;
    // The real encoder still runs, so the tests can look at the written file as well as at the
    // count. lastResult stays -1 until the first save; 0 is success.
    lastResult = ImageBuffer::Save(format);
    return lastResult;
  }
  int saves = 0;
  int lastResult = -1;
};

// A missing file reads as an empty string, so tests that care about existence ask fs::exists
// separately.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a virtual clock, recorded message boxes, in-memory settings and a scratch folder
// holding the temporary and final names. Tests open one frame at a time through Open and move time
// with Advance; nothing waits on the real clock.
class RenderOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    platform::SetClockSource(clock);
    views::SetViewRequests(&requests);
    // Each message box is answered with OK at once and its text kept, so a report from the frame
    // cannot block the test. The handler captures this, so TearDown has to put the previous one
    // back.
    previous = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes.push_back(box.text);
      return IDOK;
    });
    // The process id keeps test programs running side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("render_output_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    temporary = dir / "ZZ1234.TMP";
    final = dir / "picture.tga";
  }
  void TearDown() override {
    // The window handle decides whether the frame is still there, because a frame that closed
    // itself leaves the raw pointer set. The frame goes before the requests and the clock are
    // taken away, since its destruction stores settings.
    if (frame && ::IsWindow(frameWindow)) frame->DestroyWindow();
    qndtest::PumpMessages();
    platform::user::SetMessageBoxHandler(previous);
    views::SetViewRequests(nullptr);
    platform::SetClockSource(nullptr);
    fs::remove_all(dir);
  }
  // Program-form path of a host path on drive C.
  static std::string Program(const fs::path& host) {
    // For example /tmp/a/picture.tga becomes C:\tmp\a\picture.tga. Listener and TemporaryPath
    // results are compared in this form.
    std::string text = "C:" + host.string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }
  ZTRenderFrame* Open(int kind, int width, int height) {
    frame = CreateRenderFrame(kind);
    // A function that returns a value cannot use the ASSERT macros, so a missing frame is reported
    // here and handed back as null.
    EXPECT_NE(frame, nullptr);
    if (!frame) return nullptr;
    EXPECT_TRUE(frame->Create(CRect(0, 0, width, height), nullptr));
    // The handle is kept apart from the frame so that FrameAlive can still be asked after the
    // frame has closed.
    frameWindow = frame->m_hWnd;
    frame->ActivateFrame(SW_SHOW);
    qndtest::PumpMessages();
    return frame;
  }
  void Advance(int milliseconds) {
    // Time moves in steps of 50 ms with the messages pumped after each, so a timer is handled near
    // its due time and one started by a handler can run out within the same call. A length that is
    // no multiple of 50 is rounded up: 120 advances 150.
    for (int done = 0; done < milliseconds; done += 50) {
      clock->advance(50);
      qndtest::PumpMessages();
    }
  }
  bool FrameAlive() const { return ::IsWindow(frameWindow) != 0; }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(10'000);
  SettingsRequests requests;
  platform::user::MessageBoxHandler previous;
  std::vector<std::string> boxes;
  fs::path dir, temporary, final;
  ZTRenderFrame* frame = nullptr;
  HWND frameWindow = 0;
};

TEST(RenderOutputMathTest, WhatTheWindowShowsAndHowItCaches) {
  const RECT shrunk = views::ShrinkToScreen(RECT{0, 0, 1000, 600}, 1024, 768);
  // The limit is four fifths of the screen: 1024 * 0.8 = 819.2 gives 819, and the height follows
  // in proportion, 600 * 819 / 1000 = 491.4, giving 491.
  EXPECT_EQ(shrunk.right, 819);
  EXPECT_EQ(shrunk.bottom, 491);
  const RECT tall = views::ShrinkToScreen(RECT{10, 20, 410, 1020}, 1024, 768);
  // Here the height is the tighter side: 768 * 0.8 gives 614, and 400 * 614 / 1000 = 245.6 rounds
  // to 246. The top left corner stays at 10, 20.
  EXPECT_EQ(tall.bottom, 20 + 614);
  EXPECT_EQ(tall.right, 10 + 246);
  const RECT fits = views::ShrinkToScreen(RECT{0, 0, 640, 480}, 1024, 768);
  EXPECT_EQ(fits.right, 640);

  // Kilobytes of 1024 bytes, rounded to the nearest: 10,700 / 1024 is 10.45 and 10,800 / 1024 is
  // 10.55.
  EXPECT_EQ(views::FileSizeKilobytes(10'700), 10);
  EXPECT_EQ(views::FileSizeKilobytes(10'800), 11);
  EXPECT_EQ(views::FileSizeKilobytes(0), 0);
  const views::ClockParts parts = views::ClockPartsOf(65);
  // Minutes and seconds are padded to two digits, the hours are not.
  EXPECT_EQ(parts.hours + ":" + parts.minutes + ":" + parts.seconds, "0:01:05");
  const views::ClockParts long_run = views::ClockPartsOf(3 * 3600 + 7);
  EXPECT_EQ(long_run.hours + ":" + long_run.minutes + ":" + long_run.seconds, "3:00:07");

  // 640 * 480 * 4 bytes * 100 frames is 122,880,000. The expected steps match that total divided
  // by 8,388,608, rounded down, plus one: 14.6 gives 15. Taking each 15th frame leaves 6 whole
  // steps in 100 frames.
  EXPECT_EQ(views::FrameCacheStep(32, 640, 480, 100), 15);
  EXPECT_EQ(100 / views::FrameCacheStep(32, 640, 480, 100), 6);
  // 6,291,456,000 bytes: past 32 bits, the step still follows the true size.
  EXPECT_EQ(views::FrameCacheStep(32, 1024, 768, 2000), 751);
  // A small movie of 122,880 bytes gets step 1, so no frame is skipped and the step cannot become
  // a zero divisor.
  EXPECT_EQ(views::FrameCacheStep(32, 64, 48, 10), 1);

  // Milliseconds per frame, rounded down: 1000 / 30 = 33.3 and 1000 / 7 = 142.9.
  EXPECT_EQ(views::PlaybackPeriod(30), 33u);
  EXPECT_EQ(views::PlaybackPeriod(7), 142u);
  EXPECT_EQ(views::ClampToNearer(300, 1, 256), 256);
  EXPECT_EQ(views::ClampToNearer(0, 1, 256), 1);
  EXPECT_EQ(views::ClampToNearer(-500, 1, 256), 1);
  EXPECT_EQ(views::ClampToNearer(100, 1, 256), 100);
  // 100 of 400 units took 10,000 ms, so the 300 left need 30,000 ms at the same pace.
  EXPECT_EQ(views::RemainingSeconds(100, 400, 10'000), 30u);
}

// These tests call KeepRenderedFile directly and open no frame; they use the fixture for its
// folder and paths.
class KeepTest : public RenderOutputTest {};

TEST_F(KeepTest, KeepReplacesTheOldFileInOneStep) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the keep looks at it.
  std::ofstream(final) << "old picture";
  std::ofstream(temporary) << "new picture";
  RecordingOps ops;
  ASSERT_TRUE(views::KeepRenderedFile(Program(temporary), Program(final), ops));
  EXPECT_EQ(Read(final), "new picture");
  EXPECT_FALSE(fs::exists(temporary));
  // Comparing the whole list proves the single step: deleting the old file through a first move,
  // or moving it aside, would add an entry. There is thus no moment in which neither picture
  // exists under the final name.
  EXPECT_EQ(ops.steps, (std::vector<std::string>{"move ZZ1234.TMP picture.tga"}));
}

TEST_F(KeepTest, AFailedMoveLeavesTheOldFileAndTheTemporaryOne) {
  std::ofstream(final) << "old picture";
  std::ofstream(temporary) << "new picture";
  RecordingOps ops;
  ops.failMoves = true;
  EXPECT_FALSE(views::KeepRenderedFile(Program(temporary), Program(final), ops));
  EXPECT_EQ(Read(final), "old picture");
  EXPECT_EQ(Read(temporary), "new picture");
  // An empty temporary path fails before it can harm the final file.
  EXPECT_FALSE(views::KeepRenderedFile("", Program(final), ops)) << "nothing to keep";
}

TEST_F(KeepTest, ARealMoveAcrossFileSystemsKeepsTheFile) {
  const fs::path shm = "/dev/shm";
  struct stat a{}, b{};
  // A rename cannot cross file systems, so the test needs a source on another device than the
  // scratch folder. With equal device numbers it would prove nothing and is skipped.
  if (::stat(shm.c_str(), &a) != 0 || ::stat(dir.c_str(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system here";
  const fs::path source = shm / ("ZZ_keep_" + std::to_string(::getpid()));
  std::ofstream(source) << std::string(100'000, 'p');
  std::ofstream(final) << "old";
  ASSERT_TRUE(views::KeepRenderedFile(Program(source), Program(final), views::PlatformFileOps()));
  EXPECT_EQ(fs::file_size(final), 100'000u);
  EXPECT_FALSE(fs::exists(source));
}

TEST_F(RenderOutputTest, EveryKindHasItsClassAndNoOtherNumberMakesOne) {
  EXPECT_EQ(CreateRenderFrame(7), nullptr);
  EXPECT_EQ(CreateRenderFrame(-1), nullptr);
  // Kinds 0 to 6 exist, and those from 4 up have a movie view. Each frame is destroyed and the
  // pointer cleared before the next kind opens, because the fixture tracks one frame.
  for (int kind = 0; kind <= 6; ++kind) {
    Open(kind, 320, 240);
    ASSERT_TRUE(FrameAlive()) << kind;
    EXPECT_EQ(frame->Kind(), kind);
    ASSERT_NE(frame->GetRenderView(), nullptr);
    EXPECT_EQ(dynamic_cast<ZTMovieRenderView*>(frame->GetRenderView()) != nullptr, kind >= 4) << kind;
    EXPECT_TRUE(frame->HasBar());
    if (kind != 5) {
      CWnd* save = frame->DialogBar().GetDlgItem(IDC_RENDER_SAVE);
      ASSERT_NE(save, nullptr) << kind;
      EXPECT_FALSE(save->IsWindowEnabled()) << "nothing can be kept before the render ends";
    }
    frame->DestroyWindow();
    frame = nullptr;
  }
}

TEST_F(RenderOutputTest, ABigPictureShrinksToTheScreenAndTheViewKeepsItsSize) {
  Open(0, 1000, 600);
  EXPECT_EQ(frame->PictureRect(), CRect(0, 0, 819, 491));
  CRect view;
  frame->GetRenderView()->GetClientRect(&view);
  EXPECT_EQ(view.Width(), 819);
  EXPECT_EQ(view.Height(), 491);
}

TEST_F(RenderOutputTest, ANarrowPictureGetsAWindowOfTheBarsWidthWithTheViewCentred) {
  Open(0, 100, 80);
  CRect window, client, view;
  frame->GetWindowRect(&window);
  frame->GetClientRect(&client);
  // The bar sets the least width. The view keeps its 100 pixels and the spare width is halved with
  // integer division, so an odd remainder leaves the extra pixel on the right.
  EXPECT_GE(window.Width(), 280);
  frame->GetRenderView()->GetWindowRect(&view);
  // GetWindowRect answers in screen coordinates; they must be turned into the frame's own before
  // they are compared with its client width.
  frame->ScreenToClient(&view);
  EXPECT_EQ(view.left, (client.Width() - 100) / 2);
  EXPECT_EQ(view.Width(), 100);
}

TEST_F(RenderOutputTest, TheStatusBarShowsTheSizeAndTheTimeTheTitleTheName) {
  std::ofstream(temporary) << std::string(10'700, 'x');
  Open(0, 320, 240);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  frame->GetRenderView()->StartTiming();
  // The clock jumps without pumping, so the elapsed time is exactly 65 seconds and the text can be
  // compared whole.
  clock->advance(65'000);
  frame->GetRenderView()->EndTiming();
  frame->ShowResult();
  EXPECT_EQ(std::string(frame->StatusBar().GetPaneText(0)), "File Size: 10 KB.  Elapsed Time: 0:01:05.");
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(std::string(title), "picture.tga");

  frame->SetFileNames(Program(temporary).c_str(), "");
  frame->ShowResult();
  frame->GetWindowText(title);
  EXPECT_EQ(std::string(title), "Save Image");
}

TEST_F(RenderOutputTest, SaveKeepsTheFileOnceAndTellsTheListener) {
  std::ofstream(final) << "old";
  std::ofstream(temporary) << "rendered";
  std::vector<std::string> kept;
  Open(0, 64, 48);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  frame->SetKeepListener([&](const std::string& path) { kept.push_back(path); });
  // The command is sent straight to the frame, so it does not depend on the button being enabled.
  // The keyboard test below covers the way through the bar.
  frame->SendMessage(WM_COMMAND, IDC_RENDER_SAVE);
  qndtest::PumpMessages();
  EXPECT_FALSE(FrameAlive());
  EXPECT_EQ(Read(final), "rendered");
  EXPECT_FALSE(fs::exists(temporary));
  // One entry shows that closing after the save did not keep the file a second time.
  EXPECT_EQ(kept, (std::vector<std::string>{Program(final)}));
}

// Messages as the program's loop hands them on: the framework's
// pre-translation first.
void PumpAsTheProgram() {
  MSG msg;
  while (::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    // A message consumed by pre-translation must not be dispatched as well. The bar's keys, Enter
    // and Alt+S, depend on this step, so a plain dispatch loop would not test them.
    if (CWnd::WalkPreTranslateTree(0, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void Keys(std::initializer_list<std::pair<UINT, bool>> keys) {
  // This merely queues the keys; the caller has to pump before it looks at the effect.
  for (const auto& [vk, down] : keys) platform::display::InjectKey(vk, down);
}

TEST_F(RenderOutputTest, EnterAndAltSPressSaveOnceTheRenderHasEnded) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<UINT, bool>> keys;
  };
  // In the last case the S is released after Alt, so its release arrives as an ordinary key
  // message instead of a system one.
  const Case cases[] = {
      {"Enter", {{VK_RETURN, true}, {VK_RETURN, false}}},
      {"Alt+S", {{VK_MENU, true}, {'S', true}, {'S', false}, {VK_MENU, false}}},
      {"Alt released first", {{VK_MENU, true}, {'S', true}, {VK_MENU, false}, {'S', false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(temporary) << "rendered";
    // Without this the file saved in the round before would satisfy the check on the final file.
    fs::remove(final);
    Open(0, 64, 48);
    frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
    // Stands for the end of the render: the frame opens with Save disabled, and the key has to
    // find an enabled button.
    frame->EnableBarControls(true);
    PumpAsTheProgram();
    Keys(c.keys);
    PumpAsTheProgram();
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(Read(final), "rendered");
  }
}

// While the render runs the buttons are off; Space, with the focus on the
// bar or on no window at all, opens no menu and keeps nothing.
TEST_F(RenderOutputTest, SpaceNeverOpensTheSystemMenu) {
  // The hook below must convert to a plain function pointer, so its lambda can capture nothing and
  // the counter has to be static. It is reset because a static keeps its value when the test is
  // repeated in one process.
  static int menus = 0;
  menus = 0;
  const HHOOK hook = ::SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // This hook sees messages sent to window procedures, which is how the start of a menu loop
        // is announced; counting it detects a menu without looking at the screen.
        if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ENTERMENULOOP) ++menus;
        return ::CallNextHookEx(0, code, wParam, lParam);
      },
      0, ::GetCurrentThreadId());
  std::ofstream(temporary) << "rendered";
  Open(0, 64, 48);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  // The order matters: the first round uses the focus that opening the frame gave, which the
  // second round then takes away.
  for (const bool focus_nowhere : {false, true}) {
    SCOPED_TRACE(focus_nowhere ? "no focus" : "the bar's focus");
    if (focus_nowhere) ::SetFocus(0);
    PumpAsTheProgram();
    Keys({{VK_SPACE, true}, {VK_SPACE, false}});
    PumpAsTheProgram();
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(FrameAlive());
  }
  ::UnhookWindowsHookEx(hook);
  EXPECT_FALSE(fs::exists(final));
}

TEST_F(RenderOutputTest, DeleteThenCloseLeavesNothingAndTheListenerIsNotCalled) {
  std::ofstream(temporary) << "rendered";
  int kept = 0;
  Open(0, 64, 48);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  frame->SetKeepListener([&](const std::string&) { ++kept; });
  frame->SendMessage(WM_COMMAND, IDC_RENDER_DELETE);
  qndtest::PumpMessages();
  EXPECT_FALSE(FrameAlive());
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(final));
  EXPECT_EQ(kept, 0);
}

TEST_F(RenderOutputTest, ClosingWithoutAFinalNameDeletesTheTemporaryFile) {
  std::ofstream(temporary) << "rendered";
  Open(0, 64, 48);
  frame->SetFileNames(Program(temporary).c_str(), "");
  // Closing with a final name keeps the picture. With an empty one there is nowhere to keep it, so
  // the same message discards it.
  frame->SendMessage(WM_CLOSE);
  qndtest::PumpMessages();
  EXPECT_FALSE(FrameAlive());
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(RenderOutputTest, AFailedKeepIsReportedAndLeavesTheWindowAndTheTemporaryFile) {
  std::ofstream(final) << "old";
  std::ofstream(temporary) << "rendered";
  RecordingOps ops;
  ops.failMoves = true;
  int kept = 0;
  Open(0, 64, 48);
  frame->SetFileOps(&ops);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  frame->SetKeepListener([&](const std::string&) { ++kept; });
  frame->SendMessage(WM_CLOSE);
  qndtest::PumpMessages();
  EXPECT_TRUE(FrameAlive());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("picture.tga"), std::string::npos) << boxes[0];
  EXPECT_EQ(Read(final), "old");
  EXPECT_EQ(Read(temporary), "rendered");
  EXPECT_EQ(kept, 0);
  // The frame still knows the temporary path after the failure, so the picture can be saved again
  // or deleted.
  EXPECT_EQ(frame->TemporaryPath(), Program(temporary));
  // The frame is still open and will be destroyed in TearDown, after the local ops is gone, so it
  // must let go of the pointer here.
  frame->SetFileOps(nullptr);
}

// A picture whose writer fails, leaving the temporary file as it was.
class FailingPicture : public ImageBuffer {
 public:
  using ImageBuffer::ImageBuffer;
  // A result other than 0 means failure; nothing is written.
  int Save(const PixelFormat*) override { return 5; }
};

TEST_F(RenderOutputTest, APictureWhoseWriteFailedCannotBeSavedAndClosingDeletesIt) {
  std::ofstream(final) << "old";
  std::ofstream(temporary) << "";
  int kept = 0;
  Open(1, 64, 48);
  auto* still = dynamic_cast<ZTRenderStillFrame*>(frame);
  ASSERT_NE(still, nullptr);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  frame->SetKeepListener([&](const std::string&) { ++kept; });
  still->SetOutputFormat(1, pixel_code::kRgba32, 0);
  auto* picture = new FailingPicture();
  const PackedPixelFormat rgba(pixel_code::kRgba32);
  ASSERT_EQ(picture->Allocate(64, 48, &rgba, 1.0, 0), 0);
  still->SetOutputImage(picture);
  // The picture is written 100 ms after it is handed over, so 150 ms covers the failed write and
  // the update of the buttons.
  Advance(150);
  CWnd* save = frame->DialogBar().GetDlgItem(IDC_RENDER_SAVE);
  CWnd* discard = frame->DialogBar().GetDlgItem(IDC_RENDER_DELETE);
  ASSERT_NE(save, nullptr);
  ASSERT_NE(discard, nullptr);
  EXPECT_FALSE(save->IsWindowEnabled());
  EXPECT_TRUE(discard->IsWindowEnabled());
  // A close with a final name would normally keep the file. After a failed write that would
  // replace the old picture with an empty one, so the temporary file is deleted instead.
  frame->SendMessage(WM_CLOSE);
  qndtest::PumpMessages();
  EXPECT_FALSE(FrameAlive());
  EXPECT_EQ(Read(final), "old");
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(kept, 0);
}

TEST_F(RenderOutputTest, TheColourCountIsClampedToItsRangeAndStored) {
  // The stored count has to be in place before the frame opens, because the bar takes its first
  // value from it. -500 lies below the range 1 to 256 and shows as 1.
  requests.StoreInt(4017, -500);
  Open(2, 64, 48);
  EXPECT_EQ(ColourCountBar::Read(frame->DialogBar()), 1);
  CWnd* edit = frame->DialogBar().GetDlgItem(IDC_RENDER_COLORS_EDIT);
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("300");
  // Takes the typed text over at once, so this test needs no clock; other tests let the frame's
  // own delay do it.
  ColourCountBar::TakeEditText(frame->DialogBar());
  EXPECT_EQ(ColourCountBar::Read(frame->DialogBar()), 256);
  edit->SetWindowText("0");
  ColourCountBar::TakeEditText(frame->DialogBar());
  EXPECT_EQ(ColourCountBar::Read(frame->DialogBar()), 1);
  edit->SetWindowText("37");
  ColourCountBar::TakeEditText(frame->DialogBar());
  frame->DestroyWindow();
  frame = nullptr;
  // The count is stored by the time the frame is destroyed, and 37, the last one taken over, is
  // the one that remains.
  EXPECT_EQ(requests.Int(4017), 37);
}

// Every label of the bars shows its text whole in the dialog font.
TEST_F(RenderOutputTest, TheBarsLabelsShowTheirTextsWhole) {
  for (const int kind : {0, 2, 3}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Open(kind, 64, 48);
    int labels = 0;
    for (HWND child = ::GetWindow(frame->DialogBar().m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char name[32] = {}, text[64] = {};
      ::GetClassNameA(child, name, sizeof name);
      if (strcasecmp(name, "Static") != 0 || ::GetWindowTextA(child, text, sizeof text) == 0) continue;
      std::string shown;
      // A single & marks the access key and is not drawn, so it must not count towards the width.
      for (const char c : std::string(text))
        if (c != '&') shown += c;
      const HDC dc = ::GetDC(child);
      // A fresh device context has the system font selected; measuring needs the font the label
      // itself draws with.
      const HGDIOBJ old = ::SelectObject(dc, static_cast<HGDIOBJ>(::SendMessageA(child, WM_GETFONT, 0, 0)));
      SIZE extent{};
      ::GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
      ::SelectObject(dc, old);
      ::ReleaseDC(child, dc);
      RECT client{};
      ::GetClientRect(child, &client);
      EXPECT_LE(extent.cx, client.right) << "\"" << text << "\"";
      ++labels;
    }
    // Guards against a pass in which the loop found no labels to measure.
    EXPECT_GT(labels, 0);
    frame->DestroyWindow();
    frame = nullptr;
  }
}

class QualityTest : public RenderOutputTest {
 protected:
  CountingPicture* Picture() {
    auto* picture = new CountingPicture(PictureFile(7, 0), Program(temporary).c_str());
    const PackedPixelFormat rgb(pixel_code::kRgba32);
    EXPECT_EQ(picture->Allocate(48, 32, &rgb, 1.0, 0), 0);
    for (int y = 0; y < 32; ++y) {
      std::uint8_t* row = picture->GetRowAddress(y);
      // Here x counts bytes, four to a pixel, so a row has 192 of them. Sums wrap at 256: x = 60,
      // y = 1 gives 307 and is stored as 51. The varied content makes the encoded size depend on
      // the quality.
      for (int x = 0; x < 48 * 4; ++x) row[x] = static_cast<std::uint8_t>((x * 5 + y * 7) & 0xFF);
    }
    return picture;
  }
  HWND Slider() { return ::GetDlgItem(frame->DialogBar().m_hWnd, IDC_RENDER_QUALITY_SLIDER); }
};

TEST_F(QualityTest, SweepingTheSliderEncodesOnceAboutOneSecondAfterItStops) {
  Open(3, 48, 32);
  auto* still = dynamic_cast<ZTRenderStillFrame*>(frame);
  ASSERT_NE(still, nullptr);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  still->SetOutputFormat(7, 4, 0);
  CountingPicture* picture = Picture();
  still->SetOutputImage(picture);
  Advance(150);
  ASSERT_EQ(picture->saves, 1) << "the picture is written 100 ms after it arrives";
  EXPECT_EQ(picture->lastResult, 0);
  EXPECT_GT(fs::file_size(temporary), 0u);
  // The size at the starting quality, against which the file at quality 20 is compared.
  const auto largest = fs::file_size(temporary);

  HWND slider = Slider();
  ASSERT_NE(slider, 0u);
  std::vector<std::string> labels;
  // Eight positions 100 ms apart. Setting the position sends no notification, so the scroll
  // message a drag would cause is sent to the slider's parent by hand.
  for (int q = 90; q >= 20; q -= 10) {
    ::SendMessageA(slider, TBM_SETPOS, TRUE, q);
    ::SendMessageA(::GetParent(slider), WM_HSCROLL, TB_THUMBTRACK, static_cast<LPARAM>(slider));
    Advance(100);
    char text[8] = {};
    ::GetDlgItemTextA(frame->DialogBar().m_hWnd, IDC_RENDER_QUALITY_LABEL, text, sizeof text);
    if (labels.empty() || labels.back() != text) labels.push_back(text);
  }
  EXPECT_EQ(picture->saves, 1) << "nothing is encoded while the slider moves";
  EXPECT_GE(labels.size(), 2u) << "the label follows the slider";

  int waited = 0;
  // The limit of 3000 ms ends the loop if no second encode comes; the count check after it then
  // fails.
  while (picture->saves == 1 && waited < 3000) {
    Advance(50);
    waited += 50;
  }
  EXPECT_EQ(picture->saves, 2);
  // The last move was already followed by 100 ms, so the encode comes 1100 to 1600 ms after it. A
  // one-second delay counted from the first move would have ended about 200 ms after the sweep, so
  // this also shows that each move starts the wait again.
  EXPECT_GE(waited, 1000);
  EXPECT_LE(waited, 1500);
  // Time enough for encodes still pending from earlier slider positions to show up.
  Advance(3000);
  EXPECT_EQ(picture->saves, 2) << "one encode for the whole sweep";
  EXPECT_LT(fs::file_size(temporary), largest) << "quality 20 writes a smaller file";

  frame->DestroyWindow();
  frame = nullptr;
  EXPECT_EQ(requests.Int(4018), 20);
}

TEST_F(QualityTest, TheWindowShowsTheReEncodedPictureWithItsBarAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  Open(3, 240, 160);
  auto* still = dynamic_cast<ZTRenderStillFrame*>(frame);
  frame->SetFileNames(Program(temporary).c_str(), Program(final).c_str());
  still->SetOutputFormat(7, 4, 0);
  auto* picture = new CountingPicture(PictureFile(7, 0), Program(temporary).c_str());
  const PackedPixelFormat rgba(pixel_code::kRgba32);
  ASSERT_EQ(picture->Allocate(240, 160, &rgba, 1.0, 0), 0);
  for (int y = 0; y < 160; ++y) {
    std::uint8_t* row = picture->GetRowAddress(y);
    for (int x = 0; x < 240; ++x) {
      // The ring holds the pixels whose squared distance from (120, 80) lies between 3000 and
      // 4200, roughly radius 55 to 65. Around it the first byte runs from 0 to 255 down the
      // picture and the third from 0 to 255 across it.
      const bool ring = std::abs((x - 120) * (x - 120) + (y - 80) * (y - 80) - 3600) < 600;
      row[x * 4] = ring ? 40 : static_cast<std::uint8_t>(y * 255 / 159);
      row[x * 4 + 1] = ring ? 200 : static_cast<std::uint8_t>(60);
      row[x * 4 + 2] = ring ? 250 : static_cast<std::uint8_t>(x * 255 / 239);
      row[x * 4 + 3] = 0;
    }
  }
  still->SetOutputImage(picture);
  Advance(150);
  ASSERT_EQ(picture->saves, 1);
  Advance(600);  // the quality label shows the slider's position
  // Paints the frame and its children before returning, so the capture does not catch a half-drawn
  // bar.
  frame->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  qndtest::PumpMessages();
  const std::string shot = (dir / "render_output_quality.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(frameWindow, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(VIEWS_GOLDEN_DIR) + "/render_output_quality.png"), "0");
}

TEST_F(QualityTest, FewerColoursWriteAPictureOfAtMostThatMany) {
  QND_REQUIRE_PROGRAMS("identify");
  // Starts at the full 256, so the later 16 is a real change and causes a second encode.
  requests.StoreInt(4017, 256);
  Open(2, 64, 48);
  auto* still = dynamic_cast<ZTRenderStillFrame*>(frame);
  const fs::path gif = dir / "ZZ5678.GIF";
  frame->SetFileNames(Program(gif).c_str(), Program(dir / "picture.gif").c_str());
  still->SetOutputFormat(5, pixel_code::kIndexed8, 0);
  auto* picture = new CountingPicture(PictureFile(5, 0), Program(gif).c_str());
  const PackedPixelFormat rgba(pixel_code::kRgba32);
  ASSERT_EQ(picture->Allocate(64, 48, &rgba, 1.0, 0), 0);
  for (int y = 0; y < 48; ++y) {
    std::uint8_t* row = picture->GetRowAddress(y);
    for (int x = 0; x < 64; ++x) {
      // The largest values are 252, 235 and 220, so no byte wraps, and the 3072 pixels all differ
      // in colour. The encoder therefore has to reduce them for either count.
      row[x * 4] = static_cast<std::uint8_t>(x * 4);
      row[x * 4 + 1] = static_cast<std::uint8_t>(y * 5);
      row[x * 4 + 2] = static_cast<std::uint8_t>((x + y) * 2);
      row[x * 4 + 3] = 0;
    }
  }
  still->SetOutputImage(picture);
  Advance(150);
  ASSERT_EQ(picture->saves, 1);
  ASSERT_EQ(picture->lastResult, 0);
  CWnd* edit = frame->DialogBar().GetDlgItem(IDC_RENDER_COLORS_EDIT);
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("16");
  Advance(1100);
  ASSERT_EQ(picture->saves, 2) << "a changed count re-encodes after a second";
  const std::string colours = qndtest::CommandOutput("identify -format %k " + gif.string());
  EXPECT_LE(std::stoi(colours), 16) << colours;
  // The lower bound rules out a picture flattened to one colour, which would pass the upper one.
  EXPECT_GE(std::stoi(colours), 2) << colours;
}

class RecordingRewriter : public MovieRewriter {
 public:
  explicit RecordingRewriter(std::vector<int>* counts) : counts_(counts) {}
  int Rewrite(ImageBase* target, int colours) override {
    // Records the colours asked for, or -1 if no target came with the call, so a missing target
    // fails the comparison of counts. The vector belongs to the test, because the frame takes over
    // the rewriter itself.
    counts_->push_back(target ? colours : -1);
    return 0;
  }

 private:
  std::vector<int>* counts_;
};

TEST_F(RenderOutputTest, TheMovieRewriterRewritesAtOnceAndAfterAColourChange) {
  requests.StoreInt(4017, 64);
  Open(6, 64, 48);
  auto* movie = dynamic_cast<ZTRenderMovieFrame*>(frame);
  ASSERT_NE(movie, nullptr);
  std::vector<int> counts;
  movie->SetMovieRewriter(std::make_unique<RecordingRewriter>(&counts));
  // Checked without advancing the clock or pumping: the first rewrite happens inside
  // SetMovieRewriter, with the stored count.
  EXPECT_EQ(counts, (std::vector<int>{64}));
  frame->DialogBar().GetDlgItem(IDC_RENDER_COLORS_EDIT)->SetWindowText("8");
  Advance(1100);
  // The typed 8 is taken over after the delay of about a second and causes exactly one more
  // rewrite.
  EXPECT_EQ(counts, (std::vector<int>{64, 8}));
  EXPECT_TRUE(frame->DialogBar().GetDlgItem(IDC_RENDER_SAVE)->IsWindowEnabled());
}

}  // namespace
