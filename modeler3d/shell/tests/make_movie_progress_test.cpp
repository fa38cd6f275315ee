// Make Movie's progress as the program shows it: Ctrl+K on the sample, an
// AVI movie 160 pixels wide and one second long at 30 frames a second. The
// status bar of the Render Output window is watched as it paints: it names
// each frame "frame n of 30" with the time left, and Esc typed when frame 10
// shows stops the movie at once, keeping neither it nor its temporary file.
// A program closed or left by Exit while its movie plays closes the window
// as the user would: the movie stops and is kept, and no temporary file is
// left.
#include <platform/afx/frame_wnd.h>
#include <platform/mm.h>
#include <platform/sync.h>
#include <platform/user/hooks.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <regex>

#include "images/movie_writer.h"
#include "output/output_ids.h"
#include "shell/app/resource_ids.h"
#include "shell/handoff/handoff_file.h"
#include "torvex_app_fixture.h"
#include "views/render_output_ids.h"

namespace {

using namespace torvextest;
using qndtest::CommandOutput;

class TorvexMovieProgress : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    const char* tmp = std::getenv("TMPDIR");
    if (tmp) savedTmp_ = tmp;
    hadTmp_ = tmp != nullptr;
    temporary_ = folder_ / "tmp";
    fs::create_directories(temporary_);
    setenv("TMPDIR", temporary_.c_str(), 1);
    Watcher() = this;
  }
  void TearDown() override {
    if (hook_) UnhookWindowsHookEx(hook_);
    Watcher() = nullptr;
    TorvexAppTest::TearDown();
    if (hadTmp_) setenv("TMPDIR", savedTmp_.c_str(), 1);
    else unsetenv("TMPDIR");
  }
  void OpenSample() {
    FilePath file;
    ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
    app_->OpenByKind(file, TRUE);
    Pump();
  }
  // Ctrl+K, 160 pixels wide, one second, Fly In or Out, and OK; the texts
  // the Render Output window's status bar painted meanwhile go to painted_.
  void MakeMovie(bool flyIn) {
    DriveDialogs({[flyIn](HWND dialog) {
      const auto type = [dialog](int id, const char* text) {
        SetDlgItemTextA(dialog, id, text);
        SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id | (EN_KILLFOCUS << 16)), 0);
      };
      type(IDC_MOVIE_X, "160");
      type(IDC_MOVIE_LENGTH, "1");
      CheckRadioButton(dialog, IDC_MOVIE_FLY_IN, IDC_MOVIE_FLY_OUT, flyIn ? IDC_MOVIE_FLY_IN : IDC_MOVIE_FLY_OUT);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &WatchPaints, 0, GetCurrentThreadId());
    Command(ID_MAKE_MOVIE);
    UnhookWindowsHookEx(hook_);
    hook_ = 0;
  }
  // The frame numbers the painted texts name, in their order; `timed` those
  // also showing the time left; `others` any other text painted once the
  // first frame showed.
  std::vector<int> FramesShown(std::vector<int>* timed = nullptr, std::vector<std::string>* others = nullptr) const {
    static const std::regex frame("^Rendering frame (\\d+) of 30\\.  (Remaining Time: \\d+:\\d\\d:\\d\\d)?$");
    std::vector<int> frames;
    for (const std::string& text : painted_) {
      std::smatch match;
      if (!std::regex_match(text, match, frame)) {
        if (others && !frames.empty()) others->push_back(text);
        continue;
      }
      const int n = std::stoi(match[1]);
      if (frames.empty() || frames.back() != n) frames.push_back(n);
      if (timed && match[2].matched && (timed->empty() || timed->back() != n)) timed->push_back(n);
    }
    return frames;
  }
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(temporary_))
      if (entry.path().filename().string().rfind("ZZ", 0) == 0) ++count;
    return count;
  }
  static std::vector<int> Run(int from, int to) {
    std::vector<int> frames;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1) frames.push_back(n);
    return frames;
  }

  // When a text shows, Esc is typed (key down and up, as the keyboard gives it).
  std::string stopAt_;
  std::vector<std::string> painted_;
  fs::path temporary_;

 private:
  static TorvexMovieProgress*& Watcher() {
    static TorvexMovieProgress* watcher = nullptr;
    return watcher;
  }
  // Every paint of a status bar of the Render Output window while it
  // renders (its title is "Make Movie", as the dialog's was).
  static LRESULT CALLBACK WatchPaints(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    TorvexMovieProgress* self = Watcher();
    if (self && code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_PAINT &&
        GetDlgCtrlID(msg->hwnd) == AFX_IDW_STATUS_BAR) {
      const HWND frame = GetParent(msg->hwnd);
      char title[64] = {}, text[256] = {};
      GetWindowTextA(frame, title, sizeof title);
      GetWindowTextA(msg->hwnd, text, sizeof text);
      if (std::string(title) == "Make Movie" && (self->painted_.empty() || self->painted_.back() != text)) {
        self->painted_.push_back(text);
        if (!self->stopAt_.empty() && std::string(text).rfind(self->stopAt_, 0) == 0) {
          self->stopAt_.clear();
          PostMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
          PostMessageA(frame, WM_KEYUP, VK_ESCAPE, 0);
        }
      }
    }
    return CallNextHookEx(0, code, wParam, lParam);
  }

  HHOOK hook_ = 0;
  std::string savedTmp_;
  bool hadTmp_ = false;
};

TEST_F(TorvexMovieProgress, EachFrameShowsItsNumberOfThirtyWithTheTimeLeft) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  struct Case {
    bool flyIn;
    std::vector<int> frames;
  };
  // Fly In plays the animation backwards: its last frame renders first.
  const Case cases[] = {{false, Run(1, 30)}, {true, Run(30, 1)}};
  for (const Case& c : cases) {
    painted_.clear();
    MakeMovie(c.flyIn);
    std::vector<int> timed;
    std::vector<std::string> others;
    EXPECT_EQ(FramesShown(&timed, &others), c.frames) << "Fly " << (c.flyIn ? "In" : "Out");
    // Nothing covers the progress while the movie renders.
    EXPECT_EQ(others, std::vector<std::string>{}) << "Fly " << (c.flyIn ? "In" : "Out");
    // The time left is known once the first frame is done.
    EXPECT_EQ(timed, std::vector<int>(c.frames.begin() + 1, c.frames.end())) << "Fly " << (c.flyIn ? "In" : "Out");
    // The finished movie plays under its name; Delete drops it.
    const HWND done = FindWindowA(nullptr, "Sample.avi");
    ASSERT_NE(done, HWND{0});
    SendMessageA(done, WM_COMMAND, IDC_RENDER_DELETE, 0);
    Pump();
    EXPECT_EQ(TemporaryFiles(), 0);
  }
}

TEST_F(TorvexMovieProgress, EscTypedAtFrameTenStopsTheMovieAndKeepsNothing) {
  // Started by the presentation program, which is told of a kept movie only.
  fs::create_directories(folder_ / "caller");
  const fs::path ini = folder_ / "caller" / "ZTQuendar.ini";
  Write(ini, "[Quendar]\nProject=" + In("PROJECTS\\Sample.3dt") + "\nMovies=avi\n");
  const std::vector<char> before = Bytes(ini);
  ASSERT_TRUE(Start(Windows(ini)));
  stopAt_ = "Rendering frame 10 of 30.  ";
  MakeMovie(false);
  EXPECT_TRUE(stopAt_.empty()) << "frame 10 never showed";
  const std::vector<int> frames = FramesShown();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back(), 10) << "the movie went on after Esc";
  EXPECT_LE(MovieFrameCounter, 10) << "frames rendered after Esc";
  // The window went with the movie and its temporary file.
  EXPECT_EQ(FindWindowA(nullptr, "Make Movie"), HWND{0});
  EXPECT_EQ(FindWindowA(nullptr, "Sample.avi"), HWND{0});
  EXPECT_EQ(TemporaryFiles(), 0);
  for (const char* folder : {"MOVIES", "PROJECTS", "caller"})
    EXPECT_FALSE(fs::exists(folder_ / folder / "Sample.avi")) << folder;
  EXPECT_EQ(Bytes(ini), before);
  EXPECT_EQ(Context().IsOutputPending(), 1);
}

// MCI devices open in the process.
std::string OpenDevices() {
  char reply[32] = {};
  mciSendStringA("sysinfo all quantity open", reply, sizeof reply, 0);
  return reply;
}

TEST_F(TorvexMovieProgress, ClosingTheProgramWhileItsMoviePlaysStopsItAndKeepsIt) {
  QND_REQUIRE_PROGRAMS("ffprobe");
  fs::create_directories(folder_ / "caller");
  const fs::path ini = folder_ / "caller" / "ZTQuendar.ini";
  struct Case {
    const char* start;
    bool handOff;
    bool exitCommand;  // else the main window's close
  };
  // Exit asks whether to leave without a result only while none went back:
  // a question would be answered No here, and the program would stay.
  const Case cases[] = {{"by itself, closed", false, false},
                        {"by the presentation program, closed", true, false},
                        {"by the presentation program, with Exit", true, true}};
  for (const Case& c : cases) {
    fs::remove(folder_ / "MOVIES" / "Sample.avi");
    boxes_.clear();
    Write(ini, "[Quendar]\nProject=" + In("PROJECTS\\Sample.3dt") + "\nMovies=avi\n");
    ASSERT_TRUE(Start(c.handOff ? Windows(ini) : std::string()));
    if (!c.handOff) {
      ASSERT_NO_FATAL_FAILURE(OpenSample());
    }
    MakeMovie(false);
    ASSERT_NE(FindWindowA(nullptr, "Sample.avi"), HWND{0}) << c.start;
    EXPECT_EQ(OpenDevices(), "1") << c.start << ": the movie is not playing";
    EXPECT_EQ(TemporaryFiles(), 1) << c.start;

    if (c.exitCommand) {
      DriveDialogs({});
      Command(ID_APP_EXIT);
    } else {
      app_->m_pMainWnd->SendMessage(WM_CLOSE);
      Pump();
    }
    EXPECT_FALSE(app_->m_pMainWnd && IsWindow(app_->m_pMainWnd->m_hWnd)) << c.start << ": the program stayed";
    EXPECT_EQ(FindWindowA(nullptr, "Sample.avi"), HWND{0}) << c.start;
    EXPECT_EQ(OpenDevices(), "0") << c.start << ": the movie still plays";
    // Closing the window keeps its movie: under its name, as Save would.
    EXPECT_EQ(TemporaryFiles(), 0) << c.start;
    const fs::path kept = folder_ / "MOVIES" / "Sample.avi";
    ASSERT_TRUE(fs::exists(kept)) << c.start;
    EXPECT_EQ(CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                            "stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" + kept.string() + "'"),
              "160,120,30/1,30\n")
        << c.start;
    // The caller is told of the kept movie, and only the caller.
    const std::string told = handoff::Read(Windows(ini).c_str(), "Output");
    EXPECT_EQ(told, c.handOff ? In("MOVIES\\Sample.avi") : std::string()) << c.start;
    if (c.handOff) {
      EXPECT_EQ(Context().IsOutputPending(), 0) << c.start;
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << c.start;
    Stop();
  }
}

}  // namespace
