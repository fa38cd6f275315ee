// The program's dialog controls on a virtual X server with the sdl backend,
// driven by xdotool alone: a length typed in points shows in inches once
// the user moves on, the amount steps by the arrow key, and a scheme colour
// is picked from the colour button's flyout by the mouse; a transition of
// the catalogue and its effect are chosen on the page the host shows, the
// dialog as the screen shows it matches a reviewed golden image, the
// preview plays the item entering with that effect until the item shows
// whole as a reviewed golden image, and OK ends the dialog with it; and
// the dialog's headless picture against a reviewed golden image.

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

TEST(ControlsOnScreen, TypedLengthSteppedAmountAndPickedColour) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "controls_screen";
  std::filesystem::create_directories(folder);
  const std::string display = "DISPLAY=" + screen.display() + " ";
  const std::string out = (folder / "probe.out").string();
  const std::string script =
      display + "QND_DISPLAY=sdl QND_CONFIG_DIR='" + folder.string() + "' timeout 60 '" CONTROLS_PROBE "' > '" + out +
      "' 2>&1 & probe=$!; " + display +
      "timeout 30 xdotool search --sync --onlyvisible --name '^Controls Probe$' windowfocus --sync "
      "type --delay 40 '36 pt'; " +
      display + "xdotool key Tab Up Tab space; " +
      // The flyout tells where its cell lies; the mouse picks it there.
      "for i in $(seq 100); do grep -q FLYOUT '" + out + "' && break; sleep 0.1; done; " +
      "set -- $(grep FLYOUT '" + out + "'); " + display + "xdotool mousemove $2 $3 click 1; " +
      display + "xdotool search --name '^Controls Probe$' windowfocus --sync key Return; "
      "wait $probe; echo exit=$?; cat '" + out + "'";
  const std::string output = Capture(script);
  if (output.find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  EXPECT_NE(output.find("length=[0.5\"]"), std::string::npos) << output;
  EXPECT_NE(output.find("amount=[2%]"), std::string::npos) << output;
  // The cell picked holds scheme entry 5, named in the colour's top byte.
  const size_t scheme = output.find("SCHEME5 ");
  ASSERT_NE(scheme, std::string::npos) << output;
  EXPECT_NE(output.find("color=" + output.substr(scheme + 8, 8)), std::string::npos) << output;
}

// The numbers after `name` on the first line of the probe's output that
// starts with it; empty when the probe ends or 30 s pass without one.
std::vector<long> ProbeLine(const std::filesystem::path& out, const std::string& name) {
  for (int attempt = 0; attempt < 300; ++attempt) {
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
      // A probe that has ended prints no more.
      if (line.rfind("exit=", 0) == 0) return {};
      if (line != name && line.rfind(name + " ", 0) != 0) continue;
      std::istringstream numbers(line.substr(name.size()));
      std::vector<long> values;
      for (long v; numbers >> v;) values.push_back(v);
      return values;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ControlsOnScreen, ChosenTransitionEffectShowsAndPreviews) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "convert", "compare");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "controls_transition";
  std::filesystem::create_directories(folder);
  const std::string display = "DISPLAY=" + screen.display() + " ";
  const std::filesystem::path out = folder / "probe.out";
  std::filesystem::remove(out);
  Capture("(" + display + "QND_DISPLAY=sdl QND_CONFIG_DIR='" + folder.string() + "' timeout 90 '" CONTROLS_PROBE "' > '" +
          out.string() + "' 2>&1; echo exit=$? >> '" + out.string() + "') > /dev/null 2>&1 &");
  ProbeLine(out, "READY");
  if (ReadAll(out).find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  const std::vector<long> dialog = ProbeLine(out, "DIALOG"), list = ProbeLine(out, "TRANSITIONS"),
                          button = ProbeLine(out, "PREVIEWBUTTON"), ok = ProbeLine(out, "OKBUTTON"),
                          preview = ProbeLine(out, "PREVIEWCTRL");
  ASSERT_TRUE(dialog.size() == 4 && list.size() == 2 && button.size() == 2 && ok.size() == 2 && preview.size() == 4)
      << ReadAll(out);
  auto xdotool = [&](const std::string& args) { return Capture(display + "timeout 30 xdotool " + args); };
  auto click = [&](const std::vector<long>& at) {
    xdotool("mousemove " + std::to_string(at[0]) + " " + std::to_string(at[1]) + " click 1");
  };
  // The screen's picture of a rectangle (left, top, right, bottom), as PNG.
  auto shoot = [&](const std::vector<long>& r, const std::filesystem::path& png) {
    const std::filesystem::path whole = folder / "screen.png";
    Capture(display + "import -window root '" + whole.string() + "'");
    Capture("convert '" + whole.string() + "' -crop " + std::to_string(r[2] - r[0]) + "x" + std::to_string(r[3] - r[1]) +
            "+" + std::to_string(r[0]) + "+" + std::to_string(r[1]) + " +repage '" + png.string() + "'");
  };
  xdotool("search --sync --onlyvisible --name '^Controls Probe$' windowfocus --sync");
  // The screen captured until `shows` holds for the picture, up to `limit`.
  auto shootUntil = [&](const std::vector<long>& r, const std::filesystem::path& png, const auto& shows,
                        std::chrono::milliseconds limit) {
    return qndtest::WaitUntil(
        [&] {
          shoot(r, png);
          return shows(png);
        },
        limit);
  };
  auto matches = [](const std::string& golden) {
    return [golden](const std::filesystem::path& png) {
      return Capture("compare -metric AE '" + png.string() + "' '" + golden + "' null:") == "0";
    };
  };
  // The rectangle in `png` once two captures in a row agree, and that
  // picture made the golden one (QND_UPDATE_GOLDEN=1).
  auto rewriteGolden = [&](const std::vector<long>& r, const std::filesystem::path& png, const std::string& golden) {
    const std::filesystem::path before = folder / "before.png";
    shoot(r, before);
    shootUntil(
        r, png,
        [&](const std::filesystem::path& again) {
          const bool still = Capture("compare -metric AE '" + before.string() + "' '" + again.string() + "' null:") == "0";
          std::filesystem::copy_file(again, before, std::filesystem::copy_options::overwrite_existing);
          return still;
        },
        std::chrono::seconds(20));
    std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);
  };

  // The catalogue's list, reached by Tab, takes the Slider by its first
  // letter; its page shows the effect list, which takes Split the same way.
  xdotool("key --delay 60 Tab Tab Tab S");
  const std::vector<long> effects = ProbeLine(out, "EFFECTS");
  ASSERT_EQ(effects.size(), 2u) << ReadAll(out);
  click(effects);
  xdotool("key S Return");

  // The dialog as the screen shows it, the effect list holding the focus.
  const std::filesystem::path shown = folder / "controls_transition.png";
  const std::string golden = std::string(GOLDEN_DIR) + "/controls_transition.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) rewriteGolden(dialog, shown, golden);
  shootUntil(dialog, shown, matches(golden), std::chrono::seconds(10));
  EXPECT_EQ(Capture("compare -metric AE '" + shown.string() + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";

  // The preview button makes the choice the item's entry effect and plays it.
  click(button);
  ProbeLine(out, "NOTIFY");
  const std::string output = ReadAll(out);
  EXPECT_NE(output.find("PREVIEW index=8 effect=2"), std::string::npos) << output;
  EXPECT_NE(output.find("NOTIFY 6"), std::string::npos) << output;

  // The item enters over the preview's first 5.6 seconds: two moments of
  // its entry differ, and once in it shows whole on the slide, which the
  // preview fits to itself, until the preview's 15 seconds end.
  auto differ = [&](const std::filesystem::path& a, const std::filesystem::path& b) {
    return Capture("compare -metric AE '" + a.string() + "' '" + b.string() + "' null:") != "0";
  };
  const std::filesystem::path early = folder / "preview_early.png", later = folder / "preview_later.png",
                              entered = folder / "controls_preview.png";
  const std::string previewGolden = std::string(GOLDEN_DIR) + "/controls_preview.png";
  shoot(preview, early);
  shootUntil(preview, later, [&](const std::filesystem::path& png) { return differ(early, png); },
             std::chrono::seconds(5));
  if (std::getenv("QND_UPDATE_GOLDEN")) rewriteGolden(preview, entered, previewGolden);
  shootUntil(preview, entered, matches(previewGolden), std::chrono::seconds(12));
  EXPECT_TRUE(differ(early, later)) << "the preview did not move";
  EXPECT_TRUE(differ(later, entered));
  EXPECT_EQ(ReadAll(out).find("NOTIFY 7"), std::string::npos) << "the preview ended early";
  EXPECT_EQ(Capture("compare -metric AE '" + entered.string() + "' '" + previewGolden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << previewGolden << " after a deliberate change of look";

  // OK ends the dialog with the effect chosen.
  click(ok);
  for (int attempt = 0; attempt < 300 && ReadAll(out).find("exit=") == std::string::npos; ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string closed = ReadAll(out);
  EXPECT_NE(closed.find("exit=0"), std::string::npos) << closed;
  EXPECT_NE(closed.find("effect=2"), std::string::npos) << closed;
}

TEST(ControlsOnScreen, HeadlessDialogMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "controls_golden";
  std::filesystem::create_directories(folder);
  const std::string snapshot = (folder / "controls_probe.png").string();
  const std::string golden = std::string(GOLDEN_DIR) + "/controls_probe.png";
  const std::string output = Capture("QND_DISPLAY=headless QND_CONFIG_DIR='" + folder.string() + "' timeout 60 '" CONTROLS_PROBE
                                     "' --snapshot '" + snapshot + "'; echo exit=$?");
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(Capture("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}

}  // namespace
