// Sound Across Slides driven as a user drives it: the rows' labels and
// columns, a selection of pages with different sounds, a chosen sound that
// loops at 25 percent, the Loop box over mixed rows, OK writing each
// changed page's own resource (never another of a similar or equal name)
// and leaving untouched pages as they were; and the panel's system beep.
#include "slidedlg/sound_across_dlg.h"

#include "slidedlg/slide_dialogs.h"
#include "slidedlg/sound_items.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg_fixture.h"

#include <functional>

namespace {

using SoundAcrossDialog = qndtest::ScriptedDialog<bxCSoundAcrossSlidesDlg>;

// The base fixture supplies `slide` as the first page. Two more are added and only the middle one
// is named, so the rows can show both a given name and numbered ones: "Slide 1", "Intro", "Slide
// 3".
class SoundAcross : public SlideDialogFixture {
 protected:
  void SetUp() override {
    SlideDialogFixture::SetUp();
    second = AddSlide(presentation);
    third = AddSlide(presentation);
    NameObject(second, "Intro");
  }
  // DoModal blocks, so the checks run inside `body`, which has to be set before the call. Each
  // body ends the dialog itself, by EndDialog or an IDOK command, and that decides the value
  // returned here.
  INT_PTR Run(std::function<void(SoundAcrossDialog&)> body) {
    SoundAcrossDialog dialog(nullptr);
    dialog.SetView(presentation, nullptr);
    dialog.body = std::move(body);
    return dialog.DoModal();
  }
  // Only the three fields whose state is marked valid are meant for the engine; the rest of the
  // zeroed struct is no request. The volume is a percentage here, not a slider position.
  static void SetSound(qxObject* page, qxObject* sound, LONG volume, LONG loop) {
    qxPageProps props{};
    props.soundState = props.volumeState = props.loopState = qxStateValid;
    props.sound = sound;
    props.volume = volume;
    props.loop = loop;
    ASSERT_EQ(qxSetObjectProperties(page, &props), qxOK);
  }
  struct Held {
    qxObject* sound;
    LONG volume;
    LONG loop;
  };
  // Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function
  // returning void.
  static Held HeldSound(qxObject* page) {
    qxPageProps props{};
    props.soundState = props.volumeState = props.loopState = qxStateValid;
    EXPECT_EQ(qxGetObjectProperties(page, &props), qxOK);
    // The state fields go in as a request and are looked at again afterwards: a loop that does not
    // come back valid is reported as 0.
    return {props.sound, LONG{props.volume}, props.loopState == qxStateValid ? LONG{props.loop} : 0};
  }
  // Clears every row before selecting the given ones, so nothing of an earlier selection remains.
  // The pump then lets messages still waiting in the queue be handled before the caller checks the
  // controls.
  static void Select(SoundAcrossDialog& d, std::initializer_list<int> items) {
    CListCtrl& list = d.List();
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
    for (int item : items) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    qndtest::PumpMessages();
  }
  static std::string Cell(SoundAcrossDialog& d, int item, int column) {
    return static_cast<LPCSTR>(d.List().GetItemText(item, column));
  }
  // BM_CLICK acts like a real click and notifies the dialog; setting the check state with
  // BM_SETCHECK would change the box without telling it.
  static void ClickLoop(SoundAcrossDialog& d) {
    d.GetDlgItem(IDC_SA_LOOP)->SendMessage(BM_CLICK);
    qndtest::PumpMessages();
  }
  static LRESULT ComboSelection(SoundAcrossDialog& d) { return d.GetDlgItem(IDC_SP_SOUNDS)->SendMessage(CB_GETCURSEL); }

  qxObject* second = nullptr;
  qxObject* third = nullptr;
};

TEST_F(SoundAcross, RowsNameThePagesAndTheirSounds) {
  qxObject* chime = AddSound(presentation, "Chime");
  // Loop 0 on a page with a sound must read "No", while pages without a sound leave both cells
  // empty.
  SetSound(second, chime, 40, 0);
  Run([](SoundAcrossDialog& d) {
    ASSERT_EQ(d.List().GetItemCount(), 3);
    EXPECT_EQ(Cell(d, 0, 0), "Slide 1");
    EXPECT_EQ(Cell(d, 1, 0), "Intro");
    EXPECT_EQ(Cell(d, 2, 0), "Slide 3");
    EXPECT_EQ(Cell(d, 1, 1), "Chime");
    EXPECT_EQ(Cell(d, 1, 2), "No");
    EXPECT_EQ(Cell(d, 0, 1), "");
    EXPECT_EQ(Cell(d, 0, 2), "");
    const auto sounds = ComboTexts(d.GetDlgItem(IDC_SP_SOUNDS));
    EXPECT_EQ(sounds, (std::vector<std::string>{"[None]", "Chime"}));
    // One row: its sound and volume, by MulDiv.
    Select(d, {1});
    // Index 1, since "[None]" takes index 0.
    EXPECT_EQ(ComboSelection(d), 1);
    EXPECT_EQ(d.Panel().GetVolumePercent(), 40);
    // The slider runs on a scale of 32767: 40 percent is 13106.8, which MulDiv rounds to 13107.
    EXPECT_EQ(d.GetDlgItem(IDC_SP_VOLUME)->SendMessage(TBM_GETPOS), MulDiv(40, 32767, 100));
    d.EndDialog(IDCANCEL);
  });
  // With null arguments the call returns -1, which a caller can tell from both IDOK and IDCANCEL.
  EXPECT_EQ(RunSoundAcrossSlidesDialog(nullptr, nullptr, nullptr, FALSE), -1);
}

TEST_F(SoundAcross, ThePagesSelectedInTheViewStartSelected) {
  qxObject* port = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeViewPort, &port), qxOK);
  ASSERT_EQ(qxSelect(port, presentation, second, 0), qxOK);
  // Passing 1 where the call before passed 0 keeps `second` selected as well; the checks on rows 1
  // and 2 rely on both.
  ASSERT_EQ(qxSelect(port, presentation, third, 1), qxOK);
  SoundAcrossDialog dialog(nullptr);
  dialog.SetView(presentation, port);
  dialog.body = [](SoundAcrossDialog& d) {
    EXPECT_EQ(d.List().GetItemState(0, LVIS_SELECTED), 0u);
    EXPECT_EQ(d.List().GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(d.List().GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SoundAcross, WithTheMastersFlagTheMastersAreListed) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  NameObject(master, "Title Master");
  // Counted rather than written as a number, so the test also holds when the presentation already
  // has masters of its own.
  const size_t masters = PagesOf(presentation, qxWalkMasters).size();
  SoundAcrossDialog dialog(nullptr);
  dialog.SetView(presentation, nullptr);
  dialog.SetMasters(TRUE);
  dialog.body = [&](SoundAcrossDialog& d) {
    ASSERT_EQ(static_cast<size_t>(d.List().GetItemCount()), masters);
    bool listed = false;
    // Looks through all rows, because the test does not depend on where the new master is listed.
    for (int i = 0; i < d.List().GetItemCount(); ++i) listed |= Cell(d, i, 0) == "Title Master";
    EXPECT_TRUE(listed);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SoundAcross, DifferentSoundsShowNoEntryAndAMixedLoop) {
  // The volumes are equal on purpose; only the sound and the loop differ between the two pages.
  SetSound(slide, AddSound(presentation, "Chime"), 50, 1);
  SetSound(second, AddSound(presentation, "Gong"), 50, 0);
  Run([](SoundAcrossDialog& d) {
    Select(d, {0, 1});
    // CB_ERR means that no entry is selected: neither "Chime" nor "Gong" would be true for both
    // rows.
    EXPECT_EQ(ComboSelection(d), CB_ERR);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_SA_LOOP), BST_INDETERMINATE);
    // The Loop box then clears, and rows without a sound stay empty.
    Select(d, {0, 1, 2});
    ClickLoop(d);
    EXPECT_NE(d.IsDlgButtonChecked(IDC_SA_LOOP), BST_INDETERMINATE);
    // Either state is accepted after the click on a mixed box. What matters is that both rows with
    // a sound follow the state the box now shows.
    const std::string loop = d.IsDlgButtonChecked(IDC_SA_LOOP) == BST_CHECKED ? "Yes" : "No";
    EXPECT_EQ(Cell(d, 0, 2), loop);
    EXPECT_EQ(Cell(d, 1, 2), loop);
    EXPECT_EQ(Cell(d, 2, 2), "");
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SoundAcross, AChosenSoundLoopsAtAQuarterVolume) {
  qxObject* gong = AddSound(presentation, "Gong");
  const INT_PTR result = Run([&](SoundAcrossDialog& d) {
    Select(d, {0, 2});
    // The entry is picked by the value it carries, not by its text or position: a sound's pointer
    // here, 0 for "[None]" and -2 for the system beep in the tests below.
    ChooseEntry(&d, IDC_SP_SOUNDS, reinterpret_cast<LONG_PTR>(gong));
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_SA_LOOP), BST_CHECKED);
    EXPECT_EQ(d.Panel().GetVolumePercent(), 25);
    // 25 percent is 8191.75 on the slider's scale, rounded to 8192.
    EXPECT_EQ(d.GetDlgItem(IDC_SP_VOLUME)->SendMessage(TBM_GETPOS), MulDiv(25, 32767, 100));
    EXPECT_TRUE(d.GetDlgItem(IDC_SP_VOLUME)->IsWindowEnabled());
    for (int item : {0, 2}) {
      EXPECT_EQ(Cell(d, item, 1), "Gong");
      EXPECT_EQ(Cell(d, item, 2), "Yes");
    }
    // Row 1 lies between the two selected rows and must not be filled along with them.
    EXPECT_EQ(Cell(d, 1, 1), "");
    d.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  for (qxObject* page : {slide, third}) {
    const Held held = HeldSound(page);
    EXPECT_EQ(held.sound, gong);
    EXPECT_EQ(held.volume, 25);
    EXPECT_EQ(held.loop, 1);
  }
  EXPECT_EQ(HeldSound(second).sound, nullptr);
}

// Sounds whose names begin alike, or are equal, stay apart: each changed
// page gets the resource chosen for it, and pages left alone keep theirs.
TEST_F(SoundAcross, EachPageKeepsItsOwnResource) {
  // "Beep2" is listed before "Beep": a search by the start of a name would take it for "Beep".
  qxObject* beep2 = AddSound(presentation, "Beep2");
  qxObject* beep = AddSound(presentation, "Beep");
  AddSound(presentation, "Chime");
  // Two sounds are added under the same name and the page holds the later one, so a lookup by name
  // that stops at the first match would write the wrong resource.
  qxObject* otherChime = AddSound(presentation, "Chime");
  SetSound(second, otherChime, 60, 0);
  SetSound(third, beep, 70, 1);
  // Read back from the engine, so the check does not assume that a repeated name is kept exactly
  // as given.
  const std::string secondName = static_cast<LPCSTR>(ObjectName(otherChime));
  Run([&](SoundAcrossDialog& d) {
    Select(d, {0});
    ChooseEntry(&d, IDC_SP_SOUNDS, reinterpret_cast<LONG_PTR>(beep2));
    EXPECT_EQ(Cell(d, 1, 1), secondName);
    // The third page is changed too, by its loop only.
    Select(d, {2});
    // The page starts with loop 1, so one click turns it to 0. Its sound and its volume of 70 must
    // come through the write unchanged.
    ClickLoop(d);
    EXPECT_EQ(Cell(d, 2, 1), "Beep");
    d.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(HeldSound(slide).sound, beep2);
  // This page is never selected, so sound, volume and loop must all be as they were set at the
  // start.
  const Held kept = HeldSound(second);
  EXPECT_EQ(kept.sound, otherChime);
  EXPECT_EQ(kept.volume, 60);
  EXPECT_EQ(kept.loop, 0);
  const Held beeping = HeldSound(third);
  EXPECT_EQ(beeping.sound, beep);
  EXPECT_EQ(beeping.volume, 70);
  EXPECT_EQ(beeping.loop, 0);
}

TEST_F(SoundAcross, NoneClearsTheSelectedPagesAndAMovedVolumeIsKept) {
  qxObject* gong = AddSound(presentation, "Gong");
  SetSound(slide, gong, 50, 1);
  SetSound(second, gong, 50, 1);
  Run([&](SoundAcrossDialog& d) {
    Select(d, {1});
    CWnd* slider = d.GetDlgItem(IDC_SP_VOLUME);
    // Setting the position by message does not make a trackbar notify its parent, so the scroll
    // message is sent by hand. Its position word is 0, so the 80 expected at the end has to come
    // from the slider itself, at 26214.
    slider->SendMessage(TBM_SETPOS, TRUE, MulDiv(80, 32767, 100));
    d.SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, 0), static_cast<LPARAM>(slider->m_hWnd));
    // Moving to another row keeps the volume of the row left.
    Select(d, {0});
    ChooseEntry(&d, IDC_SP_SOUNDS, 0);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_SA_LOOP), BST_UNCHECKED);
    EXPECT_EQ(Cell(d, 0, 1), "");
    // With no sound there is nothing to play or to set a volume for, so both controls go grey.
    EXPECT_FALSE(d.GetDlgItem(IDC_SP_VOLUME)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(IDC_SP_PLAY)->IsWindowEnabled());
    d.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(HeldSound(slide).sound, nullptr);
  const Held moved = HeldSound(second);
  EXPECT_EQ(moved.sound, gong);
  EXPECT_EQ(moved.volume, 80);
}

TEST_F(SoundAcross, LooksAsReviewed) {
  qxObject* gong = AddSound(presentation, "Gong");
  SetSound(second, gong, 50, 1);
  // Stays "not run" if the body is never reached, which makes the final comparison fail instead of
  // passing unnoticed.
  std::string difference = "not run";
  Run([&](SoundAcrossDialog& d) {
    Select(d, {1});
    // The focus is put in a fixed place because it changes how controls are drawn.
    d.GetDlgItem(IDOK)->SetFocus();
    difference = Snapshot(d.m_hWnd, "sound_across_slides.png");
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(difference, "0");
}

// A host of the panel alone, offering the system beep.
class PanelHost : public bxCDialog {
 public:
  // Borrows the template of the Sound Across Slides dialog, which has the sound, volume and play
  // controls the panel works on.
  PanelHost(qxObject* presentation) : bxCDialog(IDD_SOUND_ACROSS_SLIDES, nullptr), m_pPresentation(presentation) {}
  bxCDlgControlPanel panel{TRUE, 0, TRUE};
  std::function<void(PanelHost&)> body;

 protected:
  BOOL OnInitDialog() override {
    panel.Attach(this, m_pPresentation);
    bxCDialog::OnInitDialog();
    panel.Load();
    panel.UpdateAll();
    // Puts the body off until the dialog has finished initializing and its modal loop handles
    // messages.
    SetTimer(1, 1, nullptr);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == 1) {
      // Stopped before the body runs: the body may pump messages, and another tick would start it
      // a second time.
      KillTimer(1);
      body(*this);
      return 0;
    }
    LRESULT result = 0;
    // The panel sees commands and scrolling first. What it handles ends here with its own result;
    // everything else goes on to the dialog.
    if ((message == WM_COMMAND || message == WM_HSCROLL) && panel.OnCommand(this, message, wParam, lParam, &result))
      return result;
    // Detached before the base class handles the message, while the window still exists.
    if (message == WM_DESTROY) panel.Detach();
    return bxCDialog::WindowProc(message, wParam, lParam);
  }

 private:
  qxObject* m_pPresentation;
};

TEST_F(SoundAcross, ThePanelPlaysTheSystemBeepWithoutAVolume) {
  AddSound(presentation, "Gong");
  // Drops what earlier tests recorded, so that exactly one beep is expected below.
  platform::user::ClearMessageBoxRecord();
  PanelHost host(presentation);
  host.body = [](PanelHost& h) {
    const auto sounds = ComboTexts(h.GetDlgItem(IDC_SP_SOUNDS));
    EXPECT_EQ(sounds, (std::vector<std::string>{"[None]", "[System Beep]", "Gong"}));
    ChooseEntry(&h, IDC_SP_SOUNDS, -2);
    EXPECT_EQ(h.panel.m_pSound, bxCDlgControlPanel::SystemBeep());
    EXPECT_TRUE(h.panel.m_bSoundChanged);
    // The system beep can be played but has no volume of its own, unlike "[None]", which disables
    // both controls.
    EXPECT_FALSE(h.GetDlgItem(IDC_SP_VOLUME)->IsWindowEnabled());
    EXPECT_TRUE(h.GetDlgItem(IDC_SP_PLAY)->IsWindowEnabled());
    CWnd* play = h.GetDlgItem(IDC_SP_PLAY);
    h.SendMessage(WM_COMMAND, MAKELONG(IDC_SP_PLAY, BN_CLICKED), static_cast<LPARAM>(play->m_hWnd));
    const auto beeps = platform::user::RecordedBeeps();
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0], static_cast<UINT>(MB_ICONASTERISK));
    h.panel.SetVolumePercent(50);
    // The panel stores the volume in slider units: 50 percent is 16383.5, rounded to 16384, which
    // converts back to 50.
    EXPECT_EQ(h.panel.m_nVolume, MulDiv(50, 32767, 100));
    EXPECT_EQ(h.panel.GetVolumePercent(), 50);
    h.EndDialog(IDCANCEL);
  };
  host.DoModal();
}

}  // namespace
