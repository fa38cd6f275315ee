// The gradient strip and the Custom Gradient dialog driven as the user
// drives them: end stops that never leave the ends, the strip's gradient
// object rebuilt from its stops, positions shown and typed, library values
// loaded, saved and replaced, and a kind-0 gradient's second colour as the
// engine itself keeps it; the dialog's look against a reviewed golden.
#include "fills/custom_gradient_dlg.h"
#include "fills/gradient_edit.h"
#include "fills_test_support.h"

#include "controls/formatted_edit.h"

#include <platform/user.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

LPCSTR StripHostClass() { return qndtest::FrameworkWindowClass("QuendarGradientStripHost"); }

// A visible popup that parents the strip, so the tests work on a real child window and not a bare
// object.
class StripHost : public CWnd {
 public:
  StripHost() {
    CreateEx(0, StripHostClass(), "Strip", WS_POPUP | WS_VISIBLE, 50, 50, 320, 80, 0, 0);
    strip.Create(WS_VISIBLE | BX_MSS_EDITABLE, RECT{10, 10, 300, 60}, this, 2084);
  }
  // The destructor body runs before the members are destroyed, so the strip's window goes down
  // with its parent while the strip object still exists.
  ~StripHost() override { DestroyWindow(); }
  bxCGradEdit strip;
};

// Registers the window classes the strip and the position field are created from. The dialog tests
// derive from this fixture and rely on the same SetUp, since a window of an unregistered class
// cannot be created.
class GradientStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterGradEditClass(), nullptr);
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  }
};

TEST_F(GradientStripTest, TheEndStopsStayAtTheEnds) {
  StripHost host;
  bxCGradEdit& strip = host.strip;
  ASSERT_EQ(strip.GetThumbCount(), 2);
  bxCSliderThumb* start = strip.GetStartThumb();
  bxCSliderThumb* end = strip.GetEndThumb();
  // The asked values 500 and 100 are ordinary positions inside the range, so the refusals come
  // from the thumbs being the ends and not from the numbers.
  EXPECT_FALSE(strip.MoveThumb(start, 500, TRUE, TRUE));
  EXPECT_FALSE(strip.RemoveThumb(end, TRUE, TRUE));
  EXPECT_FALSE(strip.OnQueryDragRemove(start));
  EXPECT_FALSE(strip.OnQueryMove(end, 100));
  bxCSliderThumb* middle = strip.AddThumb(9000, TRUE, TRUE);
  ASSERT_NE(middle, nullptr);
  EXPECT_TRUE(strip.MoveThumb(middle, 40000, TRUE, TRUE));  // held to the range
  EXPECT_EQ(middle->m_nValue, kGradientStripEnd);
  // The middle stop now has the same value as the end stop and is also the selected one.
  // RemoveAllThumbs must still leave two stops at the two ends, and the selection must fall back
  // to the start thumb, which is the same object as before the call.
  strip.SelectThumb(middle, FALSE, FALSE);
  strip.RemoveAllThumbs(TRUE, TRUE);
  ASSERT_EQ(strip.GetThumbCount(), 2);
  EXPECT_EQ(strip.GetThumb(0)->m_nValue, 0);
  EXPECT_EQ(strip.GetThumb(1)->m_nValue, kGradientStripEnd);
  EXPECT_EQ(strip.GetCurrentThumb(), start);
}

TEST_F(GradientStripTest, TheGradientObjectIsRebuiltFromTheStops) {
  StripHost host;
  bxCGradEdit& strip = host.strip;
  ASSERT_NE(strip.GetGradientObject(), nullptr);
  strip.SetThumbColor(strip.GetStartThumb(), 0x0000FF, FALSE);
  // The last argument of AddThumb and SetThumbColor is FALSE here, and the edits still have to
  // mark the strip as changed. The gradient object is rebuilt by UpdateGradientObject, which also
  // clears the mark.
  strip.SetThumbColor(strip.AddThumb(16384, TRUE, FALSE), 0x00FF00, FALSE);
  EXPECT_TRUE(strip.IsChanged());
  ASSERT_TRUE(strip.UpdateGradientObject());
  EXPECT_FALSE(strip.IsChanged());
  qxGradientProps read{};
  read.all = 1;
  ASSERT_EQ(qxGetObjectProperties(strip.GetGradientObject(), &read), qxOK);
  EXPECT_EQ(+read.multiColor, 1);
  EXPECT_EQ(+read.kind, 1);  // horizontal
  ASSERT_EQ(read.stopColors.GetSize(), 3);
  // The colours are compared in their low 24 bits, so whatever the engine keeps in the top byte
  // does not matter. The third stop is the untouched end, still white.
  EXPECT_EQ(read.stopColors[0] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(read.stopColors[1] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(read.stopPositions[1], 16384);
  EXPECT_EQ(read.stopColors[2] & 0xFFFFFF, 0xFFFFFFu);
}

// Runs `body` once the dialog is up; the body ends it. Names asked for come
// from `names` ("" cancels).
class ScriptedGradientDlg : public fills_test::Scripted<ScriptedGradientDlg, bxCCustomGradientDlg> {
 public:
  using Scripted::Scripted;
  // Answers for successive prompts, used from the front. What is left over after a test shows how
  // many prompts there were.
  std::deque<std::string> names;
  // The text each prompt started with, in order, recorded whether the prompt was then answered or
  // cancelled.
  std::vector<std::string> asked;

  std::string PositionText() { return fills_test::ItemText(m_hWnd, IDC_GRADIENT_POSITION); }
  bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
  // Selects an entry as a click would. LB_SETCURSEL sends no notification of its own, so
  // LBN_SELCHANGE is sent to the dialog by hand, without which it would not load the entry. A
  // missing name fails the test but returns from this method alone; the body goes on.
  void ChooseLibrary(const char* name) {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_GRADIENT_LIBRARY);
    const LRESULT index = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_NE(index, LB_ERR) << name;
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(m_hWnd, WM_COMMAND, MAKELONG(IDC_GRADIENT_LIBRARY, LBN_SELCHANGE), static_cast<LPARAM>(list));
  }
  // The message is sent, not posted, so the button's whole handling, prompts and message boxes
  // included, is over when this returns.
  void Click(int id) { ::SendMessageA(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0); }
  std::vector<bxGradientStop> Stops() { return GetStrip()->GetStops(); }

  // Stands in for the name prompt. An empty string at the front is used up and cancels this one
  // prompt; an empty queue cancels too, so an unexpected prompt cannot hang the test.
  bool AskGradientName(CString& name) override {
    asked.push_back(static_cast<LPCSTR>(name));
    if (names.empty() || names.front().empty()) {
      if (!names.empty()) names.pop_front();
      return false;
    }
    name = names.front().c_str();
    names.pop_front();
    return true;
  }
};

class CustomGradientTest : public GradientStripTest {
 protected:
  fills_test::IniLibrary library;
  fills_test::MessageBoxScript boxes;
};

TEST_F(CustomGradientTest, AKindZeroGradientShowsTheSecondColourTheEngineKeeps) {
  // The expected colour is not written down here but taken from the engine for each intensity,
  // from 0 up to 64535, so the dialog's own calculation is held to the engine's result.
  for (LONG shading : {0L, 16000L, 32767L, 49151L, 64535L}) {
    SCOPED_TRACE(shading);
    // The engine's own second stop: a kind-0 gradient switched to stops
    // keeps the two it derived.
    bxOwnedObject gradient = MakeOwnedObject(qxTypeDataPair);
    qxGradientProps set{};
    set.multiColorState = set.baseColorState = set.intensityState = 1;
    set.multiColor = 0;
    set.baseColor = 0x3080C0;
    set.intensity = shading;
    ASSERT_EQ(qxSetObjectProperties(gradient.get(), &set), qxOK);
    qxGradientProps toStops{};
    // Just the multiColor state is marked, so this call asks for the switch alone and leaves the
    // base colour and intensity of the first call in place.
    toStops.multiColorState = 1;
    toStops.multiColor = 1;
    ASSERT_EQ(qxSetObjectProperties(gradient.get(), &toStops), qxOK);
    qxGradientProps engine{};
    engine.all = 1;
    ASSERT_EQ(qxGetObjectProperties(gradient.get(), &engine), qxOK);
    ASSERT_EQ(engine.stopColors.GetSize(), 2);

    ScriptedGradientDlg dialog(nullptr, &library.store);
    // The dialog gets the same base colour and intensity but no stops, so it has to work out the
    // second colour itself.
    dialog.m_gradient.multiColorState = dialog.m_gradient.baseColorState = dialog.m_gradient.intensityState = 1;
    dialog.m_gradient.baseColor = 0x3080C0;
    dialog.m_gradient.intensity = shading;
    std::vector<bxGradientStop> shown;
    dialog.body = [&](ScriptedGradientDlg& d) {
      // The stops are copied out while the dialog's window exists; the checks follow once DoModal
      // has returned.
      shown = d.Stops();
      d.EndDialog(IDCANCEL);
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].color, 0x3080C0u);
    EXPECT_EQ(shown[1].color, engine.stopColors[1] & 0xFFFFFF);
  }
}

TEST_F(CustomGradientTest, PositionsShownAndTypedAndOKStoresTheStops) {
  ScriptedGradientDlg dialog(nullptr, &library.store);
  std::string atHalf, typedHalf, endShown;
  bool endEditable = true;
  LONG afterTyping = 0, afterNinetyNine = 0;
  dialog.body = [&](ScriptedGradientDlg& d) {
    bxCGradEdit* strip = d.GetStrip();
    bxCSliderThumb* thumb = strip->AddThumb(16384, TRUE, TRUE);
    strip->SelectThumb(thumb, TRUE, TRUE);
    atHalf = d.PositionText();
    // The far end shows as 99, not 100, so a typed 50 means 50/99 of the way and lands at 16548, a
    // little past the 16384 that was also shown as 50. Showing a position and typing it back can
    // therefore move a stop.
    fills_test::TypeInto(d.m_hWnd, IDC_GRADIENT_POSITION, "50");
    afterTyping = thumb->m_nValue;
    fills_test::TypeInto(d.m_hWnd, IDC_GRADIENT_POSITION, "99");
    afterNinetyNine = thumb->m_nValue;
    // A middle stop typed to 99 sits on the end's value but remains a middle stop, so it can be
    // brought back. The 16548 set here is what OK stores.
    fills_test::TypeInto(d.m_hWnd, IDC_GRADIENT_POSITION, "50");
    typedHalf = d.PositionText();
    strip->SelectThumb(strip->GetEndThumb(), TRUE, TRUE);
    endShown = d.PositionText();
    endEditable = d.Enabled(IDC_GRADIENT_POSITION);
    // OK goes through the dialog's own command handling, which stores the stops in m_gradient.
    // Calling EndDialog(IDOK) directly would close the dialog without that step.
    d.PostMessage(WM_COMMAND, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(atHalf, "50");
  EXPECT_EQ(afterTyping, 16548);
  EXPECT_EQ(afterNinetyNine, kGradientStripEnd);
  EXPECT_EQ(typedHalf, "50");
  EXPECT_EQ(endShown, "99");
  EXPECT_FALSE(endEditable);
  EXPECT_EQ(+dialog.m_gradient.multiColor, 1);
  ASSERT_EQ(dialog.m_gradient.stopPositions.GetSize(), 3);
  EXPECT_EQ(dialog.m_gradient.stopPositions[1], 16548);
  EXPECT_EQ(dialog.m_gradient.stopColors[1] & 0xFFFFFF, 0u);  // the button's colour when it was added
}

TEST_F(CustomGradientTest, LibraryValuesLoadAsFarAsTheyRead) {
  // A value holds the number of middle stops, the start colour, the end colour, then a position
  // and colour for each middle stop. Here 2 stops lie between 0 and 16777215: 8192 with 255 and
  // 24576 with 65280.
  library.Put("Rainbow", "2,0,16777215,8192,255,24576,65280");
  // Announces one middle stop but ends before its position and colour, so the two end colours load
  // and the missing stop is dropped.
  library.Put("Short", "1,255,16776960");
  ScriptedGradientDlg dialog(nullptr, &library.store);
  std::vector<bxGradientStop> rainbow, shortened;
  bool saveWhileChosen = true, deleteWhileChosen = false, saveAfterChange = false;
  dialog.body = [&](ScriptedGradientDlg& d) {
    d.ChooseLibrary("Rainbow");
    rainbow = d.Stops();
    saveWhileChosen = d.Enabled(IDC_GRADIENT_SAVE);
    deleteWhileChosen = d.Enabled(IDC_GRADIENT_DELETE);
    d.ChooseLibrary("Short");
    shortened = d.Stops();
    // Save is disabled while the strip equals the chosen entry; any edit, such as this stop, has
    // to enable it again.
    d.GetStrip()->AddThumb(100, TRUE, TRUE);
    saveAfterChange = d.Enabled(IDC_GRADIENT_SAVE);
    d.ChooseLibrary("Rainbow");
    fills_test::SnapshotMatches(d.m_hWnd, "custom_gradient_rainbow.png");
    d.EndDialog(IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(rainbow, (std::vector<bxGradientStop>{{0, 0}, {8192, 255}, {24576, 65280}, {kGradientStripEnd, 16777215}}));
  EXPECT_FALSE(saveWhileChosen);
  EXPECT_TRUE(deleteWhileChosen);
  EXPECT_EQ(shortened, (std::vector<bxGradientStop>{{0, 255}, {kGradientStripEnd, 16776960}}));
  EXPECT_TRUE(saveAfterChange);
  // Cancel leaves the opener's record alone.
  EXPECT_EQ(dialog.m_gradient.stopColors.GetSize(), 0);
}

TEST_F(CustomGradientTest, SaveWritesTheValueTextAndAsksBeforeReplacing) {
  library.Put("Dusk", "0,1,2");
  ScriptedGradientDlg dialog(nullptr, &library.store);
  // The first Save uses "  Plain  ", which is stored trimmed. The second uses "dusk", is answered
  // No, asks again and gets "dusk" with Yes. "Other" must remain, which proves there was no fourth
  // prompt.
  dialog.names = {"  Plain  ", "dusk", "dusk", "Other"};
  boxes.answers = {IDNO, IDYES};
  dialog.body = [&](ScriptedGradientDlg& d) {
    d.Click(IDC_GRADIENT_SAVE);  // only the ends
    d.ChooseLibrary("Plain");
    d.GetStrip()->SetThumbColor(d.GetStrip()->AddThumb(8192, TRUE, TRUE), 255, TRUE);
    d.Click(IDC_GRADIENT_SAVE);  // "dusk": No, then "dusk" again: Yes
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(library.Get("Plain"), "0,0,16777215");
  // The lower-case "dusk" counted as the existing "Dusk" and replaced its old "0,1,2". The new
  // value reads as one middle stop, black to white, with 255 at 8192.
  EXPECT_EQ(library.Get("Dusk"), "1,0,16777215,8192,255");
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0],
            "A gradient with the same name already exists in the library. Do you want to replace it with this one?");
  // Each Save's prompter starts empty, and shows the taken name again.
  EXPECT_EQ(dialog.asked, (std::vector<std::string>{"", "", "dusk"}));
  EXPECT_EQ(dialog.names, (std::deque<std::string>{"Other"}));
}

}  // namespace
