// A program of the suite on a virtual X server with the sdl backend, met as
// a person at the desktop meets it: started with an environment of its own,
// its windows found and driven by xdotool, the screen captured once it has
// settled, its exit status waited for. A program still running when this
// goes away is killed, then the server stopped.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qndtest/virtual_screen.h"

namespace qndtest {

// Looks at `done` every 50 ms until it holds (true) or `limit` has passed
// (false): the one way the desktop tests wait for what a program does.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The windows shown on the virtual screen `display` without a name and
// smaller than the screen: a splash, a menu, a drop-down list, a tip.
std::vector<std::string> ShownPopups(const std::string& display);

// The window (an id, or "root") on the virtual screen `display` painted:
// two captures `between` apart agree; the last one in `shot`.
testing::AssertionResult WaitForStillWindowOn(const std::string& display, const std::string& window,
                                              const std::filesystem::path& shot, std::chrono::milliseconds between,
                                              std::chrono::milliseconds limit);

// Copies the install folder `from` into `to` for a run of its own: its
// programs and modules (the executable files, which no run writes) are hard
// links, so that a fresh install is not half a gigabyte of copying; the rest
// is copied for the program to change as it likes. Where a link cannot be
// made the file is copied.
void CopyInstall(const std::filesystem::path& from, const std::filesystem::path& to);

// How a program is started; DISPLAY (the virtual screen) and QND_DISPLAY=sdl
// are always set.
struct ProgramStart {
  std::string program{};                                          // the executable's path
  std::vector<std::string> arguments{};                           // after its own name
  std::vector<std::pair<std::string, std::string>> environment{};  // variables set besides
  std::filesystem::path folder{};  // its working folder; empty: the test's own
  std::filesystem::path errors{};  // where its error output is appended; empty: the test's
  std::filesystem::path output{};  // where its standard output is appended; empty: the test's
};

class DesktopProgram {
 public:
  // The server's screen as VirtualScreen takes it.
  explicit DesktopProgram(const std::string& screen = "1024x768x24");
  ~DesktopProgram();
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  // The server's display name, empty when it did not start in time.
  const std::string& display() const { return screen_.display(); }

  // Starts the program (one at a time); false when it could not be forked.
  bool Start(const ProgramStart& start);
  // The running program's process, 0 when none runs.
  pid_t pid() const { return pid_; }
  // Its exit status (128 + the signal that ended it) once it has ended,
  // waiting up to `tenths` tenths of a second; -1 when it still runs. A wait
  // of `kLongWait` or more that ends with the program still running is a
  // program that does not end as it should: a failure of the test, which
  // tells Threads().
  int WaitForExit(int tenths);
  static constexpr int kLongWait = 100;
  // What the running program's threads are doing, one a line: its number,
  // name, state and what it waits for in the kernel; then each one's calls,
  // where gdb is at hand.
  std::string Threads() const;

  // Stops the virtual X server under the running program: its display goes
  // away as a closed session's does.
  void StopScreen() { screen_.Stop(); }

  // What a shell command run on the virtual screen writes, errors included.
  std::string Shell(const std::string& command) const;
  // xdotool's `mousemove --window W --sync` to where the pointer already is
  // waits 15 s for a move that never comes: moves go without --sync (the
  // server has moved the pointer before a click that follows either way).
  std::string Xdotool(const std::string& arguments) const { return Shell("xdotool " + arguments); }
  // xdotool's steps, then the screen settled (in `shot`): the next steps
  // meet what these made.
  void Step(const std::string& steps, const std::filesystem::path& shot) const {
    Xdotool(steps);
    SettledScreen(shot);
  }
  // The ids of the windows whose name matches (only those on the screen
  // when `shown`). A search that meets a window going away reports it on
  // its error stream; such lines are no ids and are left out.
  std::vector<std::string> Windows(const std::string& name, bool shown = false) const;
  // The id of the first window whose name matches, waiting up to `tenths`
  // tenths of a second for one to appear; empty when none did.
  std::string WaitForWindow(const std::string& name, int tenths) const;
  // The same among the windows shown on the screen, passing over `other`.
  std::string WaitForShownWindow(const std::string& name, int tenths, const std::string& other = {}) const;
  // The names of the windows on the screen, one a line: what a test that
  // waited in vain says it saw.
  std::string ShownWindowNames() const {
    return Xdotool("search --onlyvisible --name '.*' getwindowname %@ 2>/dev/null");
  }
  // Where the window is on the screen: left, top, width and height, each -1
  // when xdotool does not tell it.
  std::tuple<int, int, int, int> Geometry(const std::string& window) const;
  // The colour of a pixel of the screen, as "r,g,b" (8 bits each).
  std::string ScreenPixel(int x, int y) const;
  // How many of `tries` times the keys typed into the window (xdotool's
  // steps) show `colour` at the point `x`, `y` from the window's corner
  // within three seconds; after each try `undo` takes away what they showed.
  int TimesKeysShow(const std::string& window, const std::string& keys, int x, int y, const std::string& colour,
                    int tries, const std::string& undo) const;
  // Captures the window (an id, or "root") into the PNG file `shot`.
  void Shoot(const std::string& window, const std::filesystem::path& shot) const;
  // The whole screen in `shot`, once two captures `between` apart agree
  // (up to 40 tries).
  std::filesystem::path SettledScreen(const std::filesystem::path& shot,
                                      std::chrono::milliseconds between = std::chrono::milliseconds(300)) const;

  // The waits for what a program does, each failing with what it waited
  // for when `limit` passes first.
  // The window (an id) no longer on the screen: unmapped or destroyed.
  testing::AssertionResult WaitForWindowGone(const std::string& window,
                                             std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // No window without a name and smaller than the screen (a splash, a menu,
  // a tip) left on the screen.
  testing::AssertionResult WaitForPopupsGone(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // Such a window shown (a menu opened): its id, empty when none came.
  std::string WaitForPopup(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // The window (an id, or "root") painted: two captures `between` apart
  // agree; the last one in `shot`.
  testing::AssertionResult WaitForStillWindow(const std::string& window, const std::filesystem::path& shot,
                                              std::chrono::milliseconds between = std::chrono::milliseconds(300),
                                              std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // The window (an id, or "root") captured into `shot` until the capture
  // passes `shows` (what the test expects to see).
  testing::AssertionResult WaitForShot(const std::string& window, const std::filesystem::path& shot,
                                       const std::function<bool(const std::filesystem::path&)>& shows,
                                       const std::string& what,
                                       std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // The program reading the mouse: a long task may drop mouse input while
  // it runs (the 3D program does while it renders). The pointer moves over
  // the window between two points (window coordinates) until the status
  // bar's last pane, at the window's lower right, where the programs show
  // what the pointer is over, changes; it is left at `to`. The last capture
  // in `shot`.
  testing::AssertionResult WaitForMouseRead(const std::string& window, std::pair<int, int> from,
                                            std::pair<int, int> to, const std::filesystem::path& shot,
                                            std::chrono::milliseconds limit = std::chrono::seconds(60)) const;
  // The file there, its size holding over two looks 200 ms apart.
  static testing::AssertionResult WaitForFile(const std::filesystem::path& file,
                                              std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  VirtualScreen screen_;
  pid_t pid_ = 0;
};

}  // namespace qndtest
