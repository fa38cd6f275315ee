// Slide to Play Next driven as a user drives it: the mode a page opens in,
// the marker mode from the sorter's marker control, a change of mode
// forgetting the choice, OK writing the target with one undo step, and
// Reset All writing every slide at once as one undo step.
#include "slidedlg/play_next_dlg.h"

#include "objects/object_creation.h"
#include "slidedlg/slide_dialogs.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg_fixture.h"

#include <qnden50/undo.h>

#include <functional>

namespace {

using PlayNextDialog = qndtest::ScriptedDialog<bxCSlidePlayNextDlg>;

// BM_CLICK makes the button notify the dialog as a mouse click would; pumping then handles
// messages that were posted meanwhile.
void ClickMode(CWnd* dialog, UINT id) {
  CWnd* button = dialog->GetDlgItem(id);
  button->SendMessage(BM_CLICK);
  qndtest::PumpMessages();
}

// LB_GETTEXT does not check the buffer's size, so entries must stay under 128 characters, as the
// short names used here do.
std::vector<std::string> ListTexts(CWnd* list) {
  std::vector<std::string> texts;
  const auto count = list->SendMessage(LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    char buffer[128] = {};
    list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    texts.emplace_back(buffer);
  }
  return texts;
}

// Three named slides in order, with the single marker "Cue" on the second. The tests count on that
// order for their list indexes: Intro 0, Middle 1, End 2.
class PlayNext : public SlideDialogFixture {
 protected:
  void SetUp() override {
    SlideDialogFixture::SetUp();
    second = AddSlide(presentation);
    third = AddSlide(presentation);
    NameObject(slide, "Intro");
    NameObject(second, "Middle");
    NameObject(third, "End");
    ASSERT_EQ(AddSharedRecord(second, &marker), qxOK);
    NameObject(marker, "Cue");
  }
  // Sets the dialog up as a caller would, then runs it modally with the body as its script. The
  // body has to end the dialog itself, by EndDialog or by sending IDOK or IDCANCEL; DoModal's
  // result is returned.
  INT_PTR Run(std::function<void(PlayNextDialog&)> body, qxObject* page, qxObject* list = nullptr,
              bool startWithMarker = false) {
    PlayNextDialog dialog(nullptr);
    dialog.SetPresentation(presentation);
    dialog.SetPage(page);
    dialog.SetPageList(list);
    if (startWithMarker) dialog.SetStartWithMarker();
    dialog.body = std::move(body);
    return dialog.DoModal();
  }
  // The page's targets; the record is packed, so its fields are copied out.
  static LONG_PTR NextSlide(qxObject* page) {
    qxPageProps props{};
    props.all = 1;
    EXPECT_EQ(qxGetObjectProperties(page, &props), qxOK);
    return LONG_PTR{props.nextSlide};
  }
  static LONG_PTR NextMarker(qxObject* page) {
    qxPageProps props{};
    props.all = 1;
    EXPECT_EQ(qxGetObjectProperties(page, &props), qxOK);
    return LONG_PTR{props.nextMarker};
  }
  // Writes one target and marks only that field valid. When a marker is given, slideTarget is
  // ignored, so callers pass 0 for it.
  static void SetTarget(qxObject* page, LONG_PTR slideTarget, qxObject* markerTarget = nullptr) {
    qxPageProps props{};
    if (markerTarget) {
      props.nextMarkerState = qxStateValid;
      props.nextMarker = reinterpret_cast<LONG_PTR>(markerTarget);
    } else {
      props.nextSlideState = qxStateValid;
      props.nextSlide = slideTarget;
    }
    ASSERT_EQ(qxSetObjectProperties(page, &props), qxOK);
  }

  qxObject* second = nullptr;
  qxObject* third = nullptr;
  qxObject* marker = nullptr;
};

// Covers three stored targets: -1 opens in stop mode with the list disabled, a marker lists the
// markers, and a slide lists the slides with the target selected.
TEST_F(PlayNext, OpensInTheModeThePageHolds) {
  SetTarget(third, -1);
  Run(
      [](PlayNextDialog& d) {
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kStop);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PN_STOP), BST_CHECKED);
        EXPECT_FALSE(d.GetDlgItem(IDC_PN_LIST)->IsWindowEnabled());
        d.EndDialog(IDCANCEL);
      },
      third);
  // The marker sits on the second slide, yet it is offered for the first, so the list is not
  // limited to the page's own markers.
  SetTarget(slide, 0, marker);
  Run(
      [&](PlayNextDialog& d) {
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kMarker);
        CWnd* list = d.GetDlgItem(IDC_PN_LIST);
        EXPECT_TRUE(list->IsWindowEnabled());
        EXPECT_EQ(ListTexts(list), std::vector<std::string>{"Cue"});
        EXPECT_EQ(list->SendMessage(LB_GETCURSEL), 0);
        d.EndDialog(IDCANCEL);
      },
      slide);
  // The same page held a marker target until now; after this write it must open in slide mode.
  SetTarget(slide, reinterpret_cast<LONG_PTR>(third));
  Run(
      [&](PlayNextDialog& d) {
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kSlide);
        CWnd* list = d.GetDlgItem(IDC_PN_LIST);
        EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"Intro", "Middle", "End"}));
        // "End" is the third entry, so its index is 2.
        EXPECT_EQ(list->SendMessage(LB_GETCURSEL), 2);
        d.EndDialog(IDCANCEL);
      },
      slide);
  // Without a page and a page list there is nothing to edit, and without a presentation there is
  // nothing to choose from; both calls must return -1.
  EXPECT_EQ(RunSlidePlayNextDialog(nullptr, presentation, nullptr, nullptr, FALSE), -1);
  EXPECT_EQ(RunSlidePlayNextDialog(nullptr, nullptr, slide, nullptr, FALSE), -1);
}

// Uses a page list instead of a single page. The first marker is already selected, so OK with no
// further input has to write it to both listed pages.
TEST_F(PlayNext, TheMarkerControlStartsInMarkerModeAndOkWritesTheFirstMarker) {
  const INT_PTR result = Run(
      [](PlayNextDialog& d) {
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kMarker);
        EXPECT_EQ(d.GetDlgItem(IDC_PN_LIST)->SendMessage(LB_GETCURSEL), 0);
        d.SendMessage(WM_COMMAND, IDOK);
      },
      nullptr, listOf({slide, third}), true);
  EXPECT_EQ(result, IDOK);
  for (qxObject* page : {slide, third}) EXPECT_EQ(NextMarker(page), reinterpret_cast<LONG_PTR>(marker));
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  // The same kind is expected after Reset All below.
  EXPECT_EQ(kind, 17);
}

TEST_F(PlayNext, ChangingTheModeForgetsTheChoice) {
  const INT_PTR result = Run(
      [&](PlayNextDialog& d) {
        ClickMode(&d, IDC_PN_SLIDE);
        CWnd* list = d.GetDlgItem(IDC_PN_LIST);
        list->SendMessage(LB_SETCURSEL, 2);
        // LB_SETCURSEL sends no selection notice to the dialog, so the choice has to be read in by
        // hand before it can be checked.
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(d.GetChosenSlide(), third);
        ClickMode(&d, IDC_PN_MARKER);
        EXPECT_EQ(d.GetChosenSlide(), nullptr);
        ClickMode(&d, IDC_PN_SLIDE);
        // Going back to slide mode must not bring "End" back. The list shows its first entry while
        // the stored choice is still null, so the OK that follows proves that the visible entry is
        // what gets written.
        EXPECT_EQ(d.GetChosenSlide(), nullptr);
        EXPECT_EQ(list->SendMessage(LB_GETCURSEL), 0) << "the first entry, not the one chosen before";
        d.SendMessage(WM_COMMAND, IDOK);
      },
      second);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(NextSlide(second), reinterpret_cast<LONG_PTR>(slide));
  // Undo gives the page its default order back.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(NextSlide(second), 0);
}

// Each slide starts with a different kind of target: stop, a slide and a marker. A reset that
// missed one kind, or an undo that failed to restore it, would show up in the checks at the end.
TEST_F(PlayNext, ResetAllWritesEverySlideAtOnceAsOneUndoStep) {
  SetTarget(slide, -1);
  SetTarget(second, reinterpret_cast<LONG_PTR>(slide));
  SetTarget(third, 0, marker);
  // Drops boxes recorded earlier, so the count of one below belongs to this test alone.
  platform::user::ClearMessageBoxRecord();
  const INT_PTR result = Run(
      [](PlayNextDialog& d) {
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kStop);
        d.SendMessage(WM_COMMAND, MAKELONG(IDC_PN_RESET_ALL, BN_CLICKED),
                      static_cast<LPARAM>(d.GetDlgItem(IDC_PN_RESET_ALL)->m_hWnd));
        EXPECT_EQ(d.GetMode(), bxCSlidePlayNextDlg::kDefault);
        // Leaving by Cancel shows that the reset was written when the button was pressed and does
        // not wait for OK.
        d.SendMessage(WM_COMMAND, IDCANCEL);
      },
      slide);
  EXPECT_EQ(result, IDCANCEL);
  const auto boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("reset ALL slides"), std::string::npos);
  for (qxObject* page : {slide, second, third}) {
    EXPECT_EQ(NextSlide(page), 0);
    EXPECT_EQ(NextMarker(page), 0);
  }
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(kind, 17);
  // A single undo has to bring back all three targets; one step per slide would restore only the
  // last one written.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(NextSlide(slide), -1);
  EXPECT_EQ(NextSlide(second), reinterpret_cast<LONG_PTR>(slide));
  EXPECT_EQ(NextMarker(third), reinterpret_cast<LONG_PTR>(marker));
}

// With no marker to list, marker mode has nothing to select. OK must then leave both of the page's
// targets at 0.
TEST_F(PlayNext, MarkerModeWithoutAMarkerKeepsTheDefault) {
  NameObject(marker, "Cue");
  // This slide never had a target, so the zeros checked at the end are also its starting values.
  qxObject* lone = AddSlide(presentation);
  // No slide but `second` has a marker; removing it leaves an empty list.
  ASSERT_EQ(qxRemoveObject(second, marker), qxOK);
  detached.push_back(marker);
  Run(
      [](PlayNextDialog& d) {
        ClickMode(&d, IDC_PN_MARKER);
        EXPECT_EQ(d.GetDlgItem(IDC_PN_LIST)->SendMessage(LB_GETCOUNT), 0);
        d.SendMessage(WM_COMMAND, IDOK);
      },
      lone);
  EXPECT_EQ(NextSlide(lone), 0);
  EXPECT_EQ(NextMarker(lone), 0);
}

}  // namespace
