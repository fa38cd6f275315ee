// The 3D program on a virtual X server with the sdl backend, driven by
// xdotool alone: its main window shows, Ctrl+O and the sample's path typed
// into the open dialog open the sample, which is rendered and then shown by
// the model view through OpenGL as reviewed, and Alt+F4 ends it with status
// 0 after writing its profile; F4 renders into the view what the unattended
// hand-off run renders, with a progress bar in the status bar; Escape stops
// a slow render within a band, its rows kept; Ctrl+A and Delete remove the
// sample's text, Ctrl+D and Ctrl+R add its copies, and with Ctrl+Z twice each
// screen shows as reviewed; Assign Color over 2,560 letters shows its
// progress and Esc stops it as one step of Undo; the catalog, dragged by its
// caption, docks at the bottom only and stays there after a restart; a zoom
// typed into the zoom box shows as a percentage; the open dialog's type box
// shows "3D TORVEX Projects (*.3dt)" whole; the display stopped under the
// program ends it with status 1 and one line naming it, and SIGTERM ends it
// at once; Alt held a moment before F opens the File menu every time of
// twenty; behind the question Alt+F4 asks, clicks on the main window change
// nothing; Import 2D Object brings in both squares of a PostScript drawing;
// a truncated drawing and a damaged catalog object each show their box and
// leave the scene as it was; a large drawing shows its progress and Esc
// stops it, one Ctrl+Z taking away what it brought in; the materials
// gallery of Ctrl+M previews each pick and applies it as one step of Undo;
// a start without a file shows the New Model dialog and then the template
// gallery previewing a pick as reviewed; a hand-off start opens its project
// without that dialog, a damaged one shows only its box; the Text Wizard
// New Model opens goes on from its Enter Text page to the Bevel gallery.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The colour of each pixel of a column or row of a picture, as "r,g,b" texts.
std::vector<std::string> Pixels(const fs::path& picture, const std::string& geometry) {
  std::istringstream text(Capture("convert '" + picture.string() + "' -crop " + geometry +
                                  " +repage -depth 8 txt:- | tail -n +2 | "
                                  "sed 's/.*(\\([0-9]*\\),\\([0-9]*\\),\\([0-9]*\\).*/\\1,\\2,\\3/'"));
  std::vector<std::string> pixels;
  for (std::string line; std::getline(text, line);) pixels.push_back(line);
  return pixels;
}

// The first place from which three pixels in a row are black.
int FirstBlackRun(const std::vector<std::string>& pixels) {
  for (std::size_t i = 0; i + 2 < pixels.size(); ++i)
    if (pixels[i] == "0,0,0" && pixels[i + 1] == "0,0,0" && pixels[i + 2] == "0,0,0") return static_cast<int>(i);
  return -1;
}

// The first place after `from` that is not black.
int EndOfBlack(const std::vector<std::string>& pixels, int from) {
  int at = from;
  while (at < static_cast<int>(pixels.size()) && pixels[static_cast<std::size_t>(at)] == "0,0,0") ++at;
  return at;
}

// The working area's place in a capture of the main window.
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
};

// The progress bar's fill, the screen's highlight colour.
const std::string kProgressFill = "0,0,128";
// The line that marks the next row of a render in the view, drawn by
// inverting the black of the rows still to come.
const std::string kScanLine = "255,255,255";

class TorvexDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "torvex_desktop";
    fs::remove_all(folder_);
    install_ = folder_ / "install";
    fs::create_directories(install_);
    qndtest::CopyInstall(QND_TORVEX_INSTALL, install_);
    // A profile that other runs left there is not this run's.
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  // Starts the program on the virtual screen from its install folder, with
  // a project to open when one is named, its error output appended to
  // `errors` when one is named.
  void Start(const std::string& project = {}, const fs::path& errors = {}, bool answerNewModel = true) {
    qndtest::ProgramStart start{
        .program = (install_ / "3dtorvex").string(),
        .arguments = {},
        .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                        {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
        .folder = install_,
        .errors = errors,
        .output = {}};
    if (!project.empty()) start.arguments.push_back(project);
    ASSERT_TRUE(desktop_->Start(start));
    if (project.empty() && answerNewModel) {
      ASSERT_NO_FATAL_FAILURE(CancelNewModel());
    }
  }
  // A start without a file offers the New Model dialog; Escape goes on to
  // the default project.
  void CancelNewModel() const {
    const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
    ASSERT_FALSE(ways.empty()) << "no New Model dialog among\n" << desktop_->ShownWindowNames();
    Xdotool("windowfocus --sync " + ways + " key Escape");
    ASSERT_TRUE(desktop_->WaitForWindowGone(ways));
  }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // The sample opened from the command line, the catalog moved aside, until
  // its text shows: the main window's id and the text's box (below).
  void StartWithSampleShown(std::string* window, Area* text);
  // A new project, the catalog moved aside, once the program reads the mouse.
  void StartUntitled(std::string* window) {
    Start();
    *window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
    ASSERT_FALSE(window->empty()) << "no main window";
    MoveCatalogAside();
    ASSERT_TRUE(desktop_->WaitForPopupsGone());
    ASSERT_TRUE(MouseRead(*window));
  }
  // The id of the window whose name matches, waiting up to `tenths` tenths of
  // a second for it to appear (a minute unless told: a sanitized start on a
  // busy machine takes its time).
  std::string WaitForWindow(const std::string& name, int tenths = 600) const {
    return desktop_->WaitForWindow(name, tenths);
  }
  // On the first run the object catalog floats over the view: it is moved
  // below the main window, as a user would drag it aside.
  void MoveCatalogAside() const {
    const std::string catalog = WaitForWindow("^Object Catalog$");
    ASSERT_FALSE(catalog.empty()) << "the first run floats the catalog";
    Xdotool("windowmove --sync " + catalog + " 20 560");
  }
  // Writes the headless render of a project through the unattended
  // hand-off, the picture to hold the window against.
  bool HeadlessRender(const fs::path& project, const std::string& picture) {
    const std::string ini = picture + ".ini";
    std::ofstream(folder_ / ini) << "[QUENDAR]\nProject=" << Windows(project) << "\nOutPut=" << picture << "\n";
    const std::string status = Capture("cd '" + folder_.string() + "' && QND_CONFIG_DIR='" + folder_.string() +
                                       "/headless' QND_DISPLAY=headless QND_UNATTENDED=1 QND_SNAPSHOT=w.png '" +
                                       (install_ / "3dtorvex").string() + "' " + ini + " >/dev/null 2>&1; echo $?");
    return status == "0\n" && fs::exists(folder_ / picture);
  }
  void Shoot(const std::string& window, const fs::path& shot) const { desktop_->Shoot(window, shot); }
  // The pixels in which a part of a capture differs from its reviewed golden
  // ("0" when none; QND_UPDATE_GOLDEN=1 writes the golden from this part).
  std::string GoldenPartDifference(const fs::path& shot, const std::string& geometry, const std::string& name) const {
    const fs::path part = folder_ / name;
    Capture("convert '" + shot.string() + "' -crop " + geometry + " +repage '" + part.string() + "'");
    const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / name;
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(part, golden, fs::copy_options::overwrite_existing);
    return Capture("compare -metric AE '" + part.string() + "' '" + golden.string() + "' null: 2>&1");
  }
  // The open dialog by Ctrl+O, once the program has ended its start-up:
  // the splash takes the first key, and the first render reads no input.
  // (A key typed again while the dialog was still to come would reach the
  // main window behind it.)
  std::string OpenDialog(const std::string& window) const {
    if (!desktop_->WaitForPopupsGone() || !MouseRead(window)) return {};
    Xdotool("windowfocus --sync " + window + " key ctrl+o");
    return WaitForWindow("^Open$", 300);
  }
  // Ctrl+O, then the project's path typed into the open dialog.
  // The keys go to the dialog once it has painted: it gives its name box
  // the keyboard while it starts.
  bool OpenWithCtrlO(const std::string& window, const fs::path& project) const {
    const std::string dialog = OpenDialog(window);
    if (dialog.empty() || !desktop_->WaitForStillWindow(dialog, folder_ / "open.png")) return false;
    Xdotool("windowfocus --sync " + dialog + " type --delay 20 '" + Windows(project) + "'");
    Xdotool("key Return");
    return true;
  }
  // The view's working area in a capture whose working area is black at
  // its top and left edges: the first black below the bars (in a column
  // right of the tool palette), then the first black along a row below the
  // palette's buttons; its end where the black ends (or the window cuts it
  // off).
  static bool FindWorkingArea(const fs::path& shot, Area* area) {
    const int top = FirstBlackRun(Pixels(shot, "1x300+60+0"));
    if (top < 0) return false;
    // The palette's thirteen buttons reach about 290 pixels below the bars.
    const std::vector<std::string> row = Pixels(shot, "1024x1+0+" + std::to_string(top + 300));
    const int left = FirstBlackRun(row);
    if (left < 0) return false;
    area->left = left;
    area->top = top;
    area->width = std::min(EndOfBlack(row, left) - left, 640);
    area->height = std::min(EndOfBlack(Pixels(shot, "1x768+" + std::to_string(left + 4) + "+0"), top) - top, 480);
    return true;
  }
  // Whether the working area in the capture shows the reference picture.
  bool ShowsPicture(const fs::path& shot, const Area& area, const fs::path& picture, std::string* psnr) const {
    const fs::path view = folder_ / "view.png";
    const fs::path part = folder_ / "part.png";
    const std::string size = std::to_string(area.width) + "x" + std::to_string(area.height);
    Capture("convert '" + shot.string() + "' -crop " + size + "+" + std::to_string(area.left) + "+" +
            std::to_string(area.top) + " +repage '" + view.string() + "'");
    Capture("convert '" + picture.string() + "' -crop " + size + "+0+0 +repage '" + part.string() + "'");
    *psnr = Capture("compare -metric PSNR '" + view.string() + "' '" + part.string() + "' null: 2>&1");
    // ImageMagick calls identical pictures "inf".
    return area.width > 400 && area.height > 300 && (psnr->rfind("inf", 0) == 0 || std::atof(psnr->c_str()) >= 40.0);
  }
  // Waits up to 30 s (a loaded machine under the sanitizers opens and
  // renders slowly) for the view to show the picture.
  bool WaitForPicture(const std::string& window, const fs::path& picture, std::string* psnr) const {
    return desktop_->WaitForShot(
        window, folder_ / "window.png",
        [&](const fs::path& shot) {
          Area area;
          return FindWorkingArea(shot, &area) && ShowsPicture(shot, area, picture, psnr);
        },
        "the picture");
  }
  // Waits up to 30 s for the window to look as the reviewed golden does
  // (QND_UPDATE_GOLDEN=1 writes it from the last capture).
  // The program reading the mouse again: it drops it while it renders.
  testing::AssertionResult MouseRead(const std::string& window,
                                     std::chrono::milliseconds limit = std::chrono::seconds(60)) const {
    return desktop_->WaitForMouseRead(window, {300, 200}, {340, 230}, folder_ / "mouse.png", limit);
  }
  // The pointer last over one spot of the view, then off the window: the
  // status pane shows the current tool's coordinates of that spot (once the
  // program reads the mouse: it drops it while it renders).
  void RestPointer(const std::string& window) const {
    desktop_->WaitForMouseRead(window, {340, 230}, {300, 200}, folder_ / "pointer.png");
    Xdotool("mousemove --sync 1000 740");
  }
  bool WaitForGolden(const std::string& window, const std::string& name, std::string* psnr) const {
    const fs::path shot = folder_ / "window.png";
    const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / name;
    RestPointer(window);
    if (std::getenv("QND_UPDATE_GOLDEN") && desktop_->WaitForStillWindow(window, shot))
      fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return desktop_->WaitForShot(
        window, shot,
        [&](const fs::path& taken) {
          *psnr = Capture("compare -metric PSNR '" + taken.string() + "' '" + golden.string() + "' null: 2>&1");
          if (psnr->rfind("inf", 0) == 0 || std::atof(psnr->c_str()) >= 40.0) return true;
          // A rest the program saw before it had settled is given again.
          RestPointer(window);
          return false;
        },
        name);
  }
  // The whole screen as its reviewed golden shows it (PSNR 40 dB or more;
  // QND_UPDATE_GOLDEN=1, as scripts/torvex-screens sets it, writes the
  // golden from a settled capture).
  // A moving part (a rectangle "x0,y0 x1,y1" of the screen) is left out of
  // both.
  bool ScreenShowsGolden(const std::string& name, std::string* psnr, const std::string& moving = {}) const {
    const fs::path shot = folder_ / name;
    const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / name;
    if (std::getenv("QND_UPDATE_GOLDEN"))
      fs::copy_file(desktop_->SettledScreen(shot), golden, fs::copy_options::overwrite_existing);
    const auto still = [&](const fs::path& picture) {
      if (moving.empty()) return picture;
      const fs::path masked = folder_ / ("still_" + picture.filename().string());
      Capture("convert '" + picture.string() + "' -fill black -draw 'rectangle " + moving + "' '" + masked.string() +
              "'");
      return masked;
    };
    return desktop_->WaitForShot(
        "root", shot,
        [&](const fs::path& taken) {
          *psnr = Capture("compare -metric PSNR '" + still(taken).string() + "' '" + still(golden).string() +
                          "' null: 2>&1");
          return psnr->rfind("inf", 0) == 0 || std::atof(psnr->c_str()) >= 40.0;
        },
        name);
  }
  // Whether the status bar (the window's lowest rows) shows the progress
  // bar: a run of its fill colour beside the text.
  static bool ShowsProgress(const fs::path& shot) {
    const std::string height = Capture("identify -format %h '" + shot.string() + "'");
    const int bottom = std::atoi(height.c_str());
    const std::vector<std::string> row = Pixels(shot, "1024x1+0+" + std::to_string(bottom - 10));
    int run = 0;
    for (const std::string& pixel : row) {
      run = pixel == kProgressFill ? run + 1 : 0;
      if (run >= 3) return true;
    }
    return false;
  }
  // Rows of the working area drawn from its bottom up: the rows below the
  // highest one that is not black along the area's middle column. While
  // the render runs, a white scan line marks the row it draws next: that
  // row is not drawn yet (a stop erases the line).
  static int DrawnRows(const fs::path& shot, const Area& area) {
    const std::vector<std::string> column = Pixels(shot, "1x" + std::to_string(area.height) + "+" +
                                                             std::to_string(area.left + area.width / 2) + "+" +
                                                             std::to_string(area.top));
    int black = EndOfBlack(column, 0);
    if (black < static_cast<int>(column.size()) && column[static_cast<std::size_t>(black)] == kScanLine) ++black;
    return static_cast<int>(column.size()) - black;
  }
  // File, then its fifth item (New, Open, Save, Save As, Import 2D Object),
  // and the drawing's path typed into the dialog; false when no dialog came.
  bool ImportDrawing(const std::string& window, const fs::path& drawing) const {
    Xdotool("windowfocus --sync " + window +
            " keydown alt sleep 0.05 key f sleep 0.05 keyup alt sleep 0.5 key Down Down Down Down Return");
    const std::string dialog = WaitForWindow("^Import 2D Object$", 300);
    if (dialog.empty() || !desktop_->WaitForStillWindow(dialog, folder_ / "import.png")) return false;
    Xdotool("windowfocus --sync " + dialog + " type --delay 20 '" + Windows(drawing) + "'");
    Xdotool("key Return");
    return true;
  }
  void Stop() const { kill(desktop_->pid(), SIGSTOP); }
  void Resume() const { kill(desktop_->pid(), SIGCONT); }

  // The exit status of the program, waiting for it to end.
  int WaitForExit() { return desktop_->WaitForExit(200); }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_;
  fs::path install_;
};

TEST_F(TorvexDesktop, CtrlOOpensTheSampleWhichTheModelViewShowsThroughOpenGLAndAltF4Ends) {
  const fs::path sample = install_ / "PROJECTS" / "Sample.3dt";
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  ASSERT_TRUE(OpenWithCtrlO(window, sample)) << "no open dialog";

  // The shaded text in the working area, the grey around it.
  std::string psnr;
  EXPECT_TRUE(WaitForGolden(window, "sample_model_view.png", &psnr)) << psnr;

  Xdotool("windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_TRUE(fs::exists(install_ / "3dtorvex.prf"));
}

TEST_F(TorvexDesktop, F4RendersTheSampleWithProgressInTheStatusBar) {
  const fs::path sample = install_ / "PROJECTS" / "Sample.3dt";
  ASSERT_TRUE(HeadlessRender(sample, "render.png"));
  Start(Windows(sample));
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX!");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  // The splash, over the view until its three-second tick, would take the
  // pointer's rest.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  std::string psnr;
  ASSERT_TRUE(WaitForGolden(window, "sample_opened_by_command_line.png", &psnr)) << psnr;

  // The program runs in short steps from F4 on, held between them while
  // the window is captured, so that the render's course can be seen.
  Xdotool("windowfocus --sync " + window);
  Stop();
  Xdotool("key F4");
  const fs::path shot = folder_ / "window.png";
  bool progress = false, ended = false;
  for (int step = 0; step < 600 && !ended; ++step) {
    Resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Stop();
    Shoot(window, shot);
    if (ShowsProgress(shot))
      progress = true;
    else
      ended = progress;
  }
  Resume();
  EXPECT_TRUE(progress) << "no progress bar while rendering";
  EXPECT_TRUE(ended) << "the progress bar stayed";
  EXPECT_TRUE(WaitForPicture(window, folder_ / "render.png", &psnr)) << psnr;
}

TEST_F(TorvexDesktop, EscapeStopsASlowRenderWithinABandKeepingItsRows) {
  const std::string tool = std::string("QND_DISPLAY=headless QND_CONFIG_DIR='") + folder_.string() + "/samples' '" +
                           QND_TORVEX_SAMPLES_TOOL + "' '" + install_.string() + "' --glyphs '" +
                           (folder_ / "glyphs").string() + "' >/dev/null 2>&1; echo $?";
  ASSERT_EQ(Capture(tool), "0\n");
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  // A window large enough to show the whole working area, once the start
  // has placed it and the splash has gone.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  Xdotool("windowsize --sync " + window + " 900 700");
  // Opening renders the scene into the view first: a black picture at the
  // view's corner (the working area's 640 x 480 at its top left), its rows
  // streaming in from the bottom up, with the progress bar in the status
  // bar.
  ASSERT_TRUE(OpenWithCtrlO(window, folder_ / "glyphs" / "Glyphs.3dt")) << "no open dialog";
  const fs::path shot = folder_ / "window.png";
  Area area;
  bool found = false;
  for (int attempt = 0; attempt < 600 && !found; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Shoot(window, shot);
    found = ShowsProgress(shot) && FindWorkingArea(shot, &area) && area.width == 640;
  }
  ASSERT_TRUE(found) << "no whole working area";
  // The rows land in the view's corner at the working area's size; those
  // drawn already end the black column early.
  area.height = 480;
  int before = 0;
  for (int attempt = 0; attempt < 600 && before == 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Shoot(window, shot);
    before = DrawnRows(shot, area);
  }
  ASSERT_GT(before, 0) << "no rows drawn";
  // Held while Escape is typed: the rows on the screen, and those of the
  // band not yet shown, are all it may add before it stops.
  Xdotool("windowfocus --sync " + window);
  Stop();
  Shoot(window, shot);
  before = DrawnRows(shot, area);
  EXPECT_TRUE(ShowsProgress(shot));
  Xdotool("key Escape");
  Resume();
  bool ended = false;
  for (int attempt = 0; attempt < 300 && !ended; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Shoot(window, shot);
    ended = !ShowsProgress(shot);
  }
  ASSERT_TRUE(ended) << "the render went on";
  // The status bar may lose its progress bar before the view has painted
  // its last rows: the rows are counted once two captures agree.
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, shot));
  const int after = DrawnRows(shot, area);
  // 640 pixels of 4 bytes: bands of 22 rows; the render looks for Escape
  // every 4 rows.
  EXPECT_GE(after, before);
  EXPECT_LE(after, before + 22 + 4);
  EXPECT_LT(after, 480) << "the render was not stopped";
}

TEST_F(TorvexDesktop, TheMainWindowShowsItsMenuBarsAndStatusBarAsReviewed) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  // The splash goes at its three-second tick; the bars settle.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  std::string psnr;
  EXPECT_TRUE(WaitForGolden(window, "main_window.png", &psnr)) << psnr;
}

// The number of pixels in which a part of two captures differs.
int DifferingPixels(const fs::path& a, const fs::path& b, const std::string& geometry) {
  const std::string answer = Capture("convert '" + a.string() + "' -crop " + geometry + " +repage miff:- | compare -metric AE - '" +
                                     b.string() + "[" + geometry + "]' null: 2>&1");
  return std::atoi(answer.c_str());
}

// The box of the sample's orange text in a capture: the view's part of the
// window where red is bright (the grey outside, the black working area and
// its blue markers are not), in window coordinates.
bool TextBox(const fs::path& shot, Area* box) {
  std::istringstream text(Capture("convert '" + shot.string() +
                                  "' -crop 560x330+40+95 +repage -channel R -separate +channel -threshold 60% -trim "
                                  "-format '%w %h %X %Y' info:"));
  text >> box->width >> box->height >> box->left >> box->top;
  box->left += 40;
  box->top += 95;
  return static_cast<bool>(text) && box->width > 40 && box->height > 20 && box->width < 500;
}

// The working area inside its markers in the view's part of a capture, as
// a crop geometry: where the view is not its grey outside, 3 pixels in.
std::string WorkingAreaInside(const fs::path& shot) {
  std::istringstream text(Capture("convert '" + shot.string() +
                                  "' -crop 560x330+40+95 +repage -fuzz 1% -fill white -opaque 'rgb(108,108,108)' "
                                  "-negate -threshold 50% -trim -format '%w %h %X %Y' info:"));
  int width = 0, height = 0, left = 0, top = 0;
  text >> width >> height >> left >> top;
  return std::to_string(width - 6) + "x" + std::to_string(height - 6) + "+" + std::to_string(40 + left + 3) + "+" +
         std::to_string(95 + top + 3);
}

// The pixels of a part of a capture that show the sample's orange: bright
// red without the green of a highlight.
int OrangePixels(const fs::path& shot, const std::string& geometry) {
  return std::atoi(Capture("convert '" + shot.string() + "' -crop " + geometry +
                           " +repage -fx 'r > 0.6 && g < 0.75 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:")
                       .c_str());
}

void TorvexDesktop::StartWithSampleShown(std::string* window, Area* text) {
  Start(Windows(install_ / "PROJECTS" / "Sample.3dt"));
  *window = WaitForWindow("^Zeltran 3D TORVEX! - Sample");
  ASSERT_FALSE(window->empty()) << "no main window";
  MoveCatalogAside();
  const fs::path shot = folder_ / "window.png";
  // Opening renders the text first, with the progress bar; the model view
  // shows it once the render has ended.
  const auto shown = [&](const fs::path& taken) { return !ShowsProgress(taken) && TextBox(taken, text); };
  ASSERT_TRUE(desktop_->WaitForShot(*window, shot, shown, "the sample's text in the model view", 40s));
  ASSERT_TRUE(desktop_->WaitForStillWindow(*window, shot));
  ASSERT_TRUE(shown(shot)) << "the sample's text does not show";
}

TEST_F(TorvexDesktop, TheSelectionToolDragsTheTextCtrlZPutsItBackAndEscapeStopsADrag) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  // The splash goes at its three-second tick.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  const int x = text.left + text.width / 2, y = text.top + text.height / 2;
  const auto to = [&](int dx, int dy) {
    return "mousemove --window " + window + " " + std::to_string(x + dx) + " " + std::to_string(y + dy) + " ";
  };
  // A click selects the text and shows its handles (its box grows by
  // them): the first picture.
  const fs::path first = folder_ / "first.png";
  Xdotool(to(0, 0) + "click 1");
  ASSERT_TRUE(desktop_->WaitForShot(
      window, first,
      [&](const fs::path& taken) {
        Area box;
        return TextBox(taken, &box) && box.width > text.width;
      },
      "the text's handles"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, first));
  const std::string view = WorkingAreaInside(first);
  const auto differs = [&](const std::string& part) {
    return [&, part](const fs::path& taken) { return DifferingPixels(first, taken, part) > 100; };
  };
  const auto same = [&](const fs::path& taken) { return DifferingPixels(first, taken, view) == 0; };

  // Dragged 100 right and 60 down: the picture changes where the text was
  // and where it went, and the text's box moved by the drag.
  // (The pointer is still where it clicked: a move there with --sync would wait for ever.)
  Xdotool("mousedown 1 " + to(30, 20) + to(70, 40) + to(100, 60) + "mouseup 1");
  const fs::path moved = folder_ / "moved.png";
  const auto part = [](const Area& a, int dx, int dy) {
    return std::to_string(a.width / 2) + "x" + std::to_string(a.height / 2) + "+" + std::to_string(a.left + dx) + "+" +
           std::to_string(a.top + dy);
  };
  const std::string left = part(text, 0, 0), came = part(text, text.width / 2 + 100, text.height / 2 + 60);
  // While the button is down the view shows an outline at the new place:
  // the move is over once the old place is empty too.
  desktop_->WaitForShot(
      window, moved, [&](const fs::path& taken) { return differs(left)(taken) && differs(came)(taken); },
      "the text moved");
  desktop_->WaitForStillWindow(window, moved);
  EXPECT_GT(DifferingPixels(first, moved, left), 100) << "the text left its place";
  EXPECT_GT(DifferingPixels(first, moved, came), 100) << "the text came to its new place";

  // Ctrl+Z: the first picture again, pixel for pixel.
  Xdotool("windowfocus --sync " + window + " key ctrl+z");
  EXPECT_TRUE(desktop_->WaitForShot(window, folder_ / "undone.png", same, "the first picture after Ctrl+Z"));

  // Escape during a drag, once the drag shows: the picture as it was, the
  // release too.
  Xdotool(to(0, 0) + "mousedown 1 " + to(40, 30) + to(90, 50));
  EXPECT_TRUE(desktop_->WaitForShot(
      window, folder_ / "dragging.png", [&](const fs::path& taken) { return !same(taken); }, "the drag"));
  Xdotool("key Escape mouseup 1");
  EXPECT_TRUE(desktop_->WaitForShot(window, folder_ / "escaped.png", same, "the first picture after Escape"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, folder_ / "escaped.png"));
  EXPECT_EQ(DifferingPixels(first, folder_ / "escaped.png", view), 0) << "Escape";
}

// The Edit keys on the sample: Ctrl+A and Delete remove the text, Ctrl+Z
// brings it back; Ctrl+D adds a copy down and to the right of it, Ctrl+R a
// copy reflected below it, each taken back by Ctrl+Z.
TEST_F(TorvexDesktop, CtrlAThenDeleteRemovesTheTextAndCtrlDAndCtrlRAddTheirCopies) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  // The splash goes at its three-second tick; a click in the working area
  // left of the text gives the view the keys.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  Xdotool("mousemove --window " + window + " " + std::to_string(text.left - 60) + " " +
          std::to_string(text.top + text.height / 2) + " click 1");
  // The text's box once the keys have changed it as `shows` expects (or
  // `limit` has passed) and the view has painted.
  const auto keys = [&](const std::string& sequence, const std::string& name, const auto& shows,
                        std::chrono::milliseconds limit = 30s) {
    Xdotool("windowfocus --sync " + window + " key " + sequence);
    const fs::path picture = folder_ / (name + ".png");
    Area box;
    const auto boxed = [&](const fs::path& taken) { return TextBox(taken, &box) ? shows(box) : shows(Area{}); };
    if (desktop_->WaitForShot(window, picture, boxed, name, limit)) desktop_->WaitForStillWindow(window, picture);
    return TextBox(picture, &box) ? box : Area{};
  };
  // Ctrl+A shows the handles round the text; a key typed while the program
  // still settles after its start may be lost, so it is typed until they show.
  Area selected;
  const auto handles = [&](const Area& box) { return box.width > text.width; };
  for (int attempt = 0; attempt < 5 && selected.width <= text.width; ++attempt)
    selected = keys("ctrl+a", "selected", handles, 3s);
  EXPECT_GT(selected.width, text.width) << "Ctrl+A shows no handles";
  EXPECT_EQ(keys("Delete", "deleted", [](const Area& box) { return box.width == 0; }).width, 0) << "Ctrl+A, Delete";
  Area back = keys("ctrl+z", "undeleted", [](const Area& box) { return box.width > 0; });
  EXPECT_EQ(back.left, text.left);
  EXPECT_EQ(back.width, text.width) << "Ctrl+Z";

  // The copies are selected, and after Ctrl+Z the text: the handles come
  // with them.
  const auto widerThanSelected = [&](const Area& box) { return box.width > selected.width; };
  const auto asSelected = [&](const Area& box) { return box.width == selected.width && box.height == selected.height; };
  const Area duplicated = keys("ctrl+a key ctrl+d", "duplicated", widerThanSelected);
  EXPECT_EQ(duplicated.left, text.left);
  EXPECT_EQ(duplicated.top, text.top);
  EXPECT_GT(duplicated.width, selected.width) << "the copy lies to the right";
  EXPECT_GT(duplicated.height, selected.height) << "and below";
  back = keys("ctrl+z", "unduplicated", asSelected);
  EXPECT_EQ(back.width, selected.width) << "Ctrl+Z";
  EXPECT_EQ(back.height, selected.height) << "Ctrl+Z";

  const Area mirrored =
      keys("ctrl+a key ctrl+r", "mirrored", [&](const Area& box) { return box.height > selected.height; });
  EXPECT_EQ(mirrored.left, selected.left);
  EXPECT_EQ(mirrored.top, text.top);
  EXPECT_EQ(mirrored.width, selected.width);
  EXPECT_NEAR(mirrored.height, 2 * text.height, 4) << "the reflection hangs below the text";
  back = keys("ctrl+z", "unmirrored", asSelected);
  EXPECT_EQ(back.height, selected.height) << "Ctrl+Z";
}

// Ctrl+D and Ctrl+R on the selected sample, then Ctrl+Z twice, each screen
// as reviewed: the copy beside the text, the copies reflected below, the
// reflection taken back and, Undo taking back its own undo, given again.
TEST_F(TorvexDesktop, CtrlDCtrlRAndCtrlZTwiceShowTheirScreensAsReviewed) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  Xdotool("mousemove --window " + window + " " + std::to_string(text.left - 60) + " " +
          std::to_string(text.top + text.height / 2) + " click 1");
  // A key typed while the program still settles after its start may be
  // lost: Ctrl+A is typed until the handles show round the text.
  const fs::path shot = folder_ / "selected.png";
  Area box;
  for (int attempt = 0; attempt < 5 && box.width <= text.width; ++attempt) {
    Xdotool("windowfocus --sync " + window + " key ctrl+a");
    desktop_->WaitForShot(
        window, shot, [&](const fs::path& taken) { return TextBox(taken, &box) && box.width > text.width; },
        "the handles", 3s);
  }
  ASSERT_GT(box.width, text.width) << "Ctrl+A shows no handles";
  const std::pair<const char*, const char*> steps[] = {{"ctrl+d", "sample_duplicated.png"},
                                                       {"ctrl+r", "sample_duplicated_mirrored.png"},
                                                       {"ctrl+z", "sample_mirror_undone.png"},
                                                       {"ctrl+z", "sample_mirror_redone.png"}};
  for (const auto& [key, golden] : steps) {
    Xdotool("windowfocus --sync " + window + " key " + key);
    std::string psnr;
    EXPECT_TRUE(WaitForGolden(window, golden, &psnr)) << key << " " << psnr;
  }
}

// The sample's text doubled nine times by Ctrl+A and Ctrl+D (2,560
// letters), all selected and given green through Assign Color: the status
// bar shows the progress over the letters, Esc stops it with letters left
// orange, and one Ctrl+Z gives every letter its colour back.
TEST_F(TorvexDesktop, AssignColorOverTwoThousandLettersShowsProgressAndEscStopsItAsOneUndoStep) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  Xdotool("mousemove --window " + window + " " + std::to_string(text.left - 60) + " " +
          std::to_string(text.top + text.height / 2) + " click 1");
  const fs::path before = folder_ / "before.png";
  Area box;
  for (int attempt = 0; attempt < 5 && box.width <= text.width; ++attempt) {
    Xdotool("windowfocus --sync " + window + " key ctrl+a");
    desktop_->WaitForShot(
        window, before, [&](const fs::path& taken) { return TextBox(taken, &box) && box.width > text.width; },
        "the handles", 3s);
  }
  ASSERT_GT(box.width, text.width) << "Ctrl+A shows no handles";
  // Each key once the program reads its input again (a busy window is still
  // too); copying a thousand letters takes a loaded two-core machine minutes.
  for (int doubling = 0; doubling < 9; ++doubling) {
    Xdotool("windowfocus --sync " + window + " key ctrl+d");
    ASSERT_TRUE(MouseRead(window, std::chrono::minutes(4)));
    Xdotool("windowfocus --sync " + window + " key ctrl+a");
    ASSERT_TRUE(MouseRead(window, std::chrono::minutes(4)));
  }
  Xdotool("mousemove --sync 1000 740");
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, before));

  Xdotool("windowfocus --sync " + window + " keydown alt sleep 0.05 key o sleep 0.05 keyup alt key o");
  const std::string colour = WaitForWindow("^Color$", 300);
  ASSERT_FALSE(colour.empty()) << "no colour dialog";
  ASSERT_TRUE(desktop_->WaitForStillWindow(colour, folder_ / "colour.png"));
  Xdotool("windowfocus --sync " + colour + " key alt+g type 255");
  Xdotool("key Return");
  const fs::path shot = folder_ / "colouring.png";
  ASSERT_TRUE(desktop_->WaitForShot(window, shot, ShowsProgress, "the progress bar", 30s));
  Xdotool("windowfocus --sync " + window + " key Escape");
  const fs::path stopped = folder_ / "stopped.png";
  ASSERT_TRUE(desktop_->WaitForShot(
      window, stopped, [](const fs::path& taken) { return !ShowsProgress(taken); }, "the progress bar gone", 30s));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, stopped));
  const std::string inside = WorkingAreaInside(before);
  EXPECT_GT(DifferingPixels(before, stopped, inside), 0) << "nothing was coloured";
  EXPECT_GT(OrangePixels(stopped, inside), 0) << "no orange letter is left: Esc did not stop the colouring";

  Xdotool("windowfocus --sync " + window + " key ctrl+z");
  std::string psnr;
  const auto restored = [&](const fs::path& taken) {
    psnr = Capture("convert '" + taken.string() + "' -crop " + inside + " +repage miff:- | compare -metric PSNR - '" +
                   before.string() + "[" + inside + "]' null: 2>&1");
    return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
  };
  EXPECT_TRUE(desktop_->WaitForShot(window, folder_ / "undone.png", restored, "the colours given back", 30s)) << psnr;
}

TEST_F(TorvexDesktop, AClickOnAToolPaletteButtonMakesItsToolCurrentWithItsPromptShown) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  Xdotool("mousemove --sync 1000 740");
  const fs::path before = folder_ / "before.png";
  const fs::path after = folder_ / "after.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, before));
  // The model view started with the Selection tool, the palette's first
  // button; the fourth is the Text tool's (Stretch and Rotate wait for a
  // selection).
  Xdotool("mousemove --window " + window + " 13 160 click 1");
  const std::string height = Capture("identify -format %h '" + before.string() + "'");
  const std::string status = "380x14+4+" + std::to_string(std::atoi(height.c_str()) - 18);
  desktop_->WaitForShot(
      window, after,
      [&](const fs::path& taken) {
        return DifferingPixels(before, taken, "22x20+2+150") > 20 && DifferingPixels(before, taken, status) > 20;
      },
      "the Text tool current");
  EXPECT_GT(DifferingPixels(before, after, "22x20+2+150"), 20) << "the button shows its tool current";
  EXPECT_GT(DifferingPixels(before, after, status), 20) << "the button's prompt in the status bar";
}

// Where a window is on the screen: "x y width height".
struct Place {
  int x = 0, y = 0, width = 0, height = 0;
};

Place PlaceOf(const qndtest::DesktopProgram& desktop, const std::string& window) {
  std::istringstream text(desktop.Xdotool("getwindowgeometry --shell " + window));
  Place place;
  for (std::string line; std::getline(text, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") place.x = value;
    if (key == "Y") place.y = value;
    if (key == "WIDTH") place.width = value;
    if (key == "HEIGHT") place.height = value;
  }
  return place;
}

TEST_F(TorvexDesktop, TheCatalogDraggedByItsCaptionDocksAtTheBottomOnlyAndStaysThereAfterARestart) {
  Start();
  std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  const std::string catalog = WaitForWindow("^Object Catalog$");
  ASSERT_FALSE(catalog.empty()) << "the first run floats the catalog";
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  const Place main = PlaceOf(*desktop_, window);
  const auto dragCaption = [&](int toX, int toY) {
    const Place from = PlaceOf(*desktop_, catalog);
    const int x = from.x + 60, y = from.y + 8;
    Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 mousemove --sync " +
            std::to_string((x + toX) / 2) + " " + std::to_string((y + toY) / 2) + " mousemove --sync " +
            std::to_string(toX) + " " + std::to_string(toY) + " mouseup 1");
  };

  // The left side is not the catalog's: let go there, it floats on.
  dragCaption(main.x + 8, main.y + 250);
  qndtest::WaitUntil([&] { return PlaceOf(*desktop_, catalog).x + 60 == main.x + 8; }, 10s);
  ASSERT_FALSE(desktop_->Windows("^Object Catalog$", true).empty()) << "still floating";
  EXPECT_EQ(PlaceOf(*desktop_, catalog).x + 60, main.x + 8) << "where it was let go";

  // Let go at the bottom edge: docked there, its float gone.
  dragCaption(main.x + 250, main.y + main.height - 12);
  EXPECT_TRUE(desktop_->WaitForWindowGone(catalog)) << "docked";
  Xdotool("mousemove --sync 1000 740");
  const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / "catalog_docked.png";
  // The window without its status bar, whose prompt is the current tool's
  // business, not the catalog's.
  // The window is cut out of a capture of the whole screen.
  const auto matches = [&](const std::string& shown) {
    const fs::path screen = folder_ / "screen.png";
    const fs::path shot = folder_ / "docked.png";
    std::string psnr;
    const auto golden_like = [&](const fs::path& taken) {
      const Place place = PlaceOf(*desktop_, shown);
      Capture("convert '" + taken.string() + "' -crop " + std::to_string(place.width) + "x" +
              std::to_string(place.height - 22) + "+" + std::to_string(place.x) + "+" + std::to_string(place.y) +
              " +repage '" + shot.string() + "'");
      if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
      psnr = Capture("compare -metric PSNR '" + shot.string() + "' '" + golden.string() + "' null: 2>&1");
      return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
    };
    if (desktop_->WaitForShot("root", screen, golden_like, "catalog_docked.png", 10s)) return true;
    ADD_FAILURE() << psnr;
    return false;
  };
  EXPECT_TRUE(matches(window));

  // The next run puts it back at the bottom.
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  ASSERT_EQ(WaitForExit(), 0);
  Start();
  window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window after the restart";
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  EXPECT_TRUE(desktop_->Windows("^Object Catalog$", true).empty()) << "docked again";
  Xdotool("mousemove --sync 1000 740");
  EXPECT_TRUE(matches(window));
}

TEST_F(TorvexDesktop, AZoomTypedIntoTheZoomBoxShowsAsAPercentage) {
  std::string window;
  ASSERT_NO_FATAL_FAILURE(StartUntitled(&window));
  // The zoom box, right of the standard toolbar's render buttons.
  // The keys once the box has painted its focus.
  desktop_->Step("mousemove --window " + window + " 383 50 click 1", folder_ / "zoom_box.png");
  Xdotool("key Home shift+End type --delay 40 200");
  Xdotool("key Return mousemove --sync 1000 740");
  const fs::path shot = folder_ / "zoom.png";
  std::string difference;
  desktop_->WaitForShot(
      window, shot,
      [&](const fs::path& taken) {
        difference = GoldenPartDifference(taken, "62x20+363+40", "zoom_box_200.png");
        return difference == "0";
      },
      "zoom_box_200.png");
  EXPECT_EQ(difference, "0");
}

TEST_F(TorvexDesktop, TheOpenDialogsTypeBoxShowsTheProjectTypeWhole) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  const std::string dialog = OpenDialog(window);
  ASSERT_FALSE(dialog.empty()) << "no open dialog";
  // The row of the type and drive boxes (the folder line above names the
  // run's own folder), looked at again until the dialog has painted it.
  const fs::path shot = folder_ / "open.png";
  std::string difference;
  for (int attempt = 0; attempt < 30 && difference != "0"; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Shoot(dialog, shot);
    difference = GoldenPartDifference(shot, "400x48+8+186", "open_dialog_types.png");
  }
  EXPECT_EQ(difference, "0");
  Xdotool("windowfocus --sync " + dialog + " key Escape");
}

TEST_F(TorvexDesktop, ALostDisplayEndsTheProgramWithOneLineAndStatusOne) {
  const fs::path errors = folder_ / "program.txt";
  Start({}, errors);
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  const std::string display = desktop_->display();
  // It ends of itself: a program that waited on the lost display would
  // still run when the wait gives up.
  desktop_->StopScreen();
  EXPECT_EQ(desktop_->WaitForExit(300), 1);
  std::ifstream in(errors);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("3dtorvex: the connection to the display " + display + " was lost; the program ends\n"),
            std::string::npos)
      << text;
}

TEST_F(TorvexDesktop, SigtermEndsTheProgramAtOnce) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  // Ended by the signal itself, with nothing asked first: a program that
  // caught it and asked would still run when the wait gives up.
  kill(desktop_->pid(), SIGTERM);
  EXPECT_EQ(desktop_->WaitForExit(300), 128 + SIGTERM);
}

// A menu opened by its letter shows with its first item selected: the
// highlight colour just below the left end of the menu bar.
TEST_F(TorvexDesktop, AltHeldThenFOpensTheFileMenuEveryTime) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  // The splash takes the first key.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  EXPECT_EQ(desktop_->TimesKeysShow(window, "keydown alt sleep 0.05 key f sleep 0.05 keyup alt", 12, 50, "0,0,128",
                                    20, "key Escape key Escape"),
            20);
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
}

// The model view in the main window, which a render fills.
constexpr const char* kRenderedView = "590x345+30+90";

// The catalog's second entry, from the floating catalog's corner.
constexpr int kBrokenEntryX = 107, kBrokenEntryY = 80;

// Places in the main window, from its corner: the tool palette's Selection
// and Rectangle tools, the model view, the New button; the palette's strip.
constexpr int kSelectionToolX = 12, kSelectionToolY = 95, kRectangleToolX = 12, kRectangleToolY = 203;
constexpr int kViewX = 150, kViewY = 300, kNewX = 12, kNewY = 50;
constexpr const char* kPaletteStrip = "26x280+0+84";

TEST_F(TorvexDesktop, ClicksOnTheMainWindowBehindAModalBoxChangeNothing) {
  Start();
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  const auto place = desktop_->Geometry(window);
  const int left = std::get<0>(place), top = std::get<1>(place);
  const auto at = [left, top](int x, int y) {
    return "mousemove --sync " + std::to_string(left + x) + " " + std::to_string(top + y) + " ";
  };
  // The start-up ends with the first render of the empty scene.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  // A rectangle drawn, so that Alt+F4 asks whether to save it; each step
  // once the program reads the mouse again after the one before (a tool
  // chosen and a shape made are rendered, and a render drops the mouse).
  ASSERT_TRUE(MouseRead(window));
  Xdotool(at(kRectangleToolX, kRectangleToolY) + "click 1");
  ASSERT_TRUE(MouseRead(window));
  Xdotool(at(kViewX + 100, kViewY) + "mousedown 1 " + at(kViewX + 140, kViewY + 30) + at(kViewX + 180, kViewY + 60) +
          "mouseup 1");
  ASSERT_TRUE(MouseRead(window));
  Xdotool(at(kSelectionToolX, kSelectionToolY) + "click 1");
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  const std::string box = WaitForWindow("^Zeltran 3D TORVEX!$", 300);
  ASSERT_FALSE(box.empty()) << "Alt+F4 asked nothing";
  Xdotool("mousemove --sync 1000 740");
  const fs::path before = folder_ / "behind_before.png", after = folder_ / "behind_after.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, before));
  // The Rectangle tool, a drag in the view, the New button; what they
  // would change is painted by the time the window is still.
  Xdotool(at(kRectangleToolX, kRectangleToolY) + "click 1 " + at(kViewX, kViewY) + "mousedown 1 " +
          at(kViewX + 40, kViewY + 40) + at(kViewX + 60, kViewY + 80) + "mouseup 1 " + at(kNewX, kNewY) +
          "click 1 mousemove --sync 1000 740");
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, after));
  const std::string strip = std::string("[") + kPaletteStrip + "]";
  EXPECT_EQ(Capture("compare -metric AE '" + before.string() + strip + "' '" + after.string() + strip +
                    "' null: 2>&1"),
            "0")
      << "a click behind the box reached the tool palette";
  EXPECT_EQ(Capture("compare -metric AE '" + before.string() + "' '" + after.string() + "' null: 2>&1"), "0")
      << "the main window changed behind the box";
  EXPECT_FALSE(desktop_->Windows("^Zeltran 3D TORVEX!$").empty()) << "the box went away";
  EXPECT_EQ(desktop_->WaitForExit(1), -1) << "the program ended";
}

// Two filled squares, red and blue, as a drawing program writes them.
constexpr const char* kTwoSquares =
    "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 200 100\n"
    "1 0 0 setrgbcolor newpath 10 10 moveto 80 10 lineto 80 80 lineto 10 80 lineto closepath fill\n"
    "0 0 1 setrgbcolor newpath 110 10 moveto 180 10 lineto 180 80 lineto 110 80 lineto closepath fill\n"
    "showpage\n%%EOF\n";

TEST_F(TorvexDesktop, ImportTwoDObjectBringsInBothSquaresOfAPostScriptDrawing) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  std::ofstream(install_ / "IMAGES" / "squares.ai", std::ios::binary) << kTwoSquares;
  ASSERT_TRUE(MouseRead(window));
  ASSERT_TRUE(ImportDrawing(window, install_ / "IMAGES" / "squares.ai")) << "no Import 2D Object dialog";
  const fs::path shot = folder_ / "imported.png";
  RestPointer(window);
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, shot));
  EXPECT_TRUE(desktop_->Windows("^Zeltran 3D TORVEX!$").empty()) << "the drawing showed a box";
  // Both fills show in the view: pure red and pure blue pixels.
  const auto count = [&](const char* colour) {
    return Capture("convert '" + shot.string() + "' -fill black +opaque '" + colour + "' -fill white -opaque '" +
                   colour + "' -format '%[fx:mean>0.005]' info:");
  };
  EXPECT_EQ(count("#FF0000"), "1") << "no red square";
  EXPECT_EQ(count("#0000FF"), "1") << "no blue square";
}

// A file's bytes, the whole of it.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The drawing as a DOS EPS file whose header promises all of its
// PostScript while only the first half follows.
std::string CutShortEps(const std::string& postscript) {
  std::string header(30, '\0');
  const unsigned char magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
  std::memcpy(header.data(), magic, 4);
  const std::uint32_t start = 30, length = static_cast<std::uint32_t>(postscript.size());
  std::memcpy(header.data() + 4, &start, 4);
  std::memcpy(header.data() + 8, &length, 4);
  header[28] = header[29] = '\xFF';
  return header + postscript.substr(0, postscript.size() / 2);
}

// The catalog file with its header and thumbnail whole and the group file
// image after them cut in half.
std::string CutShortCatalogObject(const std::string& catalog) {
  std::uint32_t thumbnail = 0;
  std::memcpy(&thumbnail, catalog.data() + 256 + 2, 4);
  const std::size_t object = catalog.size() - 256 - thumbnail;
  return catalog.substr(0, 256 + thumbnail + object / 2);
}

// The project saved by Ctrl+S: its script and model file, once both are
// written anew.
std::string SavedProject(const qndtest::DesktopProgram& desktop, const std::string& window, const fs::path& project) {
  fs::path model = project;
  model.replace_extension(".MDL");
  const auto stamp = fs::last_write_time(model);
  desktop.Xdotool("windowfocus --sync " + window + " key ctrl+s");
  EXPECT_TRUE(qndtest::WaitUntil([&] { return fs::last_write_time(model) != stamp; }, 30s)) << "Ctrl+S wrote nothing";
  EXPECT_TRUE(qndtest::DesktopProgram::WaitForFile(model));
  return FileBytes(project) + FileBytes(model);
}

// A truncated drawing through Import 2D Object and a catalog object whose
// group is cut short, double-clicked in the catalog: each shows its box as
// reviewed, and once it is answered the window and the saved project are as
// they were.
TEST_F(TorvexDesktop, ATruncatedDrawingAndADamagedCatalogObjectShowTheirBoxAndLeaveTheSceneAsItWas) {
  std::ofstream(install_ / "IMAGES" / "cut.eps", std::ios::binary) << CutShortEps(kTwoSquares);
  std::ofstream(install_ / "CATALOG" / "Letters" / "Broken.cco", std::ios::binary)
      << CutShortCatalogObject(FileBytes(install_ / "CATALOG" / "Letters" / "A.cco"));
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  const fs::path project = install_ / "PROJECTS" / "Sample.3dt";
  const std::string saved = SavedProject(*desktop_, window, project);
  Xdotool("mousemove --sync 1000 740");
  const fs::path before = folder_ / "scene_before.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, before));

  // Answers the box that came, once it looks as reviewed, and waits for the
  // window to be as it was.
  const auto answerBox = [&](const std::string& golden) {
    const std::string box = WaitForWindow("^Zeltran 3D TORVEX!$", 300);
    ASSERT_FALSE(box.empty()) << "no box";
    const fs::path shot = folder_ / "box.png";
    ASSERT_TRUE(desktop_->WaitForStillWindow(box, shot));
    EXPECT_EQ(GoldenPartDifference(shot, "100%x100%+0+0", golden), "0") << golden;
    Xdotool("windowfocus --sync " + box + " key Return");
    ASSERT_TRUE(desktop_->WaitForWindowGone(box));
    Xdotool("mousemove --sync 1000 740");
    const fs::path after = folder_ / "scene_after.png";
    EXPECT_TRUE(desktop_->WaitForShot(
        window, after, [&](const fs::path& taken) { return Capture("compare -metric AE '" + before.string() + "' '" +
                                                                   taken.string() + "' null: 2>&1") == "0"; },
        "the window as it was"));
  };

  ASSERT_TRUE(MouseRead(window));
  ASSERT_TRUE(ImportDrawing(window, install_ / "IMAGES" / "cut.eps")) << "no Import 2D Object dialog";
  ASSERT_NO_FATAL_FAILURE(answerBox("truncated_drawing_box.png"));

  // The catalog's Letters: A, Broken, Q; the second thumbnail double-clicked.
  const std::string catalog = WaitForWindow("^Object Catalog$");
  ASSERT_FALSE(catalog.empty()) << "no catalog";
  Xdotool("mousemove --window " + catalog + " " + std::to_string(kBrokenEntryX) + " " + std::to_string(kBrokenEntryY) +
          " click --repeat 2 --delay 80 1");
  ASSERT_NO_FATAL_FAILURE(answerBox("damaged_catalog_object_box.png"));

  EXPECT_EQ(SavedProject(*desktop_, window, project), saved) << "the saved scene changed";
}

// 2,048 small squares of a drawing, each an object of its own: Import 2D
// Object shows its progress in the status bar, Esc stops it with part of
// the squares brought in, and one Ctrl+Z takes those away again.
TEST_F(TorvexDesktop, ALargeDrawingShowsProgressAndEscStopsItAsOneUndoStep) {
  std::ostringstream drawing;
  // The squares fill the middle of a drawing that the import fits to the
  // view, so that all of them show.
  drawing << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 960 480\n1 0 0 setrgbcolor\n";
  for (int row = 0; row < 32; ++row)
    for (int column = 0; column < 64; ++column) {
      const int x = 160 + column * 10, y = 80 + row * 10;
      drawing << "newpath " << x << ' ' << y << " moveto " << x + 6 << ' ' << y << " lineto " << x + 6 << ' ' << y + 6
              << " lineto " << x << ' ' << y + 6 << " lineto closepath fill\n";
    }
  drawing << "showpage\n%%EOF\n";
  std::ofstream(install_ / "IMAGES" / "many.ai", std::ios::binary) << drawing.str();
  std::string window;
  ASSERT_NO_FATAL_FAILURE(StartUntitled(&window));
  // The scene rendered by F4 into the view, which shows every object in it.
  const auto rendered = [&](const fs::path& shot) {
    ASSERT_TRUE(MouseRead(window));
    Xdotool("mousemove --sync 1000 740");
    Xdotool("windowfocus --sync " + window + " key F4");
    ASSERT_TRUE(MouseRead(window, std::chrono::minutes(2)));
    Xdotool("mousemove --sync 1000 740");
    ASSERT_TRUE(desktop_->WaitForStillWindow(window, shot));
  };
  const fs::path before = folder_ / "empty.png";
  ASSERT_NO_FATAL_FAILURE(rendered(before));

  ASSERT_TRUE(ImportDrawing(window, install_ / "IMAGES" / "many.ai")) << "no Import 2D Object dialog";
  const fs::path importing = folder_ / "importing.png";
  ASSERT_TRUE(desktop_->WaitForShot(window, importing, ShowsProgress, "the progress bar", 60s));
  // The key waits while the program is held, so that it comes at the
  // import's next look at the keyboard, however busy the machine.
  Stop();
  Xdotool("windowfocus --sync " + window + " key Escape");
  Resume();
  const fs::path stopped = folder_ / "stopped.png";
  ASSERT_TRUE(desktop_->WaitForShot(
      window, stopped, [](const fs::path& taken) { return !ShowsProgress(taken); }, "the progress bar gone", 60s));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, stopped));
  EXPECT_TRUE(desktop_->Windows("^Zeltran 3D TORVEX!$").empty()) << "a box after Esc";
  // The squares brought in show red in the rendered view, each apart from
  // the others.
  const fs::path drawn = folder_ / "drawn.png";
  ASSERT_NO_FATAL_FAILURE(rendered(drawn));
  const int squares = std::atoi(Capture("convert '" + drawn.string() + "' -crop " + kRenderedView +
                                        " +repage -fx 'r > 0.25 && r - g > 0.1 ? 1 : 0' -define "
                                        "connected-components:verbose=true -connected-components 4 null: | "
                                        "grep -c 'srgb(255,255,255)'")
                                    .c_str());
  EXPECT_GT(squares, 1) << "nothing was brought in";
  EXPECT_LT(squares, 64 * 31) << "Esc did not stop the import: not a row short";

  Xdotool("windowfocus --sync " + window + " key ctrl+z");
  const fs::path undone = folder_ / "undone.png";
  ASSERT_NO_FATAL_FAILURE(rendered(undone));
  EXPECT_EQ(DifferingPixels(before, undone, kRenderedView), 0) << "the squares are not all taken away";
}

// Ctrl+M opens the materials gallery over the selected sample: a click on
// Gold shows its swatch a moment later, a click on Frosted Glass while it
// renders starts the new one, OK applies the pick and Ctrl+Z takes it back.
TEST_F(TorvexDesktop, TheMaterialsGalleryPreviewsAPickAndOkAppliesItAsOneStepOfUndo) {
  std::string window;
  Area text;
  ASSERT_NO_FATAL_FAILURE(StartWithSampleShown(&window, &text));
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  Xdotool("windowfocus --sync " + window + " key ctrl+a");
  const fs::path before = folder_ / "before.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, before));
  const std::string view = WorkingAreaInside(before);

  Xdotool("windowfocus --sync " + window + " key ctrl+m");
  const std::string dialog = WaitForWindow("^Apply Material$", 300);
  ASSERT_FALSE(dialog.empty()) << "no gallery";
  const fs::path opened = folder_ / "gallery.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, opened));
  // The gallery sits 5 pixels into the dialog's client area, below its
  // caption; its 93 x 70 cells ring the preview (columns and rows 0-3).
  const auto [dx, dy, dw, dh] = desktop_->Geometry(dialog);
  (void)dx, (void)dy, (void)dh;
  const int left = (dw - 4 * 93) / 2, top = 30;
  const auto cell = [&](int column, int row) {
    return "mousemove --window " + dialog + " " + std::to_string(left + 93 * column + 46) + " " +
           std::to_string(top + 70 * row + 35) + " click 1 ";
  };
  // A pick's swatch replaces the one shown whole once rendered, which for
  // the sample's five bevelled letters takes a while: a shot is taken for
  // the pick's once the dialog has stayed the same this long.
  constexpr std::chrono::milliseconds kSwatchRendered{1500};
  const std::string swatch = "150x110+" + std::to_string(left + 93 + 18) + "+" + std::to_string(top + 70 + 14);
  const auto changed = [&](const fs::path& from) {
    return [&, from](const fs::path& taken) { return DifferingPixels(from, taken, swatch) > 200; };
  };
  // The gallery opens on its first pick, Default, whose swatch shows once
  // rendered; a swatch shows whole, so the window stays still while the
  // next one renders, and the first one must be in before Gold is picked.
  const fs::path first = folder_ / "default.png";
  ASSERT_TRUE(desktop_->WaitForShot(
      dialog, first,
      [&](const fs::path& taken) {
        const std::vector<std::string> pixels = Pixels(taken, swatch);
        return std::count_if(pixels.begin(), pixels.end(), [](const std::string& p) { return p != "0,0,0"; }) > 200;
      },
      "the Default swatch"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, first, kSwatchRendered));
  Xdotool(cell(3, 3));
  const fs::path gold = folder_ / "gold.png";
  ASSERT_TRUE(desktop_->WaitForShot(dialog, gold, changed(first), "the Gold swatch"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, gold, kSwatchRendered));
  // Frosted Glass, then at once Gold again and Frosted Glass: each click
  // during a render stops it, the last pick is the one shown.
  Xdotool(cell(0, 2) + "sleep 0.6 " + cell(3, 3) + "sleep 0.6 " + cell(0, 2));
  const fs::path frosted = folder_ / "frosted.png";
  ASSERT_TRUE(desktop_->WaitForShot(dialog, frosted, changed(gold), "the Frosted Glass swatch"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, frosted, kSwatchRendered));
  EXPECT_GT(DifferingPixels(gold, frosted, swatch), 200);

  Xdotool(cell(3, 3));
  const fs::path again = folder_ / "gold_again.png";
  ASSERT_TRUE(desktop_->WaitForShot(dialog, again, changed(frosted), "the Gold swatch again"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, again, kSwatchRendered));
  EXPECT_LT(DifferingPixels(gold, again, swatch), 50) << "the same pick shows the same swatch";
  Xdotool("windowfocus --sync " + dialog + " key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(dialog));
  const fs::path applied = folder_ / "applied.png";
  ASSERT_TRUE(desktop_->WaitForShot(
      window, applied, [&](const fs::path& taken) { return DifferingPixels(before, taken, view) > 100; },
      "the text in gold"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, applied));

  Xdotool("windowfocus --sync " + window + " key ctrl+z");
  EXPECT_TRUE(desktop_->WaitForShot(
      window, folder_ / "undone.png",
      [&](const fs::path& taken) { return DifferingPixels(before, taken, view) == 0; }, "the picture before"));
}

TEST_F(TorvexDesktop, ANewStartShowsNewModelOverTheMainWindowThenTheGalleryPreviewingTheFirstVideoTemplate) {
  ASSERT_NO_FATAL_FAILURE(Start({}, {}, false));
  const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
  ASSERT_FALSE(ways.empty()) << "no New Model dialog among\n" << desktop_->ShownWindowNames();
  ASSERT_FALSE(WaitForWindow("^Zeltran 3D TORVEX! - Untitled$").empty()) << "no main window";
  // The splash goes at its tick; the pointer rests off the dialog.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  Xdotool("mousemove --sync 1000 740");
  std::string psnr;
  EXPECT_TRUE(ScreenShowsGolden("new_model_screen.png", &psnr)) << psnr;

  Xdotool("windowfocus --sync " + ways + " key alt+m Return");
  const std::string gallery = desktop_->WaitForShownWindow("^Template Gallery$", 300);
  ASSERT_FALSE(gallery.empty()) << "no template gallery";
  ASSERT_TRUE(desktop_->WaitForStillWindow(gallery, folder_ / "gallery.png"));
  // The tabs lie below the ring of cells, "Video" second; cell 0 is the
  // ring's top left, 5 pixels into the client area below the caption.
  const auto [gx, gy, gw, gh] = desktop_->Geometry(gallery);
  (void)gh;
  const int left = (gw - 4 * 93) / 2;
  Xdotool("mousemove --window " + gallery + " 70 331 click 1");
  Xdotool("mousemove --window " + gallery + " " + std::to_string(left + 46) + " 65 click 1 mousemove --sync 1000 740");
  // The preview follows the pick one double-click time later.
  const std::string swatch = "150x110+" + std::to_string(left + 93 + 18) + "+" + std::to_string(30 + 70 + 14);
  ASSERT_TRUE(desktop_->WaitForShot(
      gallery, folder_ / "previewed.png",
      [&](const fs::path& taken) { return DifferingPixels(folder_ / "gallery.png", taken, swatch) > 200; },
      "the template's preview"));
  // The preview turns the word: its swatch is left out of the comparison.
  const int sx = gx + left + 93 + 18, sy = gy + 30 + 70 + 14;
  EXPECT_TRUE(ScreenShowsGolden("template_gallery_screen.png", &psnr,
                                std::to_string(sx) + "," + std::to_string(sy) + " " + std::to_string(sx + 150) + "," +
                                    std::to_string(sy + 110)))
      << psnr;

  Xdotool("windowfocus --sync " + gallery + " key Escape");
  ASSERT_TRUE(desktop_->WaitForWindowGone(gallery));
  // The default project follows; the program reads the mouse once it is in.
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_TRUE(MouseRead(window));
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
}

// The presentation program's hand-off start: the project named in its file
// opens at once with no New Model dialog; a damaged one says so in its box,
// after which the program goes on with no further dialog; the hand-off file
// is left as it was, and with nothing rendered Exit asks "Exit and Return".
TEST_F(TorvexDesktop, AHandOffStartOpensItsProjectWithoutNewModelAndADamagedOneOnlyShowsItsBox) {
  const fs::path caller = folder_ / "caller";
  fs::create_directories(caller);
  for (const char* file : {"Sample.3dt", "Sample.MDL"})
    fs::copy_file(install_ / "PROJECTS" / file, caller / file);
  std::ofstream(caller / "Damaged.3dt", std::ios::binary) << std::string(2000, '\x9c');
  struct Case {
    const char* project;
    bool damaged;
  };
  for (const Case c : {Case{"Sample.3dt", false}, Case{"Damaged.3dt", true}}) {
    const fs::path ini = caller / "ZTQuendar.ini";
    const std::string text = "[QUENDAR]\r\nProject=" + Windows(caller / c.project) + "\r\nStills=png\r\nMovies=avi\r\n";
    std::ofstream(ini, std::ios::binary) << text;
    ASSERT_NO_FATAL_FAILURE(Start(Windows(ini)));
    if (c.damaged) {
      const std::string box = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
      ASSERT_FALSE(box.empty()) << "no message box for " << c.project;
      Xdotool("windowfocus --sync " + box + " key Return");
      ASSERT_TRUE(desktop_->WaitForWindowGone(box));
    }
    const std::string window = WaitForWindow(c.damaged ? "^Zeltran 3D TORVEX! - " : "^Zeltran 3D TORVEX! - Sample.3dt$");
    ASSERT_FALSE(window.empty()) << c.project;
    ASSERT_TRUE(desktop_->WaitForPopupsGone());
    ASSERT_TRUE(MouseRead(window)) << c.project;
    EXPECT_TRUE(desktop_->Windows("^Zeltran 3D TORVEX!$", true).empty()) << "no New Model dialog for " << c.project;
    std::ifstream in(ini, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text);
    // Nothing was rendered for the caller: Exit, the File menu's last
    // command, asks first.
    Xdotool("windowfocus --sync " + window + " key alt+f");
    ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
    Xdotool("key Up Return");
    const std::string ask = desktop_->WaitForShownWindow("^Exit and Return$", 300);
    ASSERT_FALSE(ask.empty()) << "Exit asked nothing for " << c.project;
    Xdotool("windowfocus --sync " + ask + " key Return");
    EXPECT_EQ(WaitForExit(), 0) << c.project;
  }
}

// The "Hello" road as a person takes it, by xdotool alone: New Model's
// blank project, the text button, a click and "Hello", Escape, the Selection
// tool, Ctrl+B with a bevel cell, F4, Ctrl+S as Hello.3dt, Ctrl+N with a
// blank project again and Hello.3dt from the File menu's recent list, whose
// render after F4 shows what the first did and whose Ctrl+S writes the
// project and its models byte for byte as the first save did.
TEST_F(TorvexDesktop, HelloTypedBevelledRenderedSavedAndReopenedByXdotoolRendersTheSame) {
  ASSERT_NO_FATAL_FAILURE(Start({}, {}, false));
  const auto blank = [this] {
    const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
    ASSERT_FALSE(ways.empty()) << "no New Model dialog";
    Xdotool("windowfocus --sync " + ways + " key alt+b Return");
    ASSERT_TRUE(desktop_->WaitForWindowGone(ways));
  };
  ASSERT_NO_FATAL_FAILURE(blank());
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";
  MoveCatalogAside();
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(MouseRead(window));
  const auto at = [&](int x, int y) {
    return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
  };
  // The palette's buttons lie 24 pixels apart: Selection first, Text fourth.
  Xdotool(at(13, 163) + " click 1");
  Xdotool(at(160, 300) + " click 1");
  Xdotool("type --delay 60 Hello");
  Xdotool("key Escape " + at(13, 91) + " click 1");

  Xdotool("windowfocus --sync " + window + " key ctrl+b");
  const std::string bevel = WaitForWindow("^Bevel$", 300);
  ASSERT_FALSE(bevel.empty()) << "no Bevel gallery";
  ASSERT_TRUE(desktop_->WaitForStillWindow(bevel, folder_ / "bevel.png"));
  const auto [bx, by, bw, bh] = desktop_->Geometry(bevel);
  (void)bx, (void)by, (void)bh;
  Xdotool("mousemove --window " + bevel + " " + std::to_string((bw - 4 * 93) / 2 + 3 * 93 + 46) + " 65 click 1");
  Xdotool("windowfocus --sync " + bevel + " key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(bevel));
  ASSERT_TRUE(MouseRead(window));

  Xdotool("windowfocus --sync " + window + " key F4");
  ASSERT_TRUE(MouseRead(window)) << "the render ends";
  const fs::path first = folder_ / "first.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, first));

  Xdotool("windowfocus --sync " + window + " key ctrl+s");
  const std::string save = WaitForWindow("^Save As$", 300);
  ASSERT_FALSE(save.empty()) << "no Save As dialog";
  ASSERT_TRUE(desktop_->WaitForStillWindow(save, folder_ / "save.png"));
  const fs::path hello = install_ / "PROJECTS" / "Hello.3dt";
  Xdotool("windowfocus --sync " + save + " type --delay 20 '" + Windows(hello) + "'");
  Xdotool("key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(save));
  ASSERT_FALSE(WaitForWindow("^Zeltran 3D TORVEX! - Hello.3dt$").empty());
  EXPECT_TRUE(fs::exists(hello));
  const fs::path models = install_ / "PROJECTS" / "Hello.MDL";
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string savedProject = bytes(hello), savedModels = bytes(models);

  Xdotool("windowfocus --sync " + window + " key ctrl+n");
  ASSERT_NO_FATAL_FAILURE(blank());
  ASSERT_FALSE(WaitForWindow("^Zeltran 3D TORVEX! - Untitled$").empty());
  ASSERT_TRUE(MouseRead(window));
  Xdotool("windowfocus --sync " + window + " key alt+f");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
  Xdotool("key 1");
  ASSERT_FALSE(WaitForWindow("^Zeltran 3D TORVEX! - Hello.3dt$").empty()) << "not reopened";
  ASSERT_TRUE(MouseRead(window));
  Xdotool("windowfocus --sync " + window + " key F4");
  ASSERT_TRUE(MouseRead(window)) << "the render ends";
  const fs::path again = folder_ / "again.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window, again));
  // The view's part below the bars and right of the palette.
  const std::string view = "560x330+40+100";
  EXPECT_EQ(Capture("convert '" + first.string() + "' -crop " + view + " +repage '" + (folder_ / "a.png").string() +
                    "' && convert '" + again.string() + "' -crop " + view + " +repage '" +
                    (folder_ / "b.png").string() + "' && compare -metric AE '" + (folder_ / "a.png").string() +
                    "' '" + (folder_ / "b.png").string() + "' null: 2>&1"),
            "0");
  // Saved again as reopened, the project and its models are the bytes first written.
  const fs::file_time_type firstSave = fs::last_write_time(models);
  Xdotool("windowfocus --sync " + window + " key ctrl+s");
  EXPECT_TRUE(qndtest::WaitUntil([&] { return fs::last_write_time(models) != firstSave; }, 30s)) << "no second save";
  ASSERT_TRUE(MouseRead(window));
  EXPECT_EQ(bytes(hello), savedProject);
  EXPECT_EQ(bytes(models), savedModels);
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
}

// The Text Wizard as New Model opens it, the Text tool never chosen: Next
// from Start, "3D" typed, Next shows the Bevel page. The road map marks the
// page shown with its green button, the steps' buttons one below the other.
TEST_F(TorvexDesktop, TheTextWizardFromNewModelGoesFromEnterTextToTheBevelGallery) {
  ASSERT_NO_FATAL_FAILURE(Start({}, {}, false));
  const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
  ASSERT_FALSE(ways.empty()) << "no New Model dialog among\n" << desktop_->ShownWindowNames();
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  // The first run offers the Text Wizard.
  Xdotool("windowfocus --sync " + ways + " key Return");
  const std::string wizard = desktop_->WaitForShownWindow("^Text Wizard$", 300);
  ASSERT_FALSE(wizard.empty()) << "no Text Wizard among\n" << desktop_->ShownWindowNames();
  ASSERT_TRUE(desktop_->WaitForStillWindow(wizard, folder_ / "start.png"));
  // The column through the buttons of Enter Text, Bevel, Material and Motion.
  const auto green = [](const fs::path& shot) {
    const std::vector<std::string> column = Pixels(shot, "1x400+66+0");
    const auto at = std::find(column.begin(), column.end(), "0,255,0");
    return at == column.end() ? -1 : static_cast<int>(at - column.begin());
  };
  EXPECT_EQ(green(folder_ / "start.png"), -1) << "the Start page marks Start";

  Xdotool("windowfocus --sync " + wizard + " key alt+n");
  const fs::path entry = folder_ / "enter_text.png";
  ASSERT_TRUE(desktop_->WaitForShot(wizard, entry, [&](const fs::path& taken) { return green(taken) >= 0; },
                                    "the Enter Text page"));
  const int enterText = green(entry);
  Xdotool("type --delay 60 3D");
  ASSERT_TRUE(desktop_->WaitForStillWindow(wizard, entry));
  Xdotool("windowfocus --sync " + wizard + " key alt+n");
  // The next button down, not one further.
  const fs::path bevel = folder_ / "bevel.png";
  EXPECT_TRUE(desktop_->WaitForShot(
      wizard, bevel,
      [&](const fs::path& taken) { return green(taken) > enterText + 30 && green(taken) < enterText + 70; },
      "the Bevel page"));
  EXPECT_GT(DifferingPixels(entry, bevel, "400x300+180+80"), 20000) << "the gallery in place of the text";

  // Cancel, the button row's second.
  Xdotool("mousemove --window " + wizard + " 277 434 click 1");
  ASSERT_TRUE(desktop_->WaitForWindowGone(wizard));
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_TRUE(MouseRead(window));
  Xdotool("windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
}

}  // namespace
