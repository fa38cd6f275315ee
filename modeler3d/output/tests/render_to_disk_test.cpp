// Save Image on the headless screen with a recording program: the size
// ranges and their coupling, the remembered width, the default name, how
// each type and format renders and which window it opens, failures told,
// and the hand-off's types and its answer only once a picture is kept.
#include "output/render_to_disk_dialog.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <string>
#include <vector>

#include "../../images/tests/external_tools.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "drop_list_fit.h"
#include "output/output_ids.h"
#include "output_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the Save Image dialog through window messages, as a user would, and reads the outcome
// from its controls and from a recording host. SetUp prepares the screen, the scene context, a
// temporary folder and a message box recorder before a test opens a dialog. Open then creates it,
// ChooseType and TypeSize change it, and Ok renders; host_ collects the passes, the opened windows
// and the stored settings. Because host_ outlives each dialog within a test, a second Open sees
// what the first one stored. TearDown closes the dialog before it removes the recorder and the
// files.
class RenderToDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This size sets the upper ends of the ranges that the tests expect, 1024 wide and 768 high.
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context_.Init();
    g_imageServices->SetFilterMask(0x52);
    // mkdtemp writes the chosen name into its argument, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/qnd-render-XXXXXX";
    root_ = mkdtemp(pattern);
    context_.Path(4).Assign(WindowsFolderName(root_.string()).c_str());
    // Keeps each box's text for the tests and answers it at once, so no box waits for a user. The
    // handler captures this and must not outlive the fixture, which is why TearDown clears it.
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return platform::user::DefaultMessageBoxAnswer(box.type);
    });
  }
  void TearDown() override {
    // A test may already have destroyed the window, so the handle is checked as well as the
    // object.
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    // Messages still queued are handled while the handler and the members they may reach exist.
    qndtest::PumpMessages();
    platform::user::SetMessageBoxHandler(nullptr);
    if (host_.window && !host_.window->temporaryPath.empty())
      fs::remove(HostFileName(host_.window->temporaryPath.c_str()));
    fs::remove_all(root_);
  }
  // Makes a dialog of the given class, hands its ownership to dialog_ and creates its window. The
  // area is set before Create, so it is known when the controls are filled. The reference returned
  // keeps the derived type and is valid until the next Open, which deletes the dialog it replaces.
  template <class Dialog = RenderToDiskDialog>
  Dialog& Open(const OutputArea& area = {}) {
    std::unique_ptr<Dialog> dialog;
    // The two classes take different constructor arguments; if constexpr compiles only the branch
    // that fits the class asked for.
    if constexpr (std::is_same_v<Dialog, RenderToDiskDialog>)
      dialog = std::make_unique<Dialog>(host_, nullptr);
    else
      dialog = std::make_unique<Dialog>(host_);
    Dialog& d = *dialog;
    dialog_ = std::move(dialog);
    d.SetOutputArea(area);
    EXPECT_TRUE(d.Create(IDD_SAVE_IMAGE));
    return d;
  }
  // Picks a type by its full list text and, when formatIndex is not negative, a format by
  // position. A name that isn't in the list fails here, but the ASSERT leaves only this helper and
  // the calling test runs on.
  void ChooseType(const char* name, int formatIndex = -1) {
    CWnd* list = dialog_->GetDlgItem(IDC_OUTPUT_TYPE);
    const LRESULT at = list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(at, 0) << name;
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at));
    // CB_SETCURSEL doesn't notify the parent, so the selection change is sent by hand, with the
    // control in the low word and the code in the high word. The format is chosen afterwards,
    // because the list of formats depends on the type.
    dialog_->SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_OUTPUT_TYPE | (CBN_SELCHANGE << 16)), 0);
    if (formatIndex >= 0) dialog_->GetDlgItem(IDC_OUTPUT_FORMAT)->SendMessage(CB_SETCURSEL, formatIndex);
  }
  // Setting the text alone is not leaving the field; the EN_KILLFOCUS sent after it makes the
  // dialog take the number, clamp it and adjust the other size.
  void TypeSize(int editId, const char* text) {
    dialog_->SetDlgItemText(editId, text);
    dialog_->SendMessage(WM_COMMAND, static_cast<WPARAM>(editId | (EN_KILLFOCUS << 16)), 0);
  }
  std::pair<int, int> Range(int spinId) {
    int low = 0, high = 0;
    dialog_->GetDlgItem(spinId)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                              reinterpret_cast<LPARAM>(&high));
    return {low, high};
  }
  int Position(int spinId) { return static_cast<int>(dialog_->GetSpinPosition(spinId)); }
  std::string Shown(int id) {
    CString text;
    dialog_->GetDlgItemText(id, text);
    return static_cast<LPCSTR>(text);
  }
  // SendMessage returns only once the dialog has handled OK, so the tests can read LastResult and
  // host_ on the next line.
  void Ok() { dialog_->SendMessage(WM_COMMAND, IDOK, 0); }

  SceneContext context_;
  RecordingOutputHost host_;
  // Declared after host_, so it is destroyed first: the dialog is built on host_ and must not
  // outlive it.
  std::unique_ptr<RenderToDiskDialog> dialog_;
  fs::path root_;
  std::vector<std::string> boxes_;
};

// Y starts at 16 and X follows the proportions: 16 * 640 / 480 gives 21, and 16 * 200 / 100 gives
// 32. At the top the screen's width rules: 1024 * 100 / 200 gives a height of 512. No case presses
// OK, so no stored width disturbs the next one.
TEST_F(RenderToDiskTest, TheSizeRangesKeepTheWorkingAreasProportions) {
  struct Case {
    int area[2];
    std::pair<int, int> x, y;
  } cases[] = {{{640, 480}, {21, 1024}, {16, 768}}, {{200, 100}, {32, 1024}, {16, 512}}};
  for (const Case& c : cases) {
    host_.area[0] = c.area[0], host_.area[1] = c.area[1];
    Open();
    EXPECT_EQ(Range(IDC_OUTPUT_X_SPIN), c.x) << c.area[0];
    EXPECT_EQ(Range(IDC_OUTPUT_Y_SPIN), c.y) << c.area[0];
    // At the first use X starts at the working-area width.
    EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), c.area[0]);
    EXPECT_EQ(Position(IDC_OUTPUT_Y_SPIN), c.area[1]);
    dialog_->DestroyWindow();
  }
}

TEST_F(RenderToDiskTest, ATypedWidthIsClampedAndTheHeightFollows) {
  Open();
  TypeSize(IDC_OUTPUT_X, "2000");
  EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), 1024);
  EXPECT_EQ(Position(IDC_OUTPUT_Y_SPIN), 768);
  EXPECT_EQ(Shown(IDC_OUTPUT_Y), "768");
  // The coupling works from the height too: 100 * 640 / 480 is 133.3, shown as 133.
  TypeSize(IDC_OUTPUT_Y, "100");
  EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), 133);
  // 3 is raised to the lowest width, 21, whose height of 15.75 comes out as 16, the lowest height.
  TypeSize(IDC_OUTPUT_X, "3");
  EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), 21);
  EXPECT_EQ(Position(IDC_OUTPUT_Y_SPIN), 16);
}

TEST_F(RenderToDiskTest, TheStoredWidthSurvivesOnlyWhileTheWorkingAreaKeepsItsSize) {
  Open();
  ChooseType("Targa (*.tga)");
  TypeSize(IDC_OUTPUT_X, "320");
  Ok();
  host_.window.reset();
  const RenderToDiskSettings stored = RenderToDiskSettings::Load(&host_.settings);
  EXPECT_FLOAT_EQ(stored.width, 320.0f);
  EXPECT_EQ(host_.settings.Find(SETTINGS_RENDER_TO_DISK)->data[20], 0xFF);  // -1 in the sixth field
  EXPECT_EQ(stored.areaWidth, 640);
  // The position counts from zero in the list as shown, where Targa comes sixth.
  EXPECT_EQ(stored.typePosition, 5);

  Open();
  EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), 320);
  EXPECT_EQ(Shown(IDC_OUTPUT_NAME), "Logo.tga");
  dialog_->DestroyWindow();
  // The stored 320 belongs to a working area 640 wide; with one of 400 x 300 it is dropped and X
  // starts at 400 again.
  host_.area[0] = 400, host_.area[1] = 300;
  Open();
  EXPECT_EQ(Position(IDC_OUTPUT_X_SPIN), 400);
}

// A whole picture is saved at 320 first, so that there is a stored width which the area's save
// could overwrite. The area spans 300 - 100 = 200 by 200 - 50 = 150 pixels, and both ends of the X
// range are pinned to that width.
TEST_F(RenderToDiskTest, AnAreaHoldsTheSizeAtItsOwnAndRendersThatPartOfTheFrame) {
  Open();
  ChooseType("Targa (*.tga)");
  TypeSize(IDC_OUTPUT_X, "320");
  Ok();
  host_.window.reset();

  const OutputArea area{640, 480, Rect{100, 50, 300, 200}};
  Open(area);
  EXPECT_EQ(Shown(IDC_OUTPUT_X), "200");
  EXPECT_EQ(Shown(IDC_OUTPUT_Y), "150");
  // Neither size can be changed: typing or spinning is refused.
  for (const int id : {IDC_OUTPUT_X, IDC_OUTPUT_Y, IDC_OUTPUT_X_SPIN, IDC_OUTPUT_Y_SPIN})
    EXPECT_FALSE(dialog_->GetDlgItem(id)->IsWindowEnabled()) << id;
  EXPECT_EQ(Range(IDC_OUTPUT_X_SPIN), std::make_pair(200, 200));
  Ok();
  ASSERT_EQ(dialog_->LastResult(), 0);
  const ScenePass& pass = host_.passes.back();
  EXPECT_EQ(std::make_pair(pass.width, pass.height), std::make_pair(640, 480)) << "the whole frame is rendered";
  EXPECT_EQ(std::vector<int>({pass.area.left, pass.area.top, pass.area.right, pass.area.bottom}),
            std::vector<int>({100, 50, 300, 200}));
  // The window gets the size of the part, although the pass has the size of the frame.
  EXPECT_EQ(std::make_pair(host_.opened.back().width, host_.opened.back().height), std::make_pair(200, 150));
  // The next whole picture starts from the width the user chose last.
  EXPECT_FLOAT_EQ(RenderToDiskSettings::Load(&host_.settings).width, 320.0f);
}

TEST_F(RenderToDiskTest, TheDefaultNameIsTheProjectsTitleWithTheTypesExtension) {
  Open();
  EXPECT_EQ(Shown(IDC_OUTPUT_NAME), "Logo.gif");
  ChooseType("JPEG (*.jpg; *.jpeg)");
  EXPECT_EQ(Shown(IDC_OUTPUT_NAME), "Logo.jpg");
  // The dialog closes without OK, so the JPEG choice is not remembered and the next one starts at
  // GIF again.
  dialog_->DestroyWindow();
  host_.title = "Untitled";
  Open();
  EXPECT_EQ(Shown(IDC_OUTPUT_NAME), "Untitled.gif");
}

TEST_F(RenderToDiskTest, EveryTypeAndFormatNameShowsWholeInItsList) {
  RenderToDiskDialog& d = Open();
  const HWND types = d.GetDlgItem(IDC_OUTPUT_TYPE)->m_hWnd;
  // Checked first, because an empty list would have no entry cut off and would pass the next
  // check.
  ASSERT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(EntriesCutOff(types), std::vector<std::string>{});
  // Each type's formats, with the type chosen as the user chooses it.
  for (const char* type : {"Targa (*.tga)", "Tagged Image File Format (*.tif)", "Windows Bitmap (*.bmp; *.dib; *.rle)",
                           "JPEG (*.jpg; *.jpeg)", "GIF (*.gif)", "PC Paintbrush (*.pcx)",
                           "Portable Network Graphics (*.png)"}) {
    ChooseType(type);
    EXPECT_EQ(EntriesCutOff(d.GetDlgItem(IDC_OUTPUT_FORMAT)->m_hWnd), std::vector<std::string>{}) << type;
  }
}

TEST_F(RenderToDiskTest, EachTypeAndFormatRendersTheWayItIsWritten) {
  QND_REQUIRE_PROGRAMS("identify");
  host_.area[0] = 64, host_.area[1] = 48;
  struct Case {
    const char* type;
    int format;
    int kind;
    bool kept;        // the picture goes to the window
    const char* file; // what the temporary file holds after the render
  } cases[] = {
      {"Targa (*.tga)", 2, 0, false, "TGA 64x48"},
      {"Tagged Image File Format (*.tif)", 2, 0, false, "TIFF 64x48"},
      {"Windows Bitmap (*.bmp; *.dib; *.rle)", 1, 0, false, "BMP3 64x48"},
      {"GIF (*.gif)", 0, 2, true, ""},
      {"Windows Bitmap (*.bmp; *.dib; *.rle)", 0, 2, true, ""},
      {"JPEG (*.jpg; *.jpeg)", 1, 3, true, ""},
      {"Portable Network Graphics (*.png)", 2, 1, true, ""},
  };
  // One host serves all the cases, so its records add up in the order of the table; the check
  // after the loop relies on that.
  for (const Case& c : cases) {
    Open();
    ChooseType(c.type, c.format);
    Ok();
    ASSERT_EQ(dialog_->LastResult(), 0) << c.type;
    ASSERT_TRUE(host_.window) << c.type;
    EXPECT_EQ(host_.window->kind, c.kind) << c.type;
    EXPECT_EQ(host_.opened.back().width, 64);
    EXPECT_EQ(host_.opened.back().height, 48);
    EXPECT_EQ(host_.window->picture != nullptr, c.kept) << c.type;
    const std::string& final = host_.window->finalPath;
    EXPECT_EQ(final.substr(final.rfind('\\') + 1, 5), "Logo.") << final;
    const std::string temporary = HostFileName(host_.window->temporaryPath.c_str());
    EXPECT_EQ(fs::path(temporary).filename().string().substr(0, 2), "ZZ");
    if (!c.kept) {
      // The temporary name says nothing of the type: the file's content must.
      const fs::path judged = root_ / ("judged." + std::string(c.file).substr(0, 3));
      fs::copy_file(temporary, judged, fs::copy_options::overwrite_existing);
      ASSERT_EQ(RunTool({"identify", "-format", "%m %wx%h", judged.string()}, (root_ / "id.txt").string()), 0);
      std::ifstream in(root_ / "id.txt");
      std::string seen;
      std::getline(in, seen);
      EXPECT_EQ(seen, c.file) << c.type;
    }
    EXPECT_TRUE(boxes_.empty()) << c.type;
    fs::remove(temporary);
    dialog_->DestroyWindow();
  }
  // Only the Targa render hands the writer itself to the renderer: no
  // picture of the output size is allocated for it.
  EXPECT_EQ(host_.rendersIntoWriter, (std::vector<bool>{true, false, false, false, false, false, false}));
}

// The host returns each code in place of rendering successfully. Codes 2 and 5 bring up one box
// each, while 12 must pass without any; in all three cases the window is closed and has no final
// path.
TEST_F(RenderToDiskTest, AFailedRenderIsToldAndKeepsNothing) {
  struct Case {
    int result;
    const char* message;
  } cases[] = {{2, "There is not enough available RAM"}, {5, "The image name specified is invalid or cannot be opened."},
               {12, nullptr}};
  for (const Case& c : cases) {
    boxes_.clear();
    host_.renderResult = c.result;
    Open();
    ChooseType("Windows Bitmap (*.bmp; *.dib; *.rle)", 1);
    Ok();
    EXPECT_EQ(dialog_->LastResult(), c.result);
    ASSERT_TRUE(host_.window);
    EXPECT_EQ(host_.window->finalPath, "");
    EXPECT_EQ(host_.window->calls.back(), "close");
    if (c.message) {
      ASSERT_EQ(boxes_.size(), 1u) << c.result;
      // rfind from position 0 tests only how the text begins, so the rest of the message may vary.
      EXPECT_EQ(boxes_[0].rfind(c.message, 0), 0u) << boxes_[0];
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
    fs::remove(HostFileName(host_.window->temporaryPath.c_str()));
    dialog_->DestroyWindow();
  }
}

// Types 5 and 7 leave just GIF and JPEG in the list. OK alone hands nothing over: the path reaches
// the host only when the window's keep listener is called, which the test does itself in place of
// a user's Save.
TEST_F(RenderToDiskTest, TheHandOffListsOnlyTheAskedTypesAndAnswersOnlyOnceKept) {
  host_.stills = {5, 7};
  auto& dialog = Open<HandoffRenderToDiskDialog>();
  CWnd* list = dialog.GetDlgItem(IDC_OUTPUT_TYPE);
  ASSERT_EQ(list->SendMessage(CB_GETCOUNT), 2);
  char name[64] = {};
  list->SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(name));
  EXPECT_STREQ(name, "GIF (*.gif)");
  list->SendMessage(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(name));
  EXPECT_STREQ(name, "JPEG (*.jpg; *.jpeg)");
  Ok();
  ASSERT_TRUE(host_.window);
  EXPECT_TRUE(host_.handedOff.empty());
  ASSERT_TRUE(host_.window->keep);
  host_.window->keep("C:\\pictures\\Logo.gif");
  EXPECT_EQ(host_.handedOff, std::vector<std::string>{"C:\\pictures\\Logo.gif"});
  dialog_->DestroyWindow();

  host_.stills = {};
  host_.window.reset();
  Open<HandoffRenderToDiskDialog>();
  EXPECT_EQ(dialog_->GetDlgItem(IDC_OUTPUT_TYPE)->SendMessage(CB_GETCOUNT), 0);
  // With no types asked for the list is empty, and the dialog falls back to type 1, whose
  // extension gives the name Logo.tga.
  EXPECT_EQ(dialog_->GetFileType(), 1);
  EXPECT_EQ(Shown(IDC_OUTPUT_NAME), "Logo.tga");
}

// The counterpart of the test above: a plain Save Image leaves keep empty, so saving has nobody to
// answer to.
TEST_F(RenderToDiskTest, OutsideTheHandOffNoKeepListenerIsSet) {
  Open();
  Ok();
  ASSERT_TRUE(host_.window);
  EXPECT_FALSE(host_.window->keep);
}

}  // namespace
