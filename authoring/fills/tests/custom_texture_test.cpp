// The Custom Texture dialog driven as the user drives it, over the real
// engine and a textures folder of the test's own: the texture's settings
// shown on their displayed ranges with the unused edits hidden, a setting
// out of its range holding OK back, a typed setting stored a second later
// or by OK, a ramp's colour change written at once, Save cutting the name at
// its dot and asking again for a taken or empty name, Delete asking first;
// every texture the dialog lists or edits disposed with it (LeakSanitizer).
// The dialog's two pages against their goldens.
#include "fills/custom_texture_dlg.h"
#include "fills_test_support.h"
#include "textured_fixture.h"

#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "fills/gradient_edit.h"

#include <platform/user.h>
#include <qndul50/colorbutton.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test opens the dialog modally with a body that clicks, types and reads controls from inside
// the modal loop, and checks the results there or after DoModal returns. The fixture supplies an
// emptied folder, a loaded presentation with its texture, and that texture's properties, read once
// into props as the expected values. The wrapper answers the name prompt from a queue and sends
// the apply timer's message itself, so nothing waits a second. Names and box answers are queued
// before DoModal, and a body has to end the dialog, by EndDialog or an accepted OK.
class ScriptedTextureDlg : public fills_test::Scripted<ScriptedTextureDlg, bxCCustomTextureDlg> {
 public:
  using Scripted::Scripted;
  std::deque<std::string> names;  // what the prompter is answered; none left cancels it
  std::vector<UINT> prompts;

  // Stands in for the prompt, so no second modal window opens. The prompt id is recorded even when
  // the answer is a cancel, so prompts holds each asking in order, and a dialog that keeps asking
  // stops once the names run out.
  bool AskTextureName(UINT prompt, CString& name) override {
    prompts.push_back(prompt);
    if (names.empty()) return false;
    name = names.front().c_str();
    names.pop_front();
    return true;
  }

  // The setting edits, labels and switches are children of this page, while the library list,
  // Save, Delete and OK are children of the dialog. GetDlgItem finds direct children only, so the
  // right parent must be passed.
  HWND Settings() { return GetSettingsPage()->m_hWnd; }
  // Sends what a control sends its parent: the id in the low word, the code in the high word, the
  // control's handle in lParam. Being sent and not posted, the handler has finished when this
  // returns. It does not look at whether the control is enabled, so tests check Enabled
  // separately.
  void Command(HWND window, int id, UINT code) {
    ::SendMessageA(window, WM_COMMAND, MAKELONG(id, code), static_cast<LPARAM>(::GetDlgItem(window, id)));
  }
  void Click(int id) { Command(m_hWnd, id, BN_CLICKED); }
  bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
  std::vector<std::string> Library() {
    std::vector<std::string> texts;
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
    for (LRESULT i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      // LB_GETTEXT takes no buffer size, so the entries used in these tests must stay shorter than
      // this.
      char text[128] = {};
      ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }
  // Gives an empty string when nothing is selected, because LB_ERR leaves the zeroed buffer as it
  // is.
  std::string Chosen() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
    const LRESULT at = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    char text[128] = {};
    if (at != LB_ERR) ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Takes the entry as listed, brackets included, such as "<Granite>".
  void Choose(const char* text) {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
    // Starting at -1 searches the whole list; the match is on the full text but ignores case.
    const LRESULT at = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(at, LB_ERR) << text;
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // LB_SETCURSEL does not notify the parent, so without this the dialog would not hear of the
    // new selection.
    Command(m_hWnd, IDC_TEXTURE_LIBRARY, LBN_SELCHANGE);
  }
  // The apply timer's second is over.
  void SecondLater() { SendMessage(WM_TIMER, kTextureApplyTimer, 0); }
};

class CustomTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterPreviewCtrlClass(), nullptr);
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_NE(RegisterGradEditClass(), nullptr);
    // Named after the running test and emptied, so files left by another test or an earlier run
    // cannot turn up in the library or in the file counts.
    folder = fills_test::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fills_test::SetFillsFolder("Textures", folder);
    // A fatal failure inside a helper only leaves the helper; the macro makes SetUp stop as well,
    // before the empty texture is used.
    ASSERT_NO_FATAL_FAILURE(fills_test::LoadTexturedPresentation(TEXTURED_QSD, presentation, texture));
    // The texture has no ramps of its own: the first one gets three stops.
    qxTextureProps ramp{};
    ramp.firstTableState = qxStateValid;
    for (const auto& [color, position] : {std::pair<DWORD, WORD>{RGB(128, 0, 0), 0}, {RGB(255, 200, 0), 12000},
                                          {RGB(255, 255, 224), 32767}}) {
      // Colours and positions are parallel arrays: entry i of one belongs to entry i of the other,
      // with positions rising from 0 to 32767.
      ramp.firstTableColors.Add(color);
      ramp.firstTablePositions.Add(position);
    }
    ASSERT_EQ(qxSetObjectProperties(texture.get(), &ramp), qxOK);
    // Read back after the ramp is stored, so the expected values are those the engine holds,
    // including any rounding, and not those handed to it.
    ASSERT_EQ(Read(texture.get(), props), qxOK);
    // Several tests use parameter 0 without asking whether it exists.
    ASSERT_GT(props.parameterNames.GetSize(), 0);
  }
  // Fixture members are destroyed after TearDown, so without the reset the texture would outlive
  // the presentation it was loaded with.
  void TearDown() override {
    texture.reset();
    qxDisposeObject(presentation);
  }

  // Every field into a record not read before.
  static LONG Read(qxObject* of, qxTextureProps& read) {
    read.all = 1;
    return qxGetObjectProperties(of, &read);
  }
  // The third and fourth values are the ends of the displayed range; the first two are the ends of
  // the internal one. The aggregate relies on that order.
  static bxTextureParameterRange Range(const qxTextureProps& of, int i) {
    return {of.parameterMinimum[i], of.parameterMaximum[i], of.parameterThird[i], of.parameterFourth[i]};
  }
  // A saved custom texture file of the test's texture.
  void SaveFile(const char* name) {
    // The object made by saving is released when this helper returns; only the file in the folder
    // stays behind for the test.
    bxOwnedObject saved;
    CString title;
    ASSERT_EQ(SaveCustomTexture(texture.get(), name, presentation, saved, title), bxTextureSave::kSaved);
  }

  fs::path folder;
  qxObject* presentation = nullptr;
  bxOwnedObject texture;
  qxTextureProps props{};
  // Catches message boxes from the moment the fixture is built. A box without a scripted answer
  // gets its default one, so it cannot block the test, and its text is still kept.
  fills_test::MessageBoxScript boxes;
};

// The expected text goes through DisplayedTextureValue, so this checks which control shows which
// parameter; the formula has its own test with plain numbers.
TEST_F(CustomTextureTest, TheSettingsShowTheTexturesParametersAndHideTheRest) {
  ScriptedTextureDlg dialog(nullptr, presentation);
  ASSERT_TRUE(dialog.HasPages());
  dialog.SetTexture(texture.get());
  // More settings than edits: the first ten are shown.
  const int count = std::min(static_cast<int>(props.parameterNames.GetSize()), kTextureSettingSlots);
  dialog.body = [&](ScriptedTextureDlg& d) {
    const HWND page = d.Settings();
    for (int i = 0; i < kTextureSettingSlots; ++i) {
      const bool shown = i < count;
      EXPECT_EQ(::IsWindowVisible(::GetDlgItem(page, IDC_TEXTURE_FIRST_SETTING + i)) != FALSE, shown) << i;
      EXPECT_EQ(::IsWindowVisible(::GetDlgItem(page, IDC_TEXTURE_FIRST_LABEL + i)) != FALSE, shown) << i;
      if (!shown) continue;
      EXPECT_EQ(fills_test::ItemText(page, IDC_TEXTURE_FIRST_LABEL + i), static_cast<LPCSTR>(props.parameterNames[i]));
      CString expected;
      // The edits show whole numbers, so the comparison is on rounded text and not on the float.
      expected.Format("%.0f", DisplayedTextureValue(props.parameterValues[i], Range(props, i)));
      EXPECT_EQ(fills_test::ItemText(page, IDC_TEXTURE_FIRST_SETTING + i), static_cast<LPCSTR>(expected)) << i;
    }
    // Help for the switches by their ids, for the rest by the texture's number times theirs.
    HWND control = ::GetDlgItem(page, IDC_TEXTURE_TILE);
    EXPECT_EQ(d.GetSettingsPage()->GetHelpContextId(control, 700), (700u << 16) | IDC_TEXTURE_TILE);
    control = ::GetDlgItem(page, IDC_TEXTURE_FIRST_SETTING);
    // The product is cut to a WORD before it joins the high word; a larger one would otherwise
    // spill into the 700.
    EXPECT_EQ(d.GetSettingsPage()->GetHelpContextId(control, 700),
              (700u << 16) | static_cast<WORD>(props.number * IDC_TEXTURE_FIRST_SETTING));
    // Nothing changed yet: no Save; an engine texture cannot be deleted.
    EXPECT_FALSE(d.Enabled(IDC_TEXTURE_SAVE));
    EXPECT_FALSE(d.Enabled(IDC_TEXTURE_DELETE));
    fills_test::SnapshotMatches(d.m_hWnd, "custom_texture_settings.png");
    d.SetActivePage(1);
    fills_test::SnapshotMatches(d.m_hWnd, "custom_texture_colors.png");
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Opening, switching pages and cancelling must not raise a box.
  EXPECT_TRUE(boxes.texts.empty());
}

// The record is built by hand and given straight to the page, so the number of settings does not
// depend on the texture in the test presentation.
TEST_F(CustomTextureTest, AThreeSettingTextureShowsSettingsOneToThree) {
  qxTextureProps three{};
  three.switch1State = three.switch2State = qxStateValid;
  for (const char* name : {"Grain", "Scale", "Turbulence"}) {
    three.parameterNames.Add(name);
    three.parameterKinds.Add(0);
    // Halfway through an internal range of 0 to 1, shown on 0 to 100, reads as 50.
    three.parameterValues.Add(0.5f);
    three.parameterMinimum.Add(0.0f);
    three.parameterMaximum.Add(1.0f);
    three.parameterThird.Add(0.0f);
    three.parameterFourth.Add(100.0f);
  }
  ScriptedTextureDlg dialog(nullptr, presentation);
  dialog.SetTexture(texture.get());
  std::vector<std::string> labels, values;
  std::vector<bool> shown;
  dialog.body = [&](ScriptedTextureDlg& d) {
    d.GetSettingsPage()->Load(&three);
    // Load is followed by UpdateData(FALSE), which moves the page's data into its controls; the
    // texts are read only after that.
    d.GetSettingsPage()->UpdateData(FALSE);
    for (int i = 0; i < kTextureSettingSlots; ++i) {
      shown.push_back(::IsWindowVisible(::GetDlgItem(d.Settings(), IDC_TEXTURE_FIRST_SETTING + i)) &&
                      ::IsWindowVisible(::GetDlgItem(d.Settings(), IDC_TEXTURE_FIRST_LABEL + i)));
      if (!shown.back()) continue;
      labels.push_back(fills_test::ItemText(d.Settings(), IDC_TEXTURE_FIRST_LABEL + i));
      values.push_back(fills_test::ItemText(d.Settings(), IDC_TEXTURE_FIRST_SETTING + i));
    }
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  std::vector<bool> expected(kTextureSettingSlots, false);
  std::fill_n(expected.begin(), 3, true);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(labels, (std::vector<std::string>{"Grain", "Scale", "Turbulence"}));
  EXPECT_EQ(values, (std::vector<std::string>(3, "50")));
}

TEST_F(CustomTextureTest, ASettingOutOfItsRangeHoldsOkBack) {
  const bxTextureParameterRange range = Range(props, 0);
  ScriptedTextureDlg dialog(nullptr, presentation);
  dialog.SetTexture(texture.get());
  bool stayedOpen = false;
  dialog.body = [&](ScriptedTextureDlg& d) {
    CString typed;
    // One whole step past the end: a displayed range of 0 to 100 types 101.
    typed.Format("%.0f", range.displayedMaximum + 1);
    fills_test::TypeInto(d.Settings(), IDC_TEXTURE_FIRST_SETTING, typed);
    d.Click(IDOK);
    // The click is sent, so the refusal and its box are already over here. The flag is checked
    // after DoModal returns.
    stayedOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.Settings(), IDC_TEXTURE_FIRST_SETTING));
    typed.Format("%.0f", range.displayedMaximum);
    fills_test::TypeInto(d.Settings(), IDC_TEXTURE_FIRST_SETTING, typed);
    // The maximum itself is accepted, so the range includes its end.
    d.Click(IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stayedOpen);
  // One box in all: the refused OK raised it and the accepted one raised none.
  ASSERT_EQ(boxes.texts.size(), 1u);
  CString expected;
  expected.Format("The parameter '%s' must be in the range %.0f to %.0f.  Please try again.",
                  static_cast<LPCSTR>(props.parameterNames[0]), range.displayedMinimum, range.displayedMaximum);
  EXPECT_EQ(boxes.texts[0], static_cast<LPCSTR>(expected));
  // The type also carries the button bits; the mask leaves the icon alone.
  EXPECT_EQ(boxes.types[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  qxTextureProps stored{};
  ASSERT_EQ(Read(dialog.GetTexture(), stored), qxOK);
  // The edit held the displayed maximum, but the texture must hold the internal one: 100 typed on
  // a 0 to 100 display of 0 to 1 is stored as 1.
  EXPECT_FLOAT_EQ(stored.parameterValues[0], static_cast<float>(range.internalMaximum));
}

TEST_F(CustomTextureTest, ATypedSettingIsStoredASecondLaterOrByOk) {
  const bxTextureParameterRange range = Range(props, 0);
  CString minimum;
  minimum.Format("%.0f", range.displayedMinimum);
  ScriptedTextureDlg dialog(nullptr, presentation);
  dialog.SetTexture(texture.get());
  float beforeTimer = -1, afterTimer = -1;
  dialog.body = [&](ScriptedTextureDlg& d) {
    fills_test::TypeInto(d.Settings(), IDC_TEXTURE_FIRST_SETTING, minimum);
    EXPECT_TRUE(d.IsPending());
    EXPECT_TRUE(d.Enabled(IDC_TEXTURE_SAVE));
    qxTextureProps before{}, after{};
    Read(d.GetTexture(), before);
    // Read while the edit is still pending, so this must be the old value; the text reaches the
    // texture only when the timer message comes.
    beforeTimer = before.parameterValues[0];
    d.SecondLater();
    Read(d.GetTexture(), after);
    afterTimer = after.parameterValues[0];
    EXPECT_FALSE(d.IsPending());
    // Cancelling does not disturb the check, since both values were copied out beforehand.
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_FLOAT_EQ(beforeTimer, props.parameterValues[0]);
  EXPECT_FLOAT_EQ(afterTimer, static_cast<float>(range.internalMinimum));

  // OK within the second stores the typed value as well.
  ScriptedTextureDlg quick(nullptr, presentation);
  quick.SetTexture(texture.get());
  quick.body = [&](ScriptedTextureDlg& d) {
    fills_test::TypeInto(d.Settings(), IDC_TEXTURE_FIRST_SETTING, minimum);
    // No timer message is sent first, so OK itself has to store the pending edit.
    d.Click(IDOK);
  };
  ASSERT_EQ(quick.DoModal(), IDOK);
  qxTextureProps stored{};
  ASSERT_EQ(Read(quick.GetTexture(), stored), qxOK);
  EXPECT_FLOAT_EQ(stored.parameterValues[0], static_cast<float>(range.internalMinimum));
  // The settings left alone keep their exact values, which the edits round.
  // The engine keeps them to 1/65536.
  for (int i = 1; i < static_cast<int>(props.parameterValues.GetSize()); ++i)
    EXPECT_NEAR(stored.parameterValues[i], props.parameterValues[i], 1.0 / 65536) << i;
}

// Unlike a typed setting, a colour has no waiting time: the texture is read right after the
// notification, with no timer message in between.
TEST_F(CustomTextureTest, AColourGivenToARampStopIsWrittenAtOnce) {
  ScriptedTextureDlg dialog(nullptr, presentation);
  dialog.SetTexture(texture.get());
  dialog.body = [&](ScriptedTextureDlg& d) {
    d.SetActivePage(1);
    bxCTextureColorsPage* page = d.GetColorsPage();
    bxCGradEdit* strip = page->GetStrip(0);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->IsWindowEnabled());
    // The texture has no second ramp: its strip, button and edit are off, and it is not written back.
    ASSERT_EQ(props.secondTableColors.GetSize(), 0);
    for (int id : {IDC_TEXTURE_FIRST_STRIP + 1, IDC_TEXTURE_FIRST_COLOR + 1, IDC_TEXTURE_FIRST_POSITION + 1})
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id))) << id;
    // The colour button acts on the selected stop, so the start thumb is selected before the
    // colour changes; that is why entry 0 is checked below.
    strip->SelectThumb(strip->GetStartThumb(), TRUE, TRUE);
    // FromHandlePermanent gives null unless a C++ object is already attached to the window, so a
    // page that had not subclassed its button would fail at the assertion.
    auto* button = dynamic_cast<bxCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page->m_hWnd, IDC_TEXTURE_FIRST_COLOR)));
    ASSERT_NE(button, nullptr);
    button->SetColor(RGB(0, 128, 255), FALSE);
    // The button's change notification is sent by hand, to the page and not the dialog, since the
    // page is the button's parent.
    d.Command(page->m_hWnd, IDC_TEXTURE_FIRST_COLOR, BX_CBN_COLORCHANGED);
    qxTextureProps read{};
    ASSERT_EQ(Read(d.GetTexture(), read), qxOK);
    // Checked first because the loops and indexing below need arrays of equal length.
    ASSERT_EQ(read.firstTableColors.GetSize(), props.firstTableColors.GetSize());
    // Only the colour bits are compared; whatever else the engine keeps in the DWORD is left out.
    EXPECT_EQ(read.firstTableColors[0] & kColorBits, static_cast<DWORD>(RGB(0, 128, 255)));
    for (INT_PTR i = 0; i < read.firstTablePositions.GetSize(); ++i)
      EXPECT_EQ(read.firstTablePositions[i], props.firstTablePositions[i]) << i;
    EXPECT_EQ(read.secondTableColors.GetSize(), 0);
    EXPECT_FALSE(d.IsPending());
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

TEST_F(CustomTextureTest, SaveCutsTheNameAtItsDotAndAsksAgainForATakenOrEmptyName) {
  SaveFile("Granite");
  ScriptedTextureDlg dialog(nullptr, presentation);
  dialog.SetTexture(texture.get());
  // Nothing left of "..\x" once cut; "granite" names a file already.
  dialog.names = {"..\\x", "granite", "Marble.old"};
  std::vector<std::string> listed;
  std::string chosen;
  dialog.body = [&](ScriptedTextureDlg& d) {
    // Save is off until something changes, and this click is the change.
    d.Command(d.Settings(), IDC_TEXTURE_SYMMETRIC, BN_CLICKED);
    ASSERT_TRUE(d.Enabled(IDC_TEXTURE_SAVE));
    d.Click(IDC_TEXTURE_SAVE);
    listed = d.Library();
    chosen = d.Chosen();
    // Once saved there is nothing new to store, and the chosen entry is now a library file, which
    // can be deleted.
    EXPECT_FALSE(d.Enabled(IDC_TEXTURE_SAVE));
    EXPECT_TRUE(d.Enabled(IDC_TEXTURE_DELETE));
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  // The first asking and the one after the empty name use the same prompt; the one after
  // "granite", which matches Granite regardless of case, uses another. "Marble.old" is then cut to
  // "Marble" and accepted.
  EXPECT_EQ(dialog.prompts, (std::vector<UINT>{49430, 49430, 49432}));
  EXPECT_EQ(listed, (std::vector<std::string>{"<Granite>", "<Marble>"}));
  EXPECT_EQ(chosen, "<Marble>");
  EXPECT_TRUE(dialog.HasLibraryChanged());
  EXPECT_TRUE(fs::exists(folder / "Marble.QTR"));
  // Granite and Marble only: the refused names left no file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CustomTextureTest, DeleteAsksFirstAndRemovesTheFileWithItsEntry) {
  SaveFile("Granite");
  // No texture is set, so Delete stays off until a library entry is chosen.
  ScriptedTextureDlg dialog(nullptr, presentation);
  // One answer for each click on Delete: the first keeps the file, the second removes it.
  boxes.answers = {IDNO, IDYES};
  std::vector<std::string> kept, left;
  dialog.body = [&](ScriptedTextureDlg& d) {
    EXPECT_FALSE(d.Enabled(IDC_TEXTURE_DELETE));
    d.Choose("<Granite>");
    EXPECT_TRUE(d.Enabled(IDC_TEXTURE_DELETE));
    // Not while an edit waits to be stored.
    const std::string shown = fills_test::ItemText(d.Settings(), IDC_TEXTURE_FIRST_SETTING);
    // The same text is typed back, so the value does not change, yet the typing alone counts as a
    // pending edit.
    fills_test::TypeInto(d.Settings(), IDC_TEXTURE_FIRST_SETTING, shown.c_str());
    EXPECT_FALSE(d.Enabled(IDC_TEXTURE_DELETE));
    d.SecondLater();
    EXPECT_TRUE(d.Enabled(IDC_TEXTURE_DELETE));
    d.Click(IDC_TEXTURE_DELETE);
    kept = d.Library();
    d.Click(IDC_TEXTURE_DELETE);
    left = d.Library();
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  // The question names the texture without the brackets that the list puts round it.
  EXPECT_EQ(boxes.texts, (std::vector<std::string>(2, "Delete texture 'Granite'.  Are you sure?")));
  EXPECT_EQ(kept, (std::vector<std::string>{"<Granite>"}));
  EXPECT_TRUE(left.empty());
  EXPECT_FALSE(fs::exists(folder / "Granite.QTR"));
  EXPECT_TRUE(dialog.HasLibraryChanged());
}

}  // namespace
