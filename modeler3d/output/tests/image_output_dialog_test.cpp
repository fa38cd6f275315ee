// The picture output base through the Save Image dialog on the headless
// screen: the option record, the name edit's rules, validation with its
// scripted message boxes, the type and format lists, and the spin helpers.
#include "output/image_output_dialog.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/commdlg.h>
#include <qndtest/framework_windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/scene_context.h"
#include "output/format_option_dialogs.h"
#include "output/output_ids.h"
#include "output/render_to_disk_dialog.h"
#include "output_fixture.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own temporary folder and a message box handler that notes the text in boxes_
// and answers from the front of answers_, so no box waits for a user. Type, ChooseType, Shown and
// FormatText work on dialog_, so Open has to come before them.
class ImageOutputDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context_.Init();
    // The folder browser makes the picture's folder current while it shows.
    cwd_ = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/qnd-output-XXXXXX";
    root_ = mkdtemp(pattern);
    folder_ = WindowsFolderName(root_.string());
    // The tests type bare names such as old.tga and create the files in root_, so the dialog has
    // to start in this folder.
    context_.Path(4).Assign(folder_.c_str());
    answers_.clear();
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      // With no scripted answer left, the box gets the default answer for its buttons.
      if (answers_.empty()) return platform::user::DefaultMessageBoxAnswer(box.type);
      const int answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    });
  }
  void TearDown() override {
    // A test may have closed the window already, or have used a dialog of its own and left dialog_
    // empty.
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    qndtest::PumpMessages();
    // The handler captures this fixture and must not outlive it.
    platform::user::SetMessageBoxHandler(nullptr);
    // Leave the temporary folder before deleting it, so that later tests do not run in a directory
    // that is gone.
    fs::current_path(cwd_);
    fs::remove_all(root_);
  }
  // Creates the dialog modeless, so control returns to the test at once. EXPECT is used because
  // gtest's ASSERT macros cannot return from a function that has a result.
  RenderToDiskDialog& Open() {
    dialog_ = std::make_unique<RenderToDiskDialog>(host_, nullptr);
    EXPECT_TRUE(dialog_->Create(IDD_SAVE_IMAGE));
    return *dialog_;
  }
  void Type(const char* text) {
    dialog_->SetDlgItemText(IDC_OUTPUT_NAME, text);
    // Setting the text does not move the focus, so the focus-lost notification is sent by hand.
    // WM_COMMAND carries the control id in the low 16 bits and the notification code in the high
    // 16.
    dialog_->SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_OUTPUT_NAME | (EN_KILLFOCUS << 16)), 0);
  }
  void ChooseType(const char* name) {
    CWnd* list = dialog_->GetDlgItem(IDC_OUTPUT_TYPE);
    // Starting at -1 searches the list from its top; a missing entry gives CB_ERR, which is -1 and
    // fails the check below.
    const LRESULT at = list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(at, 0) << name;
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at));
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so without this message the dialog would not
    // learn of the new type.
    dialog_->SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_OUTPUT_TYPE | (CBN_SELCHANGE << 16)), 0);
  }
  std::string Shown() {
    CString text;
    dialog_->GetDlgItemText(IDC_OUTPUT_NAME, text);
    return static_cast<LPCSTR>(text);
  }
  std::string FormatText() {
    CString text;
    dialog_->GetDlgItem(IDC_OUTPUT_FORMAT)->GetWindowText(text);
    return static_cast<LPCSTR>(text);
  }

  SceneContext context_;
  RecordingOutputHost host_;
  // Declared after host_ so that it is destroyed before the host it was given.
  std::unique_ptr<RenderToDiskDialog> dialog_;
  fs::path root_;
  fs::path cwd_;
  std::string folder_;
  std::vector<int> answers_;
  std::vector<std::string> boxes_;
};

TEST_F(ImageOutputDialogTest, TheOptionRecordRoundTripsAndAnyOtherSizeGivesTheDefaults) {
  const ImageOutputOptions defaults;
  EXPECT_EQ(defaults.jpegQuality, 90);
  EXPECT_EQ(defaults.pngTransparent, 1);
  EXPECT_EQ(defaults.tiffCompression, 1);
  EXPECT_EQ(defaults.tgaCompression, 1);
  EXPECT_EQ(defaults.gifTransparent + defaults.gifInterlaced + defaults.pngInterlaced + defaults.bmpCompression, 0);

  ImageOutputOptions changed;
  changed.gifInterlaced = 1;
  changed.jpegQuality = 42;
  changed.tgaCompression = 0;
  changed.Store(&host_.settings);
  EXPECT_EQ(host_.settings.GetSize(SETTINGS_OUTPUT_OPTIONS), 60);
  const std::vector<std::uint8_t>& bytes = host_.settings.Find(SETTINGS_OUTPUT_OPTIONS)->data;
  // Six four-byte fields come first: 6 * 4 = 24.
  EXPECT_EQ(bytes[24], 42);  // the seventh field, little-endian
  EXPECT_EQ(ImageOutputOptions::Load(&host_.settings), changed);

  // One field short of the 60 bytes stored above. The size alone rules the record out; its leading
  // 1 is not picked up.
  const std::uint8_t shorter[56] = {1, 0, 0, 0};
  host_.settings.Set(SETTINGS_OUTPUT_OPTIONS, shorter, sizeof shorter);
  EXPECT_EQ(ImageOutputOptions::Load(&host_.settings), defaults);
  EXPECT_EQ(Open().Options(), defaults);
}

TEST_F(ImageOutputDialogTest, TheNameEditTakesItsExtensionFromTheTextOrTheType) {
  Open();
  ChooseType("JPEG (*.jpg; *.jpeg)");
  Type("picture.jpeg");
  // The extension is held to three characters, so jpeg becomes jpe, and the edit is rewritten to
  // show it.
  EXPECT_EQ(dialog_->OutputPath().Extension(), "jpe");
  EXPECT_EQ(Shown(), "picture.jpe");
  // The shortened jpe no longer matches the JPEG type, which brings up the question; No makes
  // validation fail.
  answers_ = {IDNO};
  EXPECT_FALSE(dialog_->ValidateOutputName());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "The image extension does not match the image type currently selected.  Do you wish to continue?");

  Type("plain");
  EXPECT_EQ(Shown(), "plain.jpg");
  // Changing the type replaces the extension the name already has.
  ChooseType("Portable Network Graphics (*.png)");
  EXPECT_EQ(Shown(), "plain.png");
  EXPECT_EQ(FormatText(), "8-bits (256 Colors)");
  boxes_.clear();
  // The extension fits the type and no plain.png exists in the fresh folder, so nothing needs
  // asking.
  EXPECT_TRUE(dialog_->ValidateOutputName());
  EXPECT_TRUE(boxes_.empty());

  Type("");
  EXPECT_EQ(dialog_->OutputPath().name[0], '\0');
  EXPECT_FALSE(dialog_->ValidateOutputName());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "The image name specified is invalid or cannot be opened.");
}

TEST_F(ImageOutputDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  Open();
  // The type is matched to the name first; a mismatch question would use up the single scripted
  // answer meant for the overwrite question.
  ChooseType("Targa (*.tga)");
  std::ofstream(root_ / "old.tga") << "x";
  Type("old.tga");
  answers_ = {IDNO};
  EXPECT_FALSE(dialog_->ValidateOutputName());
  EXPECT_EQ(boxes_.back(), "The specified file already exists.  Do you wish to overwrite it?");
  answers_ = {IDYES};
  EXPECT_TRUE(dialog_->ValidateOutputName());
}

TEST_F(ImageOutputDialogTest, InOpenModeTheNamedPictureMustExist) {
  Open();
  // This turns the existence rule round: a file that is there passes without the overwrite
  // question, and a missing one is refused.
  dialog_->SetOpenMode(1);
  Type("missing.tga");
  EXPECT_FALSE(dialog_->ValidateOutputName());
  EXPECT_EQ(boxes_.back(), "The specified image could not be loaded.");
  std::ofstream(root_ / "there.tga") << "x";
  Type("there.tga");
  EXPECT_TRUE(dialog_->ValidateOutputName());
}

TEST_F(ImageOutputDialogTest, APathLongerThanThePictureRecordHoldsIsRefused) {
  Open();
  Type("kept.gif");
  // A copy, so it keeps the accepted path while the dialog's own record is put to the test.
  const FilePath before = dialog_->OutputPath();
  // Three ways to be too long: a name of 304 characters, a name of 94 whose whole path would still
  // fit in 260, and a short name in a directory of more than 260.
  for (const std::string& text : {std::string(300, 'a') + ".gif", std::string(90, 'b') + ".gif",
                                  "C:\\" + std::string(260, 'd') + "\\x.gif"}) {
    boxes_.clear();
    Type(text.c_str());
    // The box comes from leaving the edit, before any call to ValidateOutputName, and the last
    // good path stays in place.
    ASSERT_EQ(boxes_.size(), 1u) << text.size();
    EXPECT_EQ(boxes_[0], "The image name specified is invalid or cannot be opened.");
    EXPECT_EQ(std::string(dialog_->OutputPath().name), std::string(before.name));
    EXPECT_EQ(std::string(dialog_->OutputPath().directory), std::string(before.directory));
  }
}

TEST_F(ImageOutputDialogTest, TheTypeDecidesTheFormatsTheOptionsButtonAndTheCompression) {
  Open();
  const struct {
    const char* name;
    std::vector<std::string> formats;
    // Index into formats, counted from 0: for Targa, 2 is "24-bits (RGB)".
    int defaultEntry;
    bool options;
    // The expected flag while the options still have their defaults, such as tgaCompression 1.
    int compressed;
  } cases[] = {
      {"Targa (*.tga)", {"8-bits (256 Colors)", "16-bits (RGB + 1-bit Alpha)", "24-bits (RGB)", "32-bits (RGB + 8-bit Alpha)"}, 2, true, 1},
      {"Tagged Image File Format (*.tif)", {"8-bits (256 Colors)", "24-bit (Greyscale)", "24-bits (RGB)"}, 2, true, 1},
      {"PC Paintbrush (*.pcx)", {"8-bits (256 Colors)"}, 0, false, 1},
      {"Windows Bitmap (*.bmp; *.dib; *.rle)", {"8-bits (256 Colors)", "24-bits (RGB)"}, 1, true, 0},
      {"GIF (*.gif)", {"8-bits (256 Colors)"}, 0, true, 1},
      {"JPEG (*.jpg; *.jpeg)", {"24-bit (Greyscale)", "24-bits (RGB)"}, 1, true, 1},
      {"Portable Network Graphics (*.png)", {"8-bits (256 Colors)", "24-bit (Greyscale)", "24-bits (RGB)"}, 0, true, 1},
  };
  for (const auto& c : cases) {
    ChooseType(c.name);
    CWnd* list = dialog_->GetDlgItem(IDC_OUTPUT_FORMAT);
    ASSERT_EQ(list->SendMessage(CB_GETCOUNT), static_cast<LRESULT>(c.formats.size())) << c.name;
    for (std::size_t i = 0; i < c.formats.size(); ++i) {
      // CB_GETLBTEXT takes no buffer size, so the array must be longer than the longest label.
      char label[64] = {};
      list->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
      EXPECT_EQ(label, c.formats[i]) << c.name;
    }
    EXPECT_EQ(list->SendMessage(CB_GETCURSEL), c.defaultEntry) << c.name;
    EXPECT_EQ(dialog_->GetDlgItem(IDC_OUTPUT_OPTIONS)->IsWindowEnabled() != FALSE, c.options) << c.name;
    EXPECT_EQ(dialog_->GetCompressionFlag(), c.compressed) << c.name;
  }
  dialog_->Options().tgaCompression = 0;
  // The loop ended on PNG, so Targa has to be chosen again before its changed option can show in
  // the flag.
  ChooseType("Targa (*.tga)");
  EXPECT_EQ(dialog_->GetCompressionFlag(), 0);
}

TEST_F(ImageOutputDialogTest, SpinPositionsAreRoundedAndHeldInTheirRange) {
  Open();
  CWnd* spin = dialog_->GetDlgItem(IDC_OUTPUT_X_SPIN);
  spin->SendMessage(UDM_SETRANGE32, 0, 5);
  // 7.5 rounds to 8, which is past the end of the range and is held at 5.
  dialog_->SetSpinPosition(IDC_OUTPUT_X_SPIN, 7.5f);
  EXPECT_FLOAT_EQ(dialog_->GetSpinPosition(IDC_OUTPUT_X_SPIN), 5.0f);
  dialog_->SetSpinPosition(IDC_OUTPUT_X_SPIN, -3.0f);
  EXPECT_FLOAT_EQ(dialog_->GetSpinPosition(IDC_OUTPUT_X_SPIN), 0.0f);
  dialog_->SetSpinPosition(IDC_OUTPUT_X_SPIN, 2.5f);
  EXPECT_FLOAT_EQ(dialog_->GetSpinPosition(IDC_OUTPUT_X_SPIN), 3.0f);
  // No control has this id, which gives -1 and not a position.
  EXPECT_FLOAT_EQ(dialog_->GetSpinPosition(12345), -1.0f);
}

// Save Image whose option dialogs are driven as they show: the modal loop
// tells its owner when it waits.
class DrivenSaveImage : public RenderToDiskDialog {
 public:
  using RenderToDiskDialog::RenderToDiskDialog;
  // Runs once, with the handle of the modal dialog that is waiting; set it before opening that
  // dialog.
  std::function<void(HWND)> step;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && step) {
      // The step is taken out and cleared before it runs, because it may pump messages and bring
      // another idle notice, which would start it a second time.
      auto run = std::move(step);
      step = nullptr;
      run(static_cast<HWND>(lParam));
      return 0;
    }
    return RenderToDiskDialog::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ImageOutputDialogTest, TheOptionsButtonRunsTheTypesDialogAndOkStoresTheRecord) {
  DrivenSaveImage dialog(host_, nullptr);
  ASSERT_TRUE(dialog.Create(IDD_SAVE_IMAGE));
  // The click does not return until the option dialog has closed, so the step must be in place
  // beforehand, and the results can be checked straight after the call.
  const auto options = [&dialog](std::function<void(HWND)> step) {
    dialog.step = std::move(step);
    dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_OUTPUT_OPTIONS | (BN_CLICKED << 16)), 0);
  };
  std::string caption;
  options([&caption](HWND d) {
    char text[64] = {};
    ::GetWindowTextA(d, text, sizeof text);
    caption = text;
    ::CheckDlgButton(d, IDC_INCREMENTAL, BST_CHECKED);
    ::SendMessageA(d, WM_COMMAND, IDOK, 0);
  });
  // No type was chosen, so this also shows that a new dialog starts on GIF.
  EXPECT_EQ(caption, "GIF Options");
  EXPECT_EQ(dialog.Options().gifInterlaced, 1);
  options([](HWND d) {
    ::CheckDlgButton(d, IDC_TRANSPARENT, BST_CHECKED);
    ::SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.Options().gifTransparent, 0) << "a cancelled option dialog changes nothing";
  // Only the main dialog's OK stores the record.
  EXPECT_EQ(ImageOutputOptions::Load(&host_.settings).gifInterlaced, 0);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(ImageOutputOptions::Load(&host_.settings).gifInterlaced, 1);
  // OK may already have closed the window.
  if (dialog.m_hWnd) dialog.DestroyWindow();
  ASSERT_TRUE(host_.window);
  // The picture was written to a temporary file outside root_'s cleanup, so the test deletes it
  // under its host name.
  fs::remove(HostFileName(host_.window->temporaryPath.c_str()));
}

TEST_F(ImageOutputDialogTest, TheFolderButtonTakesTheChosenPathAndRemembersTheFilter) {
  DrivenSaveImage dialog(host_, nullptr);
  ASSERT_TRUE(dialog.Create(IDD_SAVE_IMAGE));
  // The folder must exist before the file dialog is given a path inside it.
  fs::create_directories(root_ / "chosen");
  std::string title;
  dialog.step = [&](HWND d) {
    char text[64] = {};
    ::GetWindowTextA(d, text, sizeof text);
    title = text;
    ::SetDlgItemTextA(d, edt1, (folder_ + "chosen\\render").c_str());
    ::SendMessageA(d, WM_COMMAND, IDOK, 0);
  };
  dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_SELECT_FOLDER | (BN_CLICKED << 16)), 0);
  EXPECT_EQ(title, "Select Folder");
  CString shown;
  dialog.GetDlgItemText(IDC_OUTPUT_NAME, shown);
  // The typed path had no extension; the current type supplied gif.
  EXPECT_STREQ(shown, "render.gif");
  char full[400] = {};
  dialog.OutputPath().GetFullPath(full, sizeof full);
  EXPECT_EQ(std::string(full), folder_ + "chosen\\render.gif");
  // In save mode the filter holds the current type alone.
  EXPECT_EQ(dialog.FilterText(), "GIF (*.gif) |*.gif|");
  EXPECT_EQ(host_.settings.GetSize(SETTINGS_BROWSE_POSITION), 260);
  dialog.DestroyWindow();
}

TEST_F(ImageOutputDialogTest, TheBlendBoxFollowsTransparentAndMembersChangeOnlyOnOk) {
  for (const bool confirm : {true, false}) {
    qndtest::ScriptedDialog<GifOptionsDialog> gif(nullptr);
    // Set before the dialog runs: the members fill the boxes when it opens, as the first check in
    // the body shows.
    gif.incremental = 1;
    gif.body = [confirm](qndtest::ScriptedDialog<GifOptionsDialog>& d) {
      EXPECT_EQ(d.IsDlgButtonChecked(IDC_INCREMENTAL), static_cast<UINT>(BST_CHECKED));
      EXPECT_FALSE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
      d.CheckDlgButton(IDC_TRANSPARENT, BST_CHECKED);
      // CheckDlgButton changes the box without notifying the dialog, so the click is sent by hand
      // to let the blend box be enabled.
      d.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_TRANSPARENT | (BN_CLICKED << 16)), 0);
      EXPECT_TRUE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
      d.CheckDlgButton(IDC_BLEND_EDGES, BST_CHECKED);
      // Ends the modal loop; without it DoModal would not return.
      d.SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    };
    EXPECT_EQ(gif.DoModal(), confirm ? IDOK : IDCANCEL);
    // After Cancel the member is still 0 although the box was checked.
    EXPECT_EQ(gif.transparent, confirm ? 1 : 0);
    EXPECT_EQ(gif.blend, confirm ? 1 : 0);
    EXPECT_EQ(gif.incremental, 1);
  }
  qndtest::ScriptedDialog<JpegOptionsDialog> jpeg(nullptr);
  jpeg.quality = 55;
  jpeg.body = [](qndtest::ScriptedDialog<JpegOptionsDialog>& d) {
    d.CheckDlgButton(IDC_PROGRESSIVE, BST_CHECKED);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(jpeg.DoModal(), IDOK);
  EXPECT_EQ(jpeg.progressive, 1);
  // The quality was not touched in the dialog, so 55 must survive the trip through its controls
  // and back on OK.
  EXPECT_EQ(jpeg.quality, 55);
}

}  // namespace
