// The keyboard stays with the program across menus and drop-down lists on a
// virtual X server without a window manager, driven by xdotool alone: after
// a menu closes Alt+F4 still closes the window, Alt and a menu's letter open
// that menu however the keys overlap, and in a dialog Return after
// a drop-down list closes ends the dialog by its default button, and Down
// after Escape steps the combo's selection; and a loop that handles no
// messages still reads Escape.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using qndtest::Capture;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The probe running on the virtual screen, its output in a file.
class Probe {
 public:
  Probe(const qndtest::VirtualScreen& screen, const std::string& mode, const std::string& name)
      : screen_(screen.display()), display_("DISPLAY=" + screen.display() + " ") {
    const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "sdl_focus";
    std::filesystem::create_directories(folder);
    out_ = folder / (name + ".out");
    std::filesystem::remove(out_);
    Capture("(" + display_ + "QND_DISPLAY=sdl timeout 60 '" QND_FOCUS_PROBE "' " + mode + " > '" + out_.string() +
            "' 2>&1; echo exit=$? >> '" + out_.string() + "') > /dev/null 2>&1 &");
    for (int i = 0; i < 300 && !Has("READY") && !Has("exit="); ++i) Sleep();
    // READY comes from the probe's own loop, which a loaded machine reaches
    // before the server has given the probe's window the keyboard: keys
    // typed before that go elsewhere.
    if (Has("READY")) qndtest::WaitUntil([&] { return HasKeyboard(); }, std::chrono::seconds(10));
  }

  bool Has(const std::string& text) const { return ReadAll(out_).find(text) != std::string::npos; }
  std::string Output() const { return ReadAll(out_); }

  // The numbers after `name` on its line of the output.
  std::vector<long> Line(const std::string& name) const {
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(name + " ", 0) != 0) continue;
      std::istringstream numbers(line.substr(name.size()));
      std::vector<long> values;
      for (long v; numbers >> v;) values.push_back(v);
      return values;
    }
    return {};
  }

  std::string Xdotool(const std::string& args) const { return Capture(display_ + "timeout 30 xdotool " + args); }

  // Whether the X input focus is on one of the probe's windows.
  bool HasKeyboard() const {
    std::istringstream focus(Xdotool("getwindowfocus"));
    std::istringstream named(Xdotool("search --name '^(Focus|Combo|Busy) Probe$'"));
    std::string focused;
    if (!(focus >> focused)) return false;
    for (std::string window; named >> window;)
      if (window == focused) return true;
    return false;
  }

  // A menu or a dropped list shown (`shown`), or none left, within five
  // seconds.
  bool Popup(bool shown) const {
    return qndtest::WaitUntil([&] { return qndtest::ShownPopups(screen_).empty() != shown; }, std::chrono::seconds(5));
  }
  // The program's output once it holds `text` `count` times, within five
  // seconds.
  std::string OutputWith(const std::string& text, size_t count) const {
    std::string output;
    qndtest::WaitUntil(
        [&] {
          output = Output();
          size_t seen = 0;
          for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++seen;
          return seen >= count;
        },
        std::chrono::seconds(5));
    return output;
  }

  // Waits for the probe to end; its whole output.
  std::string Ended() const {
    for (int i = 0; i < 300 && !Has("exit="); ++i) Sleep();
    return Output();
  }

  // Ends a probe a failed case left running, through the window's own
  // close.
  ~Probe() {
    if (Has("exit=")) return;
    Capture(display_ + "timeout 10 xdotool search --name '^(Focus|Combo|Busy) Probe$' windowfocus --sync key Escape alt+F4");
    Ended();
  }

 private:
  static void Sleep() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

  std::string screen_;
  std::string display_;
  std::filesystem::path out_;
};

std::string At(const std::vector<long>& point, long dy = 0) {
  return std::to_string(point[0]) + " " + std::to_string(point[1] + dy);
}

class SdlFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
    screen_ = std::make_unique<qndtest::VirtualScreen>();
    ASSERT_FALSE(screen_->display().empty()) << "Xvfb did not start";
  }
  std::unique_ptr<qndtest::VirtualScreen> screen_;
};

TEST_F(SdlFocus, KeysStillReachTheWindowAfterAMenuCloses) {
  struct Case {
    const char* name;
    const char* close;  // what closes the open File menu
  };
  const Case cases[] = {
      {"escape", "key Escape Escape"},
      {"click", "mousemove CLIENT click 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe probe(*screen_, "menu", std::string("menu_") + c.name);
    const std::vector<long> menu = probe.Line("MENU"), client = probe.Line("CLIENT");
    ASSERT_TRUE(menu.size() == 2 && client.size() == 2) << probe.Output();
    probe.Xdotool("mousemove " + At(menu) + " click 1");
    ASSERT_TRUE(probe.Popup(true)) << "no File menu";
    std::string close = c.close;
    if (const size_t at = close.find("CLIENT"); at != std::string::npos) close.replace(at, 6, At(client));
    probe.Xdotool(close);
    EXPECT_TRUE(probe.Popup(false)) << "the menu stayed";
    const auto focused = [&] { return probe.Xdotool("getwindowfocus getwindowname") == "Focus Probe\n"; };
    qndtest::WaitUntil(focused, std::chrono::seconds(5));
    EXPECT_EQ(probe.Xdotool("getwindowfocus getwindowname"), "Focus Probe\n");
    probe.Xdotool("key alt+F4");
    const std::string output = probe.Ended();
    EXPECT_NE(output.find("CLOSED"), std::string::npos) << output;
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
  }
}

// The menu opened by its letter shows with its first item selected, which
// Return chooses; a menu bar only highlighted, or a menu closed again,
// chooses nothing.
TEST_F(SdlFocus, AltAndAMenusLetterOpenTheMenuHoweverTheKeysOverlap) {
  const char* const sequences[] = {
      "keydown alt sleep 0.05 key f sleep 0.05 keyup alt",
      "keydown alt sleep 0.05 keydown f sleep 0.05 keyup alt sleep 0.05 keyup f",
      "keydown alt sleep 0.05 keydown f sleep 0.05 keyup f sleep 0.05 keyup alt",
      "keydown alt keydown f keyup alt keyup f",
      "key alt+f",
      "keydown alt sleep 0.4 key f sleep 0.4 keyup alt",
  };
  Probe probe(*screen_, "menu", "menu_letter");
  ASSERT_TRUE(probe.Has("READY")) << probe.Output();
  int tries = 0;
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    for (int i = 0; i < 4; ++i, ++tries) {
      probe.Xdotool(sequence);
      probe.Popup(true);
      probe.Xdotool("key Return");
      const std::string output = probe.OutputWith("COMMAND 101", static_cast<size_t>(tries + 1));
      probe.Popup(false);
      size_t chosen = 0;
      for (size_t at = output.find("COMMAND 101"); at != std::string::npos; at = output.find("COMMAND 101", at + 1))
        ++chosen;
      ASSERT_EQ(chosen, static_cast<size_t>(tries + 1)) << "try " << i;
    }
  }
  probe.Xdotool("key alt+F4");
  EXPECT_NE(probe.Ended().find("exit=0"), std::string::npos) << probe.Output();
}

TEST_F(SdlFocus, ReturnAfterADropDownClosesEndsTheDialogByItsDefaultButton) {
  struct Case {
    const char* name;
    const char* open;  // opens the combo's list
    const char* pick;  // picks its second item
  };
  const Case cases[] = {
      {"mouse", "mousemove COMBO click 1", "mousemove ITEM2 click 1"},
      {"keys", "key F4", "key Down Return"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe probe(*screen_, "combo", std::string("pick_") + c.name);
    const std::vector<long> combo = probe.Line("COMBO"), items = probe.Line("ITEMS");
    ASSERT_TRUE(combo.size() == 2 && items.size() == 3) << probe.Output();
    std::string open = c.open, pick = c.pick;
    if (const size_t at = open.find("COMBO"); at != std::string::npos) open.replace(at, 5, At(combo));
    if (const size_t at = pick.find("ITEM2"); at != std::string::npos) pick.replace(at, 5, At(items, items[2]));
    probe.Xdotool(open);
    ASSERT_TRUE(probe.Popup(true)) << "no list dropped";
    probe.Xdotool(pick);
    EXPECT_TRUE(probe.Popup(false)) << "the list stayed";
    probe.Xdotool("key Return");
    const std::string output = probe.Ended();
    EXPECT_NE(output.find("OK sel=1 focus=201"), std::string::npos) << output;
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
  }
}

TEST_F(SdlFocus, DownAfterEscapeClosesADropDownStepsTheSelection) {
  struct Case {
    const char* name;
    const char* open;
  };
  const Case cases[] = {
      {"mouse", "mousemove COMBO click 1"},
      {"keys", "key alt+Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe probe(*screen_, "combo", std::string("escape_") + c.name);
    const std::vector<long> combo = probe.Line("COMBO");
    ASSERT_EQ(combo.size(), 2u) << probe.Output();
    std::string open = c.open;
    if (const size_t at = open.find("COMBO"); at != std::string::npos) open.replace(at, 5, At(combo));
    probe.Xdotool(open);
    ASSERT_TRUE(probe.Popup(true)) << "no list dropped";
    probe.Xdotool("key Escape");
    EXPECT_TRUE(probe.Popup(false)) << "Escape left the list";
    probe.Xdotool("key Down Return");
    const std::string output = probe.Ended();
    EXPECT_NE(output.find("SEL 1\nOK sel=1 focus=201"), std::string::npos) << output;
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
  }
}

// A long piece of work that handles no message, as a load does, still sees
// Escape pressed while it runs.
TEST_F(SdlFocus, EscapeReachesALoopThatHandlesNoMessages) {
  Probe probe(*screen_, "busy", "busy");
  ASSERT_TRUE(probe.Has("READY")) << probe.Output();
  // READY comes as the work begins.
  probe.Xdotool("search --name '^Busy Probe$' windowfocus --sync key Escape");
  const std::string output = probe.Ended();
  EXPECT_NE(output.find("ESCAPE\nexit=0"), std::string::npos) << output;
}

}  // namespace
