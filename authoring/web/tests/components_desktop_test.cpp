// quendar on the sample under a virtual X server with the sdl backend,
// driven by xdotool alone, over a gallery folder of the test's own whose
// Component bar holds the user's "Title Line" button and which holds a
// damaged description: the button, a drag on slide 1, the component's
// editor confirmed; the gallery lists the damaged component and will not
// insert it; Ctrl+S; the saved file, exported by the engine, runs in
// headless Chromium.
#include <platform/paths.h>
#include <platform/registry.h>
#include <qnden50/views.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/webexport.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/outside_tools.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;
using qndtest_quendar::At;

// A blank part of slide 1 at the fit zoom, where the component is drawn.
constexpr int kFromX = 600, kFromY = 560, kToX = 760, kToY = 650;

// The Windows form of a host path, its backslashes doubled for the store.
std::string StoredPath(const fs::path& path) {
  std::string quoted;
  for (char c : "C:" + path.string()) quoted += c == '/' ? std::string("\\\\") : std::string(1, c);
  return quoted;
}

// The presentation file exported by the engine as static pages into
// `folder`; the first page, empty when the export failed.
fs::path ExportStatic(const fs::path& presentation, const fs::path& folder) {
  bxCRegSettings user(HKEY_CURRENT_USER, "Software\\Quendar\\ComponentsDesktopTest\\User");
  bxCRegSettings machine(HKEY_CURRENT_USER, "Software\\Quendar\\ComponentsDesktopTest\\Machine");
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  if (qxOpenContext(&setup, &context) != qxOK) return {};
  const std::string path = presentation.string();
  LPCSTR source = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPresentationOrTemplate;
  load.selector = qx_selector::kNoTarget;
  fs::path page;
  if (qxLoadPresentation(&load) == qxOK && load.result != nullptr) {
    fs::create_directories(folder);
    auto settings = std::make_unique<expExportSettings>();
    settings->recordSize = sizeof(expExportSettings);
    settings->presentation = load.result;
    lstrcpynA(settings->outputDirectory, (platform::WindowsPath(folder.string()) + "\\").c_str(),
              sizeof settings->outputDirectory);
    settings->exportFlags = expStaticPages;
    if (qxExportHTML(settings.get()) == 0) {
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".html" && (page.empty() || entry.path() < page)) page = entry.path();
    }
    qxDisposeObject(load.result);
  }
  qxCloseContext(context);
  return page;
}

// qsddump's records of the tag (its lines that begin with it, past the
// indent).
size_t Records(const std::string& dump, const std::string& tag) {
  std::istringstream lines(dump);
  size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first == tag) ++count;
  }
  return count;
}

class ComponentsDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "chromium");
    MakeFolder("components_desktop");
    fs::copy(COMPONENT_GALLERY_DIR, folder_ / "inetcomp");
    // Its parameter set's one member has a value and no description.
    std::ofstream(folder_ / "inetcomp" / "damaged.cfg")
        << "[General]\nName=Damaged\nType=4\n[Attributes]\nSET=2,Set,S\n[S]\nlonely=one\n";
    fs::create_directories(folder_ / "config");
    std::ofstream(folder_ / "config" / "registry-local-machine.txt")
        << "QNDREG 1\n[Software\\Quendar\\Quendar\\5.0\\Directories]\n\"Internet Components\"=sz:\""
        << StoredPath(folder_ / "inetcomp") << "\"\n";
    std::ofstream(folder_ / "config" / "registry-current-user.txt")
        << "QNDREG 1\n[Software\\Quendar\\Quendar\\5.0\\Internet Components]\n"
        << "\"Button 1\"=sz:\"CFG=\\\"title_line.cfg\\\" IMG=\\\"\\\"\"\n";
  }
  // The keys typed into the window, then the screen settled.
  void Keys(const std::string& window, const std::string& keys) const {
    Step("windowfocus --sync " + window + " key --delay 120 " + keys);
  }
  // The window of that title once shown and settled; empty when it did not come.
  std::string Shown(const std::string& title, const std::string& name) const {
    const std::string window = desktop_->WaitForShownWindow(title, 300);
    if (!window.empty()) Settled(window, name);
    return window;
  }
  // The Component bar's first button on the screen: the first row where
  // its buttons' pictures show their teal blocks side by side (seven pixels
  // a button, ten buttons), at its leftmost teal pixel. The user's button
  // comes first.
  std::pair<int, int> FirstButton(const std::string& shot) {
    const std::string found = Capture(
        "convert '" + shot + "' txt:- | grep '#008080' | awk -F'[,:]' '{n[$2]++; if (!($2 in x) || $1 < x[$2]) x[$2] = $1} "
        "END {for (y in n) if (n[y] >= 40) print y, x[y]}' | sort -n | head -1");
    std::istringstream in(found);
    int x = -1, y = -1;
    in >> y >> x;
    return {x, y};
  }
};

TEST_F(ComponentsDesktop, TheBarsScriptButtonDrawsItsComponentWhichTheSavedFileExports) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  const std::string opened = Aside(frame, "opened");
  const auto [x, y] = FirstButton(opened);
  ASSERT_GE(x, 0) << "no Component bar button on the screen";
  // The bar: the user's button, the separator, the nine generic buttons.
  const std::string bar = (folder_ / "bar.png").string();
  Capture("convert '" + opened + "' -crop 250x18+" + std::to_string(x - 11) + "+" + std::to_string(y - 10) +
          " +repage '" + bar + "'");
  EXPECT_EQ(qndtest::GoldenDifference(bar, GOLDEN_DIR "/component_bar.png"), "0");
  Xdotool(At(x, y) + "click 1");
  Settled("root", "armed");
  Xdotool(At(kFromX, kFromY) + "mousedown 1 " + At((kFromX + kToX) / 2, (kFromY + kToY) / 2) + At(kToX, kToY) +
          "mouseup 1");
  Settled("root", "drawn");

  // The drawn component is the selection: Edit, Internet Components, Edit
  // Internet Component opens its editor on the script, Return confirms it.
  Keys(frame, "alt+e i i");
  const std::string editor = Shown("^Edit Internet Component Item$", "editor");
  ASSERT_FALSE(editor.empty()) << desktop_->ShownWindowNames() << ProgramOutput();
  EXPECT_EQ(GoldenScreen(editor, "editor", GOLDEN_DIR "/components_desktop_editor.png"), "0");
  Keys(editor, "Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(editor)) << desktop_->ShownWindowNames();

  // Edit, Internet Components, Component Gallery: the damaged component is
  // listed among the scripts, third from the end; Return on it inserts
  // nothing and the gallery stays.
  Keys(frame, "alt+e i y");
  const std::string gallery = Shown("^Component Gallery$", "gallery");
  ASSERT_FALSE(gallery.empty()) << desktop_->ShownWindowNames() << ProgramOutput();
  Keys(gallery, "End Up Up Up");
  Keys(gallery, "Return");
  EXPECT_EQ(GoldenScreen(gallery, "damaged", GOLDEN_DIR "/components_desktop_damaged.png"), "0");
  Keys(gallery, "Escape");
  ASSERT_TRUE(desktop_->WaitForWindowGone(gallery)) << desktop_->ShownWindowNames();

  const auto before = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << desktop_->ShownWindowNames() << ProgramOutput();
  desktop_.reset();
  const std::string dump = qndtest::Capture("'" QSDDUMP_EXE "' '" + sample_.string() + "'");
  // An internet component item keeps its record under "ICIT": the drawn one only.
  EXPECT_EQ(Records(dump, "ICIT"), 1u) << dump;

  const fs::path page = ExportStatic(sample_, folder_ / "pages");
  ASSERT_FALSE(page.empty()) << "no exported page";
  const std::string dom = qndtest::CommandOutput(
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking "
      "--enable-logging=stderr --v=0 --user-data-dir='" + (folder_ / "profile").string() + "' --dump-dom 'file://" +
      page.string() + "' 2>&1");
  EXPECT_EQ(dom.find("Uncaught"), std::string::npos) << dom;
  EXPECT_NE(dom.find("You are on: "), std::string::npos) << dom;
}

}  // namespace
