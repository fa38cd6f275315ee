// The model view's dialogs run modally on the headless screen with injected
// input: Zoom over a recording view, Preview Options' rules, Working Area's
// presets and fields, Set Background over the real background store and undo
// journal, and Object Properties over a small scene.
#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/object_properties_dialog.h"
#include "dialogs/preview_options_dialog.h"
#include "dialogs/set_background_dialog.h"
#include "dialogs/view_dialog_ids.h"
#include "dialogs/working_area_dialog.h"
#include "dialogs/zoom_dialog.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "output/make_movie_dialog.h"
#include "output/output_host.h"
#include "output/output_ids.h"
#include "render/background.h"
#include "scene/scene_system.h"
#include "scene/undo_journal.h"
#include "shell/bars/toolbar_links.h"
#include "shell/context/modeler_context.h"
#include "shell/profile/settings_store.h"
#include "views/model_view.h"

namespace {

namespace fs = std::filesystem;

// A text longer than 255 characters would be cut to fit the buffer.
std::string Text(CWnd& dialog, int id) {
  char text[256] = {};
  ::GetDlgItemTextA(dialog.m_hWnd, id, text, sizeof text);
  return text;
}

// Typed into a field and left, as the user does with Tab.
void TypeAndLeave(CWnd& dialog, int id, const char* text) {
  // Setting the text does not move the focus, so the EN_KILLFOCUS that leaving a field causes is
  // sent by hand: id in the low word, code in the high word, and the control's window as the last
  // argument.
  dialog.SetDlgItemText(id, text);
  dialog.SendMessage(WM_COMMAND, MAKELONG(id, EN_KILLFOCUS), static_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

// BM_CLICK goes through the button itself, so a check box changes its state and the dialog gets
// the click notification, as with a mouse.
void Click(CWnd& dialog, int id) {
  HWND button = dialog.GetDlgItem(id)->m_hWnd;
  ::SendMessageA(button, BM_CLICK, 0, 0);
}

// A box in the indeterminate state counts as not checked.
bool Checked(CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }
bool Enabled(CWnd& dialog, int id) { return ::IsWindowEnabled(dialog.GetDlgItem(id)->m_hWnd) != 0; }

// The zoom box's links and the zoomed view in one: the zoom is the camera's.
class RecordingZoomView : public ToolbarLinks, public ZoomedView {
 public:
  int ViewState() override { return 1; }
  bool HasModelView() override { return true; }
  // Reads the same zoom as ZoomFactor, so both interfaces agree and the tests can check
  // GetViewZoom directly.
  double ViewZoom() override { return GetViewZoom(); }
  void LeaveSpecialDisplayMode() override {}
  // Setting a number clears fit and FitToWindow sets it, which tells the two ways apart even when
  // they end at the same zoom.
  void SetZoom(double zoom, bool) override {
    SetViewZoom(zoom);
    fit = false;
  }
  void FitToWindow() override {
    SetViewZoom(fitZoom);
    fit = true;
  }
  void InvalidateScene() override {}
  void FocusModelView() override {}
  bool TextToolCurrent() override { return false; }
  void RememberInsertionPoint() override {}
  void RescaleForZoom() override {}
  void UpdateFont(int) override {}
  void RecreateCaret() override {}
  void FillFaceBox(CComboBox&) override {}
  void FillSizeBox(FontSizeComboBox&) override {}
  CComboBox* ZoomBox() override { return nullptr; }
  double ZoomFactor() override { return GetViewZoom(); }
  bool FitsToWindow() override { return fit; }

  bool fit = false;
  double fitZoom = 0.5;
};

// Offers a real settings store, so a test can read back what a dialog remembered, and a working
// area that a test can change before opening a dialog. The other answers are empty or fixed.
class TestHost : public OutputHost {
 public:
  TestHost() : settings("view_dialogs_test.prf") {}
  SettingsStore* Settings() override { return &settings; }
  void WorkingArea(int size[2]) override {
    size[0] = area[0];
    size[1] = area[1];
  }
  std::string DocumentTitle() override { return "Test.3dt"; }
  std::vector<int> OfferedStills() override { return {}; }
  KeptFileHandOff HandOffWhenKept() override { return {}; }
  RenderOutputWindow* OpenRenderOutput(int, int, int) override { return nullptr; }
  int RenderScene(const ScenePass&) override { return 1; }
  void SetBusy(bool) override {}
  void RedrawView() override {}

  SettingsStore settings;
  int area[2] = {320, 240};
};

// Starts a whole modeler context for each test. The zoom, the display mode and the background
// switch are globals that outlive a dialog, so SetUp and TearDown put them into a known state.
class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context = std::make_unique<ModelerContext>();
    context->Path(0).Assign("C:\\Torvex\\");
    ASSERT_EQ(context->Startup(), 0);
    InstallToolbarLinks(&view);
    savedZoom = GetViewZoom();
    DisplayMode = 1;
  }
  void TearDown() override {
    // The installed links point at a member of this fixture, so they are taken out before it is
    // destroyed.
    InstallToolbarLinks(nullptr);
    SetViewZoom(savedZoom);
    BackgroundEnabled = 1;
    // Messages still waiting are handled while the context exists, before Shutdown.
    qndtest::PumpMessages();
    context->Shutdown();
    context.reset();
  }
  UndoJournal& Journal() { return context->Scene().Journal(); }

  std::unique_ptr<ModelerContext> context;
  RecordingZoomView view;
  TestHost host;
  double savedZoom = 1.0;
};

using ZoomDialog = qndtest::ScriptedDialog<ZTZoomDlg>;

TEST_F(ViewDialogs, ZoomAppliesEachEntryAtOnceHeldToItsRangeAndCancelRestoresTheOpeningZoom) {
  // 2.5 is 250 percent, which has a preset button of its own, and it is the zoom that Cancel has
  // to bring back.
  SetViewZoom(2.5);
  ZoomDialog dialog(nullptr, view);
  dialog.body = [this](ZoomDialog& d) {
    EXPECT_TRUE(Checked(d, 5408));
    EXPECT_EQ(Text(d, IDC_ZOOM_PERCENT), "250");
    struct Case {
      const char* typed;
      int percent;
      UINT preset;  // 0 for none
    };
    // The rows run in order in one dialog. 1500 is held to 1000, while 5 and the empty text end at
    // 10. "12a" is refused, so it keeps the 10 left by the row before it.
    const Case cases[] = {{"1500", 1000, 5406}, {"5", 10, 5412}, {"", 10, 5412},
                          {"12a", 10, 5412},    {"33", 33, 0},   {"100", 100, 5409}};
    for (const Case& c : cases) {
      TypeAndLeave(d, IDC_ZOOM_PERCENT, c.typed);
      // The zoom is a fraction, and 0.33 times 100 need not be exactly 33, so it is rounded before
      // comparing.
      EXPECT_EQ(static_cast<int>(std::lround(GetViewZoom() * 100)), c.percent) << c.typed;
      EXPECT_EQ(Text(d, IDC_ZOOM_PERCENT), std::to_string(c.percent)) << c.typed;
      // Goes over the whole row of buttons, so a button left checked by the previous entry is
      // caught too. After 33 none may be checked.
      for (UINT id = 5405; id <= 5412; ++id) EXPECT_EQ(Checked(d, static_cast<int>(id)), id == c.preset) << c.typed << " " << id;
    }
    // The zoom changes with the click, before OK. The test then leaves the view fitted, so that
    // Cancel has a fit to undo as well as a number.
    Click(d, 5411);
    EXPECT_DOUBLE_EQ(GetViewZoom(), 0.25);
    Click(d, IDC_ZOOM_FIT);
    EXPECT_TRUE(view.fit);
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_DOUBLE_EQ(GetViewZoom(), 2.5);
  // In this view only SetZoom clears fit, so Cancel has to go back through the view and not just
  // write the zoom.
  EXPECT_FALSE(view.fit) << "back as a number, not fitted";
}

TEST_F(ViewDialogs, ZoomOpenedFittedChecksFitAndItsPresetAndOkLeavesOneUndoStep) {
  view.fitZoom = 0.5;
  // Fits the view before the dialog opens, which makes the zoom 0.5. Both the fit button and the
  // 50 percent button must then show as checked.
  view.FitToWindow();
  ZoomDialog dialog(nullptr, view);
  dialog.body = [](ZoomDialog& d) {
    EXPECT_TRUE(Checked(d, IDC_ZOOM_FIT));
    EXPECT_TRUE(Checked(d, 5410));
    Click(d, 5406);
    TypeAndLeave(d, IDC_ZOOM_PERCENT, "250");
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(GetViewZoom(), 2.5);
  // Two zooms were applied in the dialog, 1000 and then 250 percent. The journal is looked at only
  // after OK, when it must offer an undo.
  EXPECT_EQ(Journal().GetLastCommandId(), 1064);
  EXPECT_TRUE(Journal().IsUndoEnabled());
}

using PreviewDialog = qndtest::ScriptedDialog<PreviewOptionsDialog>;

TEST_F(ViewDialogs, PreviewOptionsFollowTheModeAndHandTheCarriedValuesBack) {
  PreviewOptions given;
  // Opening unshaded disables the four options that depend on shading, although textures is
  // already set.
  given.shaded = 0;
  given.textures = 1;
  // The body works no control for this flag or the software shading one, so both must come back as
  // they were given.
  given.flag10000 = 1;
  given.shadingSoftware = 1;
  given.acceleration = 1;
  PreviewDialog dialog(nullptr, given);
  dialog.body = [](PreviewDialog& d) {
    // The text says Off although acceleration was given as 1. The check at the end expects that 1
    // back, so the shown state must not replace the carried value.
    EXPECT_EQ(Text(d, IDC_PREVIEW_ACCELERATION), "Off") << "no device";
    for (int id : {IDC_PREVIEW_SHADE_DRAGGING, IDC_PREVIEW_BACKGROUND, IDC_PREVIEW_TEXTURES, IDC_PREVIEW_ANIMATED})
      EXPECT_FALSE(Enabled(d, id)) << id;
    Click(d, IDC_PREVIEW_SHADED);
    EXPECT_EQ(::GetFocus(), d.GetDlgItem(IDC_PREVIEW_SHADED)->m_hWnd);
    for (int id : {IDC_PREVIEW_SHADE_DRAGGING, IDC_PREVIEW_BACKGROUND, IDC_PREVIEW_TEXTURES, IDC_PREVIEW_ANIMATED})
      EXPECT_TRUE(Enabled(d, id)) << id;
    // Textures came in as 1, so this click turns them off. Animation needs textures or the
    // background image: it is disabled now and enabled again once the background is clicked.
    Click(d, IDC_PREVIEW_TEXTURES);
    EXPECT_FALSE(Enabled(d, IDC_PREVIEW_ANIMATED)) << "neither textures nor the background image";
    Click(d, IDC_PREVIEW_BACKGROUND);
    EXPECT_TRUE(Enabled(d, IDC_PREVIEW_ANIMATED));
    Click(d, IDC_PREVIEW_SHADE_DRAGGING);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.options.shaded, 1);
  EXPECT_EQ(dialog.options.textures, 0);
  EXPECT_EQ(dialog.options.backgroundImage, 1);
  EXPECT_EQ(dialog.options.shadeWhileDragging, 1);
  EXPECT_EQ(dialog.options.flag10000, 1);
  EXPECT_EQ(dialog.options.shadingSoftware, 1);
  EXPECT_EQ(dialog.options.acceleration, 1);
}

using AreaDialog = qndtest::ScriptedDialog<WorkingAreaDialog>;

TEST_F(ViewDialogs, WorkingAreaMatchesPresetsHoldsFieldsToTheRangeAndOkTakesATypedHeight) {
  struct Opening {
    int width, height;
    const char* shown;
  };
  // 320 by 240 is a preset; 300 by 240 differs in the width alone and has to show as custom.
  for (const Opening& o : {Opening{320, 240, "320 x 240 (Medium video)"}, Opening{300, 240, "Custom"}}) {
    host.area[0] = o.width;
    host.area[1] = o.height;
    AreaDialog dialog(host, nullptr, {});
    dialog.body = [&o](AreaDialog& d) {
      EXPECT_EQ(Text(d, IDC_AREA_PRESETS), o.shown);
      EXPECT_EQ(::GetFocus(), d.GetDlgItem(IDC_OUTPUT_X)->m_hWnd);
      d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // The smallest allowed size depends on the display mode: 16 in mode 1 and 1 in mode 0.
  for (int mode : {1, 0}) {
    DisplayMode = mode;
    AreaDialog dialog(host, nullptr, {});
    dialog.body = [mode](AreaDialog& d) {
      // Selecting by message sends no notification, so CBN_SELCHANGE follows by hand. Position 12
      // is the custom entry, which puts the minimum into both fields.
      d.SendDlgItemMessage(IDC_AREA_PRESETS, CB_SETCURSEL, 12);
      d.SendMessage(WM_COMMAND, MAKELONG(IDC_AREA_PRESETS, CBN_SELCHANGE), 0);
      const std::string minimum = mode == 1 ? "16" : "1";
      EXPECT_EQ(Text(d, IDC_OUTPUT_X), minimum);
      EXPECT_EQ(Text(d, IDC_OUTPUT_Y), minimum);
      d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    dialog.DoModal();
  }
  // The loops above left mode 0 and an area of 300 by 240, so both are set again for the last
  // part.
  DisplayMode = 1;
  host.area[0] = 320;
  host.area[1] = 240;
  std::vector<std::pair<int, int>> applied;
  AreaDialog dialog(host, nullptr, [&applied](int w, int h) { applied.emplace_back(w, h); });
  dialog.body = [](AreaDialog& d) {
    // 50000 is held to 32767, the largest signed 16-bit number. With the height still 240 no
    // preset matches, so the list changes to custom.
    TypeAndLeave(d, IDC_OUTPUT_X, "50000");
    EXPECT_EQ(Text(d, IDC_OUTPUT_X), "32767");
    EXPECT_EQ(Text(d, IDC_AREA_PRESETS), "Custom");
    TypeAndLeave(d, IDC_OUTPUT_X, "640");
    // No EN_KILLFOCUS is sent by hand for the height, as when Enter is pressed while still in the
    // field, so the typed 480 must be taken without the user leaving it first.
    d.GetDlgItem(IDC_OUTPUT_Y)->SetFocus();
    d.SetDlgItemText(IDC_OUTPUT_Y, "480");
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Comparing the whole list also shows that the callback ran exactly once.
  EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{640, 480}}));
}

using BackgroundDialog = qndtest::ScriptedDialog<SetBackgroundDialog>;

// Each test starts from a known colour background with the scaled layout, and records the working
// areas and redraws that the dialog asks for.
class SetBackgroundTest : public ViewDialogs {
 protected:
  // This override hides the base version, so it has to call it, and first: the background is set
  // only once the context is running.
  void SetUp() override {
    ViewDialogs::SetUp();
    // The channels are 16 bits wide. 0x1234 and 0x00FF have low bytes that are not zero, so a trip
    // through an 8-bit colour leaves a visible mark.
    ASSERT_EQ(SetBackground(0, 0x1234, 0xFF00, 0x00FF, SimpleString(""), 0), 1);
    SetBackgroundLayout(kLayoutScaled);
  }
  // The callbacks capture this fixture, so they may only be used while the test runs.
  BackgroundViewLinks Links() {
    BackgroundViewLinks links;
    links.setWorkingArea = [this](int w, int h) { areas.emplace_back(w, h); };
    links.redraw = [this] { ++redraws; };
    return links;
  }
  std::vector<std::pair<int, int>> areas;
  int redraws = 0;
};

TEST_F(SetBackgroundTest, AColourBackgroundShowsItsHighBytesAndOkWritesThemBackUndoably) {
  SetBackgroundLayout(kLayoutTiled);
  BackgroundDialog dialog(host, nullptr, Links());
  dialog.body = [](BackgroundDialog& d) {
    EXPECT_TRUE(Checked(d, IDC_BACKGROUND_COLOR));
    // With a colour background the picture's controls are disabled, yet the stored tiled layout
    // still shows as checked.
    EXPECT_FALSE(Enabled(d, IDC_OUTPUT_NAME));
    EXPECT_FALSE(Enabled(d, IDC_BACKGROUND_TILED));
    EXPECT_TRUE(Enabled(d, IDC_BACKGROUND_SELECT_COLOR));
    EXPECT_TRUE(Checked(d, IDC_BACKGROUND_TILED));
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The dialog keeps the high byte of each channel: 0x1234 gives 0x12, 0xFF00 gives 0xFF and
  // 0x00FF gives 0x00.
  EXPECT_EQ(dialog.ChosenColour(), RGB(0x12, 0xFF, 0x00));
  std::uint16_t c[3];
  GetBackgroundColor(&c[0], &c[1], &c[2]);
  // OK stores the 8-bit colour with empty low bytes, so 0x1234 becomes 0x1200 and 0x00FF becomes
  // 0, even though the user changed nothing.
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{0x1200, 0xFF00, 0x0000}));
  EXPECT_EQ(GetBackgroundLayout(), kLayoutTiled);
  EXPECT_EQ(Journal().GetLastCommandId(), 1053);
  EXPECT_EQ(redraws, 1);
  ASSERT_TRUE(Journal().IsUndoEnabled());
  // Undo has to bring back the full 16-bit channels, which cannot be rebuilt from the dialog's
  // colour.
  Journal().PerformUndo();
  GetBackgroundColor(&c[0], &c[1], &c[2]);
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{0x1234, 0xFF00, 0x00FF}));
}

TEST_F(SetBackgroundTest, WithTheBackgroundOffNoKindIsCheckedAndEveryControlIsEnabled) {
  // The switch is a global; TearDown sets it back to 1.
  BackgroundEnabled = 0;
  BackgroundDialog dialog(host, nullptr, Links());
  dialog.body = [](BackgroundDialog& d) {
    EXPECT_FALSE(Checked(d, IDC_BACKGROUND_COLOR));
    EXPECT_FALSE(Checked(d, IDC_BACKGROUND_IMAGE));
    for (int id : {IDC_OUTPUT_NAME, IDC_SELECT_FOLDER, IDC_BACKGROUND_SELECT_COLOR, IDC_BACKGROUND_SCALED,
                   IDC_BACKGROUND_TILED, IDC_BACKGROUND_FIT})
      EXPECT_TRUE(Enabled(d, id)) << id;
    // A layout is chosen but no kind. OK must still turn the background on, with the mode
    // remaining colour.
    Click(d, IDC_BACKGROUND_SCALED);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(BackgroundEnabled, 1);
  EXPECT_EQ(GetBackgroundMode(), kBackgroundColour);
  EXPECT_EQ(GetBackgroundLayout(), kLayoutScaled);
}

// A path of the host's file system in the program's form.
std::string ProgramPath(const fs::path& path) {
  // For example, /tmp/a.tga becomes C:\tmp\a.tga.
  std::string text = "C:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

TEST_F(SetBackgroundTest, AnAviWithFitSetsTheWorkingAreaAndTheRememberedMovieRateAndLength) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const fs::path movie = fs::temp_directory_path() / ("set_background_" + std::to_string(::getpid()) + ".avi");
  // 160 by 120 pixels at 12 frames a second for 2 seconds, which is 24 frames. The checks below
  // look for this size, rate and length.
  const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=12:duration=2 -c:v mjpeg "
                              "-pix_fmt yuvj420p " + movie.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  qndtest::RecordedMessageBoxes boxes;
  BackgroundDialog dialog(host, nullptr, Links());
  dialog.body = [&movie](BackgroundDialog& d) {
    // Choosing the picture kind enables the name field and disables the colour button, the reverse
    // of the opening state.
    Click(d, IDC_BACKGROUND_IMAGE);
    EXPECT_TRUE(Enabled(d, IDC_OUTPUT_NAME));
    EXPECT_FALSE(Enabled(d, IDC_BACKGROUND_SELECT_COLOR));
    TypeAndLeave(d, IDC_OUTPUT_NAME, ProgramPath(movie).c_str());
    Click(d, IDC_BACKGROUND_FIT);
    d.SendMessage(WM_COMMAND, IDOK, 0);
    // If OK refused the movie, the dialog would stay open and DoModal would not return. This
    // records the failure and ends the dialog, so the test cannot hang.
    if (d.m_hWnd && ::IsWindowVisible(d.m_hWnd)) {
      ADD_FAILURE() << "still open: " << Text(d, IDC_OUTPUT_NAME);
      d.EndDialog(IDCANCEL);
    }
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The streamed text is evaluated only when the check fails, so front is not called on an empty
  // list.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_EQ(GetBackgroundMode(), kBackgroundPicture);
  // Fitting passes the picture's own size to the working area callback, once.
  EXPECT_EQ(areas, (std::vector<std::pair<int, int>>{{160, 120}}));
  MakeMovieSettings settings;
  // Read back through the host's settings store, so this checks what was remembered, not what the
  // dialog still holds.
  LoadMovieSettings(host.Settings(), host.area, &settings, nullptr);
  EXPECT_EQ(settings.rate, 12);
  EXPECT_FLOAT_EQ(settings.length, 2.0f);
  fs::remove(movie);
}

TEST_F(SetBackgroundTest, AnUnreadablePictureIsReportedAndTheLaterStepsStillRun) {
  // The extension is that of a picture but the content is plain text, so the failure comes from
  // loading the file, not from finding it.
  const fs::path broken = fs::temp_directory_path() / ("set_background_" + std::to_string(::getpid()) + ".tga");
  { std::FILE* file = std::fopen(broken.c_str(), "wb"); ASSERT_NE(file, nullptr); std::fputs("not a picture", file); std::fclose(file); }
  qndtest::RecordedMessageBoxes boxes;
  BackgroundDialog dialog(host, nullptr, Links());
  dialog.body = [&broken](BackgroundDialog& d) {
    Click(d, IDC_BACKGROUND_IMAGE);
    TypeAndLeave(d, IDC_OUTPUT_NAME, ProgramPath(broken).c_str());
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  // The dialog closes with OK although the picture failed; the message box is the only sign of the
  // failure.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"The specified image was invalid or could not be loaded."}));
  EXPECT_EQ(GetBackgroundMode(), kBackgroundColour) << "the store keeps its background";
  EXPECT_EQ(redraws, 1);
  std::uint8_t remembered[260] = {};
  // The typed path is remembered even though its picture could not be loaded. The buffer starts as
  // zeros, so the text read from it is terminated.
  ASSERT_TRUE(host.Settings()->Get(4020, remembered, sizeof remembered));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(remembered)), ProgramPath(broken));
  fs::remove(broken);
}

}  // namespace
