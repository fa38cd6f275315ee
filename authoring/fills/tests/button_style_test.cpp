// The Button Style dialog driven as the user drives it, on a slide of the
// real engine: a shape and a preset chosen, the edge's track bars stepped,
// the selected buttons restyled in one undo step while other items stay as
// they were, and with no button selected the presentation's default style,
// which the next new button takes.
#include "fills/button_style_dlg.h"
#include "fills_test_support.h"

#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"

#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ScriptedButtonStyle : public fills_test::Scripted<ScriptedButtonStyle, bxCButtonStyleDlg> {
 public:
  using Scripted::Scripted;

  void Command(UINT id) { SendMessage(WM_COMMAND, id, 0); }
  // The track bar at `position` as the user drags it there, then a scroll code.
  void Scroll(int bar, int code, int position = 0) {
    const HWND track = ::GetDlgItem(m_hWnd, bar);
    if (code == 4 || code == 5) ::SendMessageA(track, TBM_SETPOS, TRUE, position);
    SendMessage(WM_HSCROLL, MAKELONG(code, 0), static_cast<LPARAM>(track));
  }
  LONG TrackPosition(int bar) { return static_cast<LONG>(::SendDlgItemMessageA(m_hWnd, bar, TBM_GETPOS, 0, 0)); }

};

bxButtonLook LookOf(qxObject* button, BOOL defaults = FALSE) {
  qxButtonProps props = ButtonReadRequest(defaults);
  EXPECT_EQ(qxGetObjectProperties(button, &props), qxOK);
  return ButtonLookOf(props);
}

LONG ItemCount(qxObject* page) {
  bxCIterator walk;
  walk.kind = qxWalkTopItems;
  LONG count = 0;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) ++count;
  return count;
}

class ButtonStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterPreviewCtrlClass(), nullptr);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &button), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeObjectList, &selection, nullptr), qxOK);
  }
  void TearDown() override {
    qxDisposeObject(selection);
    qxDisposeObject(presentation);
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxObject* button = nullptr;
  qxObject* rectangle = nullptr;
  qxObject* selection = nullptr;
};

TEST_F(ButtonStyleTest, TheSelectedButtonsAreRestyledInOneUndoStep) {
  ASSERT_EQ(qxInsertObject(selection, rectangle, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  const LONG items = ItemCount(slide);
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  EXPECT_EQ(ItemCount(slide), items + 1);  // the preview button
  LONG afterHome = 0, afterSamePreset = 0;
  dialog.body = [&](ScriptedButtonStyle& d) {
    d.Command(102);
    d.Command(111);
    EXPECT_EQ(d.GetLook(), (bxButtonLook{2, 0, -1, 8}));
    d.Scroll(IDC_BUTTON_INSIDE, 4, 3);
    d.Scroll(IDC_BUTTON_INSIDE, 6);
    afterHome = d.TrackPosition(IDC_BUTTON_INSIDE);
    d.Command(111);  // the current preset again changes nothing
    afterSamePreset = d.GetLook().inside;
    d.Scroll(IDC_BUTTON_DEPTH, 7);
    EXPECT_EQ(LookOf(d.GetPreviewButton()), d.GetLook());
    d.PostMessage(WM_COMMAND, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(afterHome, -2);
  EXPECT_EQ(afterSamePreset, -2);
  EXPECT_EQ(dialog.GetRestyledCount(), 1);
  EXPECT_EQ(LookOf(button), (bxButtonLook{2, -2, 4, 8}));
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(kind, 64);
  // The default style stays, and the preview button goes with the dialog.
  qxObject* fresh = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &fresh), qxOK);
  EXPECT_NE(LookOf(fresh), LookOf(button));
}

TEST_F(ButtonStyleTest, WithNoButtonSelectedTheDefaultStyleChanges) {
  ASSERT_EQ(qxInsertObject(selection, rectangle, nullptr), qxOK);
  const LONG items = ItemCount(slide);
  {
    ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
    dialog.body = [&](ScriptedButtonStyle& d) {
      d.Command(101);
      d.Command(114);
      d.PostMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetRestyledCount(), 0);
  }
  EXPECT_EQ(ItemCount(slide), items);
  qxObject* fresh = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &fresh), qxOK);
  EXPECT_EQ(LookOf(fresh), (bxButtonLook{1, 0, -4, 4}));
  EXPECT_EQ(LookOf(fresh, TRUE), (bxButtonLook{1, 0, -4, 4}));
}

TEST_F(ButtonStyleTest, CancelChangesNothing) {
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  const bxButtonLook before = LookOf(button);
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  dialog.body = [&](ScriptedButtonStyle& d) {
    d.Command(103);
    d.Command(115);
    d.EndDialog(IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(LookOf(button), before);
}

}  // namespace
