// Slide Setup driven as a user drives it: presets that fix the size and the
// orientation, the paper-only lists of handouts and outlines, margins that
// leave less than an inch refused, the slides sized to the printable area
// of the turned page, header texts typed before, and the dialog's look.
#include "slidedlg/slide_setup_dlg.h"

#include "controls/dlg_item.h"
#include "notify/notifier.h"
#include "controls/size_presets.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg_fixture.h"

#include <platform/afx/msg_map.h>

#include <functional>

namespace {

using SetupDialog = qndtest::ScriptedDialog<bxCSlideSetupDlg>;

CString Text(CWnd* page, UINT id) {
  CString text;
  page->GetDlgItem(id)->GetWindowText(text);
  return text;
}

// Chooses the preset as the list would: selection, then the notice.
void ChoosePreset(CWnd* page, LONG code) { ChooseEntry(page, IDC_PS_PRESET, code); }

// SetWindowText swaps the whole text and leaves the focus where it is, so a later focus check sees
// only moves made by the dialog.
void Type(CWnd* page, UINT id, LPCSTR text) {
  page->GetDlgItem(id)->SetWindowText(text);
  qndtest::PumpMessages();
}

void Click(CWnd* page, UINT id) {
  CWnd* button = page->GetDlgItem(id);
  button->SendMessage(BM_CLICK);
  qndtest::PumpMessages();
}

class SlideSetup : public SlideDialogFixture {
 protected:
  // Sets `all` instead of marking single fields, so the tests can read margins, size code,
  // orientation and header texts from one block. A failed read is reported, but the block is still
  // returned.
  qxPageSetupAttrs ReadSetup(LONG index) {
    qxPageSetupAttrs block{};
    block.setup = index;
    block.all = 1;
    EXPECT_EQ(qxGetPageSetup(presentation, &block), qxOK);
    return block;
  }
  // Index 2 is the slide's width and 3 its height. Only those two frame entries are marked as
  // wanted, and the chosen one is converted to inch units so that it compares with multiples of
  // kInch.
  LONG SlideSize(int which) {
    qxGeometryAttrs geometry{};
    geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(slide, &geometry), qxOK);
    qxMeasure inches{};
    qxConvertMeasure(&geometry.frame[which], qxUnitInches, 0, &inches);
    return inches.value;
  }
  // The script runs inside DoModal and has to end the dialog itself, with EndDialog or an OK that
  // is accepted. DoModal blocks until then, so scripts may capture the test's locals by reference.
  INT_PTR Run(std::function<void(SetupDialog&)> body, bxCNotifier* notifier = nullptr) {
    SetupDialog dialog(presentation, nullptr, notifier);
    dialog.body = std::move(body);
    return dialog.DoModal();
  }
};

TEST_F(SlideSetup, ScreenPresetsFixPortraitAndShowTheirPixels) {
  const INT_PTR result = Run([](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    // Landscape goes on first; otherwise a page that was upright already would pass the portrait
    // check without the preset doing anything.
    Click(page, IDC_PS_LANDSCAPE);
    ChoosePreset(page, kPresetVga);
    EXPECT_EQ(page->IsDlgButtonChecked(IDC_PS_PORTRAIT), BST_CHECKED);
    EXPECT_FALSE(page->GetDlgItem(IDC_PS_PORTRAIT)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(IDC_PS_LANDSCAPE)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(IDC_PS_WIDTH)->IsWindowEnabled());
    EXPECT_STREQ(Text(page, IDC_PS_WIDTH), "640 pels");
    EXPECT_STREQ(Text(page, IDC_PS_HEIGHT), "480 pels");
    // A paper size gives the orientation back; Custom opens the size.
    ChoosePreset(page, 4);
    EXPECT_TRUE(page->GetDlgItem(IDC_PS_LANDSCAPE)->IsWindowEnabled());
    ChoosePreset(page, kPresetCustom);
    EXPECT_TRUE(page->GetDlgItem(IDC_PS_WIDTH)->IsWindowEnabled());
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SlideSetup, HandoutsAndOutlinesListOnlyThePaperSizes) {
  Run([](SetupDialog& d) {
    const std::vector<std::string> paper = {"35 mm Slides", "Autographix Slides", "US Letter", "US Legal",
                                            "A4 Letter", "B5 Legal", "Tabloid"};
    EXPECT_EQ(ComboTexts(d.GetSetupPage(0)->GetDlgItem(IDC_PS_PRESET)).size(), 14u);
    for (int slot : {1, 2}) {
      // A property page gets its window when it is first activated, so its controls can be read
      // only after this call.
      d.SetActivePage(slot);
      qndtest::PumpMessages();
      CWnd* page = d.GetSetupPage(slot);
      ASSERT_TRUE(::IsWindow(page->m_hWnd));
      EXPECT_EQ(ComboTexts(page->GetDlgItem(IDC_PS_PRESET)), paper) << slot;
      const std::vector<std::string> headers = {"[None]", "Slide #", "Slide # of #", "Date", "Date; Slide #",
                                                "Date; Slide # of #"};
      EXPECT_EQ(ComboTexts(page->GetDlgItem(IDC_PS_HEADER)), headers);
    }
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SlideSetup, MarginsLeavingLessThanAnInchAreRefused) {
  const qxPageSetupAttrs before = ReadSetup(0);
  bool stayed = false;
  Run([&](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    ChoosePreset(page, kPresetUsLetter);
    // On an upright Letter page 5 in and 5 in leave 11 - 10 = 1 in, and the later 3 in and 4.5 in
    // leave 8.5 - 7.5 = 1 in. Both pairs sit exactly on the limit and are expected to be refused.
    Type(page, IDC_PS_TOP, "5\"");
    Type(page, IDC_PS_BOTTOM, "5\"");
    d.SendMessage(WM_COMMAND, IDOK);
    qndtest::PumpMessages();
    stayed = d.IsWindowVisible() != FALSE;
    EXPECT_EQ(::GetFocus(), page->GetDlgItem(IDC_PS_TOP)->m_hWnd);
    // Left and right are measured likewise; the larger one is pointed at.
    Type(page, IDC_PS_TOP, "1\"");
    // One inch at top and bottom leaves 9 in of 11, so the next refusal can come only from left
    // and right; 4.5 in is the larger, hence the focus on the right margin.
    Type(page, IDC_PS_BOTTOM, "1\"");
    Type(page, IDC_PS_LEFT, "3\"");
    Type(page, IDC_PS_RIGHT, "4.5\"");
    d.SendMessage(WM_COMMAND, IDOK);
    qndtest::PumpMessages();
    EXPECT_EQ(::GetFocus(), page->GetDlgItem(IDC_PS_RIGHT)->m_hWnd);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_TRUE(stayed);
  const qxPageSetupAttrs after = ReadSetup(0);
  EXPECT_EQ(after.top.value, before.top.value);
  EXPECT_EQ(after.bottom.value, before.bottom.value);
}

// A window that counts the page-setup notifications it hears.
class SetupListener : public CWnd {
 public:
  SetupListener() {
    CreateEx(0, qndtest::FrameworkWindowClass("QuendarSetupListener"), "", WS_POPUP, 0, 0, 10, 10, 0, 0);
  }
  // Destroyed here rather than by the base class, while this class's WindowProc is still the one
  // in force.
  ~SetupListener() override { DestroyWindow(); }
  int heard = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BXNOTIFY && static_cast<LONG>(wParam) == bxNotifyPageSetup) ++heard;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(SlideSetup, LandscapeLetterSizesTheSlidesToThePrintableArea) {
  bxCNotifier notifier;
  SetupListener listener;
  notifier.Register(&listener, bxNotifyPageSetup);
  const INT_PTR result = Run(
      [](SetupDialog& d) {
        CWnd* page = d.GetSetupPage(0);
        ChoosePreset(page, kPresetUsLetter);
        Click(page, IDC_PS_LANDSCAPE);
        Type(page, IDC_PS_TOP, "0.5\"");
        Type(page, IDC_PS_BOTTOM, "1\"");
        Type(page, IDC_PS_LEFT, "1\"");
        Type(page, IDC_PS_RIGHT, "1.5\"");
        d.SendMessage(WM_COMMAND, IDOK);
      },
      &notifier);
  EXPECT_EQ(result, IDOK);
  const qxPageSetupAttrs setup = ReadSetup(0);
  EXPECT_EQ(setup.sizeCode, kPresetUsLetter);
  EXPECT_EQ(setup.landscape, 1);
  // Margins keep their sides when the page turns: left and right come off the 11 in edge, 11 - 1 -
  // 1.5 = 8.5 in, and top and bottom off the 8.5 in edge, 8.5 - 0.5 - 1 = 7 in.
  EXPECT_EQ(SlideSize(2), 11 * kInch - kInch - 3 * kInch / 2);
  EXPECT_EQ(SlideSize(3), 17 * kInch / 2 - kInch / 2 - kInch);
  EXPECT_EQ(listener.heard, 1) << "every window is told at once";
  // Locals go in reverse order, so the listener's window dies before the notifier; it is taken off
  // first so that the notifier holds no dead window.
  notifier.Unregister(&listener, -1);
  // A landscape page also measures its margins across the turned page:
  // 8 in of top and bottom margin leave less than an inch of 8.5 in.
  Run([](SetupDialog& d) {
    // Nothing is chosen here because the dialog opens with the landscape Letter stored by the
    // first run. That leaves 8.5 - 8 = 0.5 in; measured on the upright page the same margins would
    // leave 3 in and pass.
    CWnd* page = d.GetSetupPage(0);
    Type(page, IDC_PS_TOP, "4\"");
    Type(page, IDC_PS_BOTTOM, "4\"");
    d.SendMessage(WM_COMMAND, IDOK);
    qndtest::PumpMessages();
    EXPECT_TRUE(d.IsWindowVisible());
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(ReadSetup(0).top.value, kInch / 2);
}

TEST_F(SlideSetup, ACustomSizeIsTypedAndRemembered) {
  const INT_PTR result = Run([](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    ChoosePreset(page, kPresetCustom);
    Type(page, IDC_PS_WIDTH, "10\"");
    Type(page, IDC_PS_HEIGHT, "7.5\"");
    // A preset in between shows its own size; Custom brings the typed one back.
    ChoosePreset(page, kPresetVga);
    // The VGA preset has put its own size into the same two fields, so the typed values can come
    // back only from what the dialog kept.
    ChoosePreset(page, kPresetCustom);
    EXPECT_STREQ(Text(page, IDC_PS_WIDTH), "10\"");
    EXPECT_STREQ(Text(page, IDC_PS_HEIGHT), "7.5\"");
    // Slides are sized to what the margins leave, so zero margins make the slide exactly the typed
    // 10 by 7.5 in.
    for (UINT id : {IDC_PS_TOP, IDC_PS_BOTTOM, IDC_PS_LEFT, IDC_PS_RIGHT}) Type(page, id, "0\"");
    d.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  const qxPageSetupAttrs setup = ReadSetup(0);
  EXPECT_EQ(setup.sizeCode, kPresetCustom);
  EXPECT_EQ(SlideSize(2), 10 * kInch);
  EXPECT_EQ(SlideSize(3), 15 * kInch / 2);
}

TEST_F(SlideSetup, ATypedHeaderComesBackAsTheSecondEntry) {
  Run([](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    CWnd* header = page->GetDlgItem(IDC_PS_HEADER);
    // Clearing the selection first makes the text a typed one rather than a list entry. No change
    // notice is sent, so the dialog has to pick the text up when OK is pressed.
    header->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    header->SetWindowText("Page");
    CWnd* footer = page->GetDlgItem(IDC_PS_FOOTER);
    footer->SendMessage(CB_SETCURSEL, 2);
    d.SendMessage(WM_COMMAND, IDOK);
  });
  qxPageSetupAttrs setup = ReadSetup(0);
  EXPECT_EQ(setup.headerOn, 1);
  EXPECT_STREQ(setup.header, "Page");
  EXPECT_STREQ(setup.footer, "Page # of #");
  Run([](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    CWnd* header = page->GetDlgItem(IDC_PS_HEADER);
    const std::vector<std::string> texts = ComboTexts(header);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Page");
    EXPECT_EQ(header->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(page->GetDlgItem(IDC_PS_FOOTER)->SendMessage(CB_GETCURSEL), 2);
    // "[None]" switches the header off and empties it.
    header->SendMessage(CB_SETCURSEL, 0);
    d.SendMessage(WM_COMMAND, IDOK);
  });
  setup = ReadSetup(0);
  EXPECT_EQ(setup.headerOn, 0);
  EXPECT_STREQ(setup.header, "");
}

TEST_F(SlideSetup, LooksAsReviewed) {
  // Any value but "0" fails, so a script that never ran cannot pass for a matching picture.
  std::string difference = "not run";
  Run([&](SetupDialog& d) {
    CWnd* page = d.GetSetupPage(0);
    ChoosePreset(page, kPresetUsLetter);
    Click(page, IDC_PS_LANDSCAPE);
    Type(page, IDC_PS_TOP, "1\"");
    Type(page, IDC_PS_BOTTOM, "1\"");
    Type(page, IDC_PS_LEFT, "0.5\"");
    Type(page, IDC_PS_RIGHT, "0.5\"");
    // A fixed focus keeps the caret and the selection of an edit field out of the picture.
    d.GetDlgItem(IDOK)->SetFocus();
    difference = Snapshot(d.m_hWnd, "slide_setup.png");
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(difference, "0");
}

}  // namespace
