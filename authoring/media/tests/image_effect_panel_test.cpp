// The effect panels made from their templates: fields to controls and back
// (numbers, the lighting direction, gamma), the texture list from "texmap.dat", Load Custom, and the change
// notice the dialog previews on.
#include "media/image_effect_panel.h"

#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "controls/formatted_edit.h"
#include "media_fixture.h"

namespace {

namespace fs = std::filesystem;

// The parent of the panel: counts the change notices.
class PanelHost : public CWnd {
 public:
  PanelHost() {
    CreateEx(0, qndtest::FrameworkWindowClass("QuendarEffectPanelHost"), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 320,
             240, 0, 0);
  }
  // Destroyed here, while the object is still a PanelHost, so messages sent during destruction
  // still reach its own WindowProc.
  ~PanelHost() override { DestroyWindow(); }
  int changes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only counted, then passed on to the base class like any other message.
    if (message == WM_QND_EFFECTCHANGED) ++changes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class EffectPanel : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    RegisterFormattedEditClass();
    params = DefaultImageEffectParams();
    // QND_TEST_TMP has to be set, because a path cannot be made from the null that getenv gives
    // otherwise.
    folder = fs::path(std::getenv("QND_TEST_TMP")) / "textures";
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The child goes before its parent: destroying the host first would take the panel's window
    // away while the panel object still exists.
    panel.reset();
    host.reset();
    MediaTest::TearDown();
  }
  // Creating the panel shows the current fields, so a test sets params and writes its texture
  // files before calling this.
  bxCImageEffectPanel& Make(UINT templateId) {
    host = std::make_unique<PanelHost>();
    panel = std::make_unique<bxCImageEffectPanel>();
    // Has to precede Create, which already needs the fields. The panel works on the fixture's own
    // params and customFile through these pointers, so tests see its results there directly. The
    // folder gets a trailing slash because file names are appended to it.
    panel->Attach(&params, &customFile, folder.string() + "/");
    EXPECT_TRUE(panel->Create(templateId, host.get()));
    qndtest::PumpMessages();
    // Filling the controls can raise change notices too. Counting starts afresh here, so that a
    // test sees only those it causes.
    host->changes = 0;
    return *panel;
  }
  std::string Text(UINT id) {
    CString text;
    panel->GetDlgItemText(static_cast<int>(id), text);
    return static_cast<LPCSTR>(text);
  }
  void Type(UINT id, const char* text) { panel->SetDlgItemText(static_cast<int>(id), text); }
  LRESULT Patterns(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return panel->SendDlgItemMessage(IDC_EFFECT_PATTERNS, message, wParam, lParam);
  }
  std::string Entry(int index) {
    char text[80] = {};
    Patterns(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }

  // Members are destroyed in reverse order, so these fields, which the panel points to, are
  // declared before it and outlive it.
  ImageEffectParams params;
  std::string customFile;
  fs::path folder;
  std::unique_ptr<PanelHost> host;
  std::unique_ptr<bxCImageEffectPanel> panel;
};

TEST_F(EffectPanel, EmbossDepthAndDirectionGoBothWays) {
  params[kEmbossDepth] = 4;
  // Directions do not follow the order of the button ids: 5 belongs to button 28521 but 7 to
  // 28517. A test in each direction of transfer catches a mapping that is wrong one way only.
  params[kEmbossDirection] = 5;  // down
  Make(846);
  EXPECT_EQ(Text(28501), "4");
  EXPECT_EQ(panel->IsDlgButtonChecked(28521), 1u);
  Type(28501, "2");
  panel->CheckRadioButton(28512, 28523, 28517);  // right
  ASSERT_TRUE(panel->UpdateData(TRUE));
  EXPECT_EQ(params[kEmbossDepth], 2);
  EXPECT_EQ(params[kEmbossDirection], 7);
}

TEST_F(EffectPanel, GammaIsOneFloatingValue) {
  params.SetGamma(0.15);
  Make(849);
  EXPECT_EQ(Text(28520), "0.15");
  Type(28520, "2.5");
  Type(28516, "40");
  ASSERT_TRUE(panel->UpdateData(TRUE));
  EXPECT_DOUBLE_EQ(params.Gamma(), 2.5);
  EXPECT_EQ(params[kBrightness], 40);
}

TEST_F(EffectPanel, EveryChangeOfAControlTellsTheDialog) {
  Make(850);
  Type(28522, "16");  // a programmatic change as a typed one
  qndtest::PumpMessages();
  EXPECT_GE(host->changes, 1);
}

TEST_F(EffectPanel, TheTextureListHoldsTheBuiltInPatternsThenTheListedOnes) {
  std::ofstream(folder / "a.bmp") << "x";
  std::ofstream(folder / "wood.bmp") << "x";
  // Of the four lines only the two named Wood make entries: Blank has no path, and the file of
  // Gone does not exist. With the three built-in patterns that gives 5. A leading "*" stands for
  // the folder of the list.
  std::ofstream(folder / "texmap.dat") << "[List]\r\nWood=" << (folder / "a.bmp").string()
                                       << "\r\nBlank=\r\nGone=*\\missing.bmp\r\nWood=*\\wood.bmp\r\n";
  Make(862);
  ASSERT_EQ(Patterns(LB_GETCOUNT), 5);
  EXPECT_EQ(Entry(0), "Venetian Blinds");
  EXPECT_EQ(Entry(2), "Checker Board");
  EXPECT_EQ(Entry(3), "Wood");
  EXPECT_EQ(Entry(4), "Wood");
  EXPECT_EQ(params[kTexturePatternCount], 3);
  EXPECT_EQ(Patterns(LB_GETCURSEL), 0) << "field 41's entry";

  for (int entry : {3, 4}) {
    SCOPED_TRACE(entry);
    // Emptied so that each pass has to set the file again. Both entries named Wood lead to
    // wood.bmp, since the path is looked up by name and the later line wins.
    customFile.clear();
    Patterns(LB_SETCURSEL, static_cast<WPARAM>(entry));
    ASSERT_TRUE(panel->UpdateData(TRUE));
    EXPECT_EQ(params[kTexturePatternIndex], entry);
    EXPECT_EQ(params[kTexturePattern], 0);
    EXPECT_EQ(fs::path(customFile), folder / "wood.bmp") << "the later path";
  }
  Patterns(LB_SETCURSEL, 2);
  ASSERT_TRUE(panel->UpdateData(TRUE));
  // Patterns are numbered from 1 and list entries from 0, so entry 2 is pattern 3. Pattern 0 means
  // a custom file.
  EXPECT_EQ(params[kTexturePattern], 3);
}

TEST_F(EffectPanel, LoadCustomClearsTheSelectionAndKeepsTheFile) {
  Make(862);
  dialogs->answer = IDOK;
  dialogs->chosen.path = (folder / "mine.bmp").string().c_str();
  panel->SendMessage(WM_COMMAND, MAKELONG(IDC_EFFECT_LOAD_CUSTOM, BN_CLICKED),
                     static_cast<LPARAM>(panel->GetDlgItem(IDC_EFFECT_LOAD_CUSTOM)->GetSafeHwnd()));
  qndtest::PumpMessages();
  ASSERT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(dialogs->asked[0].kindFilter, 0x0801);
  EXPECT_STREQ(dialogs->asked[0].title, "Open Texture Map");
  EXPECT_EQ(Patterns(LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(params[kTexturePatternIndex], -1);
  EXPECT_EQ(fs::path(customFile), folder / "mine.bmp");
  EXPECT_EQ(host->changes, 1);
  // With nothing selected, reading the controls back must not fall back to a built-in pattern or
  // lose the chosen file.
  ASSERT_TRUE(panel->UpdateData(TRUE));
  EXPECT_EQ(params[kTexturePatternIndex], -1);
  EXPECT_EQ(params[kTexturePattern], 0);
  EXPECT_EQ(fs::path(customFile), folder / "mine.bmp");

  // Cancelled: nothing changes but the notice still goes.
  dialogs->answer = IDCANCEL;
  panel->SendMessage(WM_COMMAND, MAKELONG(IDC_EFFECT_LOAD_CUSTOM, BN_CLICKED),
                     static_cast<LPARAM>(panel->GetDlgItem(IDC_EFFECT_LOAD_CUSTOM)->GetSafeHwnd()));
  qndtest::PumpMessages();
  // The count runs on from the first click, so 2 means one more notice.
  EXPECT_EQ(host->changes, 2);
  EXPECT_EQ(fs::path(customFile), folder / "mine.bmp");
}

}  // namespace
