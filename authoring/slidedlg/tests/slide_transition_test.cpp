// Slide Transition driven as a user drives it: each effect's direction,
// speed and option page, the speed slider read backwards, "[Master's]"
// only for pages with a master, "[Random]" keeping only the sound, the
// transition and its sound written without a temporary item left behind,
// the volume written at once, and the dialog's look.
#include "slidedlg/slide_transition_dlg.h"

#include "controls/transitions.h"
#include "slidedlg/slide_dialogs.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg_fixture.h"

#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <functional>

namespace {

using TransitionDialog = qndtest::ScriptedDialog<bxCSlideTransitionDlg>;

class SlideTransition : public SlideDialogFixture {
 protected:
  // ReadTransition comes before DoModal so that the controls open with what the selected pages
  // hold. The script must close the dialog itself.
  INT_PTR Run(qxObject* selection, std::function<void(TransitionDialog&)> body, bool read = true) {
    TransitionDialog dialog(presentation, selection, nullptr, nullptr);
    if (read) dialog.ReadTransition();
    dialog.body = std::move(body);
    return dialog.DoModal();
  }
  // Each read hands over a sound that has to be disposed of, null when the page has none, even if
  // the test wants only the effect. It is kept in `held` until TearDown.
  qxTransitionAttrs Held(qxObject* page) {
    qxTransitionAttrs block{};
    block.all = 1;
    EXPECT_EQ(qxGetTransition(page, &block), qxOK);
    held.push_back(block.sound);
    return block;
  }
  // The resource the page's transition sound plays, null without one.
  qxObject* HeldSound(qxObject* page) {
    // Two steps: the page's transition gives a sound item, and the item links to the sound
    // resource. A missing item and an item without a link both give null.
    const qxTransitionAttrs block = Held(page);
    qxObject* resource = nullptr;
    if (!block.sound || qxGetLinkedObject(block.sound, qxTypeSound, &resource) != qxOK) return nullptr;
    return resource;
  }
  void TearDown() override {
    // The sounds go before the base class takes down the engine they came from. Empty entries are
    // skipped, as pages without a sound add a null.
    for (qxObject* sound : held)
      if (sound) qxDisposeObject(sound);
    SlideDialogFixture::TearDown();
  }
  std::vector<qxObject*> held;
};

// Looks at the control's own state only: a control on a disabled page still counts as enabled, so
// the tests ask the page's window separately.
bool Enabled(CWnd* dialog, UINT id) { return dialog->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

TEST_F(SlideTransition, EachEffectOffersItsDirectionSpeedAndOptions) {
  // `index` is the item data in the effects list and `page` the dialog template of the option
  // page. `center` is compared only when `direction` is true, so it has no effect in the other
  // rows.
  struct Row {
    LONG index;
    bool direction, center, speed;
    UINT page;
  };
  const Row rows[] = {
      {4, true, true, true, 648},    // Wipe
      {49, true, false, true, 648},  // Cover: no centre
      {47, false, true, true, 645},  // Blinds: the count page
      {2, false, true, false, 654},  // Block
      {3, false, true, true, 647},   // Fade: the colour page
      {42, false, true, false, 648},
  };
  qxObject* selection = listOf({slide});
  Run(selection, [&](TransitionDialog& d) {
    // All rows run in one dialog, so an effect must also give back what the one before it took
    // away: speed goes off for 2 and has to return for 3.
    for (const Row& row : rows) {
      ChooseEntry(&d, IDC_TR_EFFECTS, row.index);
      EXPECT_EQ(Enabled(&d, IDC_TR_DIRECTION), row.direction) << row.index;
      EXPECT_EQ(Enabled(&d, IDC_TR_DIRECTION_LABEL), row.direction) << row.index;
      for (UINT id : {IDC_TR_SPEED, IDC_TR_SPEED_LABEL, IDC_TR_SLOW, IDC_TR_MEDIUM, IDC_TR_FAST})
        EXPECT_EQ(Enabled(&d, id), row.speed) << row.index << " " << id;
      bxCEffectOptionPage* page = d.PageHost().GetCurrentPage();
      ASSERT_NE(page, nullptr);
      // The template name holds a resource number packed into a pointer, so the pointers are
      // compared and no string is read.
      EXPECT_EQ(page->m_lpszTemplateName, MAKEINTRESOURCEA(row.page)) << row.index;
      EXPECT_TRUE(page->IsWindowVisible()) << row.index;
      if (row.direction) {
        // The cast below needs the object the dialog bound to the button; GetDlgItem alone may
        // return a temporary plain CWnd for the same handle.
        CWnd* bound = CWnd::FromHandlePermanent(d.GetDlgItem(IDC_TR_DIRECTION)->m_hWnd);
        auto* button = static_cast<bxCPresetMenuButton*>(bound);
        CMenu* menu = button->GetMenu();
        // A missing command gives all bits set, grayed among them, so an absent centre entry
        // counts as one that is not offered.
        const UINT state = menu->GetMenuState(kFirstDirectionCommand + bxDirCenter, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) == 0, row.center) << row.index;
      }
    }
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SlideTransition, TheSpeedSliderRunsFromSlowToFast) {
  qxObject* selection = listOf({slide});
  Run(selection, [&](TransitionDialog& d) {
    ChooseEntry(&d, IDC_TR_EFFECTS, 4);
    CWnd* slider = d.GetDlgItem(IDC_TR_SPEED);
    // Position and speed add up to 60 in each case: slider 5 means 55, 12 means 48, and only 30
    // maps to itself.
    const struct {
      int position;
      LONG speed;
    } cases[] = {{5, 55}, {55, 5}, {30, 30}, {12, 48}};
    for (const auto& c : cases) {
      slider->SendMessage(TBM_SETPOS, TRUE, c.position);
      ASSERT_TRUE(d.UpdateData(TRUE));
      EXPECT_EQ(d.GetSpeed(), c.speed) << c.position;
      EXPECT_TRUE(d.HasSpeed());
    }
    // Roll Down and Snake In have no speed.
    ChooseEntry(&d, IDC_TR_EFFECTS, 5);
    ASSERT_TRUE(d.UpdateData(TRUE));
    EXPECT_FALSE(d.HasSpeed());
    // Loading shows the speed the other way round.
    d.SetSpeed(20, TRUE);
    // Effect 4 has a speed, so the slider counts again; UpdateData(FALSE) then places it at 60 -
    // 20 = 40.
    ChooseEntry(&d, IDC_TR_EFFECTS, 4);
    d.UpdateData(FALSE);
    EXPECT_EQ(slider->SendMessage(TBM_GETPOS), 40);
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SlideTransition, MastersEntryOnlyForPagesWithAMaster) {
  qxObject* second = AddSlide(presentation);
  CString mastersName;
  ASSERT_TRUE(LoadTransitionName(12, mastersName));
  auto listed = [&](TransitionDialog& d) {
    const auto texts = ComboTexts(d.GetDlgItem(IDC_TR_EFFECTS));
    return std::find(texts.begin(), texts.end(), std::string(mastersName)) != texts.end();
  };
  // Without a master the slide lists no "[Master's]"; given one, it does.
  Run(listOf({slide}), [&](TransitionDialog& d) {
    EXPECT_FALSE(listed(d));
    d.EndDialog(IDCANCEL);
  });
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  ASSERT_EQ(qxSetLinkedObject(slide, master, nullptr), qxOK);
  // Reads the link back first, so that a failed link is not mistaken for a list that ignores the
  // master.
  qxObject* linked = nullptr;
  ASSERT_EQ(qxGetLinkedObject(slide, qxTypeMaster, &linked), qxOK);
  ASSERT_EQ(linked, master);
  Run(listOf({slide}), [&](TransitionDialog& d) {
    EXPECT_TRUE(listed(d));
    EXPECT_EQ(ComboTexts(d.GetDlgItem(IDC_TR_EFFECTS)).size(), SlideTransitionRows().size());
    d.EndDialog(IDCANCEL);
  });
  // A transition read as "[Master's]" on pages without a master shows "[None]".
  TransitionDialog dialog(presentation, listOf({second}), nullptr, nullptr);
  // The block is filled by hand and ReadTransition is not called, as that would load the page's
  // own transition instead.
  SetTransitionAttributes(12, &dialog.Block());
  dialog.body = [&](TransitionDialog& d) {
    EXPECT_FALSE(listed(d));
    CWnd* effects = d.GetDlgItem(IDC_TR_EFFECTS);
    const auto at = effects->SendMessage(CB_GETCURSEL);
    ASSERT_GE(at, 0);
    EXPECT_EQ(effects->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at)), 0);
    // The fallback has to reach the block too, not just the list, or OK would still carry index
    // 12.
    EXPECT_EQ(GetTransitionIndex(&d.Block()), 0);
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

TEST_F(SlideTransition, RandomKeepsOnlyTheSoundUsable) {
  AddSound(presentation, "Chime");
  qxObject* selection = listOf({slide});
  Run(selection, [&](TransitionDialog& d) {
    // Preview and the option page go off, while the effects list must stay usable or the user
    // could not leave "[Random]" again.
    ChooseEntry(&d, IDC_TR_EFFECTS, kTransitionRandom);
    EXPECT_FALSE(Enabled(&d, IDC_TR_PREVIEW));
    EXPECT_FALSE(d.PageHost().GetCurrentPage()->IsWindowEnabled());
    EXPECT_TRUE(Enabled(&d, IDC_TR_SOUND_GROUP));
    EXPECT_TRUE(Enabled(&d, IDC_TR_EFFECTS));
    CWnd* page = &d.SoundPage();
    EXPECT_TRUE(page->GetDlgItem(IDC_TS_SOUNDS)->IsWindowEnabled());
    ChooseEntry(page, IDC_TS_SOUNDS, reinterpret_cast<LONG_PTR>(nullptr) + 0);
    // "[None]" leaves nothing to play; a sound can be played and looped.
    ChooseEntry(page, IDC_TS_SOUNDS, -1);
    EXPECT_FALSE(page->GetDlgItem(IDC_TS_PLAY)->IsWindowEnabled());
    const auto sounds = ComboTexts(page->GetDlgItem(IDC_TS_SOUNDS));
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "[None]");
    EXPECT_EQ(sounds[1], "Chime");
    // Chosen by position, as the sound's pointer was not kept. The notice goes to the sound page,
    // the list's parent, and not to the dialog.
    page->GetDlgItem(IDC_TS_SOUNDS)->SendMessage(CB_SETCURSEL, 1);
    page->SendMessage(WM_COMMAND, MAKELONG(IDC_TS_SOUNDS, CBN_SELCHANGE),
                      static_cast<LPARAM>(page->GetDlgItem(IDC_TS_SOUNDS)->m_hWnd));
    EXPECT_TRUE(page->GetDlgItem(IDC_TS_PLAY)->IsWindowEnabled());
    EXPECT_TRUE(page->GetDlgItem(IDC_TS_LOOP)->IsWindowEnabled());
    // [None] itself turns everything but the list off.
    ChooseEntry(&d, IDC_TR_EFFECTS, kTransitionNone);
    EXPECT_FALSE(page->IsWindowEnabled());
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SlideTransition, ApplyWritesTheEffectAndSoundWithoutATemporaryItem) {
  qxObject* chime = AddSound(presentation, "Chime");
  qxObject* second = AddSlide(presentation);
  qxObject* selection = listOf({slide, second});
  const int before = CountItems(slide);
  const INT_PTR result = Run(selection, [&](TransitionDialog& d) {
    ChooseEntry(&d, IDC_TR_EFFECTS, 4);
    CWnd* page = &d.SoundPage();
    ChooseEntry(page, IDC_TS_SOUNDS, reinterpret_cast<LONG_PTR>(chime));
    page->CheckDlgButton(IDC_TS_LOOP, BST_CHECKED);
    d.SendMessage(WM_COMMAND, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // The caller writes on OK, as the command does.
  TransitionDialog dialog(presentation, selection, nullptr, nullptr);
  dialog.ReadTransition();
  SetTransitionAttributes(4, &dialog.Block());
  dialog.SoundPage().m_pSound = chime;
  dialog.SetSpeed(20, TRUE);
  // This second dialog is never shown: ApplyTransition works from the block, the speed and the
  // sound member, and needs no window.
  ASSERT_TRUE(dialog.ApplyTransition(selection));
  for (qxObject* page : {slide, second}) {
    const qxTransitionAttrs block = Held(page);
    EXPECT_EQ(GetTransitionIndex(&block), 4);
    EXPECT_EQ(LONG{block.timed}, 1);
    EXPECT_EQ(LONG{block.delay}, 20);
    EXPECT_EQ(HeldSound(page), chime);
  }
  // Only the transition's own sound item joined the first page.
  EXPECT_EQ(CountItems(slide), before + 1);

  // "[None]" writes a sound that refers to nothing: the pages' sounds go.
  dialog.SoundPage().m_pSound = bxCTransitionSoundPage::None();
  // Same dialog, same effect, other sound. The item count returning to its start shows that the
  // sound item is removed, not left behind without a link.
  ASSERT_TRUE(dialog.ApplyTransition(selection));
  EXPECT_EQ(HeldSound(slide), nullptr);
  EXPECT_EQ(HeldSound(second), nullptr);
  EXPECT_EQ(CountItems(slide), before);
}

TEST_F(SlideTransition, PagesOfDifferentEffectsKeepThemWhenOnlyTheSoundChanges) {
  qxObject* chime = AddSound(presentation, "Chime");
  qxObject* second = AddSlide(presentation);
  for (auto [page, index] : {std::pair{slide, LONG{4}}, std::pair{second, LONG{3}}}) {
    qxTransitionAttrs block{};
    SetTransitionAttributes(index, &block);
    ASSERT_EQ(qxSetTransition(page, &block), qxOK);
    // The cast lets the returned temporary's address be taken; it lives to the end of the whole
    // expression, long enough for the call.
    ASSERT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(page))), index);
  }
  qxObject* selection = listOf({slide, second});
  TransitionDialog dialog(presentation, selection, nullptr, nullptr);
  dialog.ReadTransition();
  dialog.body = [&](TransitionDialog& d) {
    // Effects 4 and 3 differ, so nothing is selected. Since the script leaves the list alone,
    // ApplyTransition must skip the effect and write just the sound.
    EXPECT_EQ(d.GetDlgItem(IDC_TR_EFFECTS)->SendMessage(CB_GETCURSEL), CB_ERR);
    ChooseEntry(&d.SoundPage(), IDC_TS_SOUNDS, reinterpret_cast<LONG_PTR>(chime));
    d.SendMessage(WM_COMMAND, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.ApplyTransition(selection));
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide))), 4);
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(second))), 3);
  EXPECT_EQ(HeldSound(slide), chime);
  EXPECT_EQ(HeldSound(second), chime);
  EXPECT_EQ(LONG{Held(slide).timed}, 0) << "no speed is written for effects left alone";
}

TEST_F(SlideTransition, CancelWritesNothing) {
  qxObject* selection = listOf({slide});
  const LONG before = GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide)));
  EXPECT_EQ(Run(selection,
                [](TransitionDialog& d) {
                  ChooseEntry(&d, IDC_TR_EFFECTS, 3);
                  d.SendMessage(WM_COMMAND, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide))), before);
  // A null selection gives -1, which callers can tell from both IDOK and IDCANCEL.
  EXPECT_EQ(RunSlideTransitionDialog(nullptr, presentation, nullptr, nullptr), -1);
}

TEST_F(SlideTransition, PreviewWritesThePagesAtOnce) {
  qxObject* selection = listOf({slide});
  const INT_PTR result = Run(selection, [&](TransitionDialog& d) {
    ChooseEntry(&d, IDC_TR_EFFECTS, 47);
    EXPECT_TRUE(Enabled(&d, IDC_TR_PREVIEW));
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_TR_PREVIEW, BN_CLICKED),
                  static_cast<LPARAM>(d.GetDlgItem(IDC_TR_PREVIEW)->m_hWnd));
    qndtest::PumpMessages();
    d.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Cancel does not take the previewed transition back.
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide))), 47);
}

// The command's entry point: the user's OK is given by a thread timer once
// the dialog shows; the transition is written after an undo step of kind 16.
void CALLBACK PressOkOnTransition(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer keeps firing until the dialog's window exists, so early ticks just return. It is
  // killed before anything is sent, since a later tick would press OK a second time.
  HWND dialog = ::FindWindowA(nullptr, "Slide Transition");
  if (!dialog) return;
  ::KillTimer(0, timer);
  HWND effects = ::GetDlgItem(dialog, IDC_TR_EFFECTS);
  // CB_SETCURSEL takes a position, so the entry for effect 3 is searched by its item data; the
  // change notice then has to be sent by hand.
  const auto count = ::SendMessageA(effects, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (::SendMessageA(effects, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 3)
      ::SendMessageA(effects, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKELONG(IDC_TR_EFFECTS, CBN_SELCHANGE), static_cast<LPARAM>(effects));
  ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(SlideTransition, TheCommandRecordsAnUndoStepAndWritesOnOk) {
  qxObject* selection = listOf({slide});
  const LONG before = GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide)));
  // Set before the call because RunSlideTransitionDialog does not return until the dialog closes;
  // its modal loop delivers the timer.
  ASSERT_NE(::SetTimer(0, 0, 1, &PressOkOnTransition), 0u);
  EXPECT_EQ(RunSlideTransitionDialog(nullptr, presentation, selection, nullptr), IDOK);
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide))), 3);
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(kind, 16);
  // One undo must bring the old effect back, so the whole write has to fall under a single step.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(GetTransitionIndex(&static_cast<const qxTransitionAttrs&>(Held(slide))), before);
}

// Picks the first sound of the transition's sound page and presses OK.
void CALLBACK ChooseSoundAndPressOk(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = ::FindWindowA(nullptr, "Slide Transition");
  if (!dialog) return;
  ::KillTimer(0, timer);
  // The sound page is a child window of the dialog, and GetDlgItem searches direct children only,
  // so each child is asked for the list. Position 1 is the first sound, after "[None]".
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    HWND sounds = ::GetDlgItem(child, IDC_TS_SOUNDS);
    if (!sounds) continue;
    ::SendMessageA(sounds, CB_SETCURSEL, 1, 0);
    ::SendMessageA(child, WM_COMMAND, MAKELONG(IDC_TS_SOUNDS, CBN_SELCHANGE), static_cast<LPARAM>(sounds));
  }
  ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// No page to carry the sound item: the write fails and says so.
TEST_F(SlideTransition, AFailedWriteIsReported) {
  AddSound(presentation, "Chime");
  // An empty list, unlike a null selection, still opens the dialog.
  qxObject* empty = listOf({});
  platform::user::ClearMessageBoxRecord();
  ASSERT_NE(::SetTimer(0, 0, 1, &ChooseSoundAndPressOk), 0u);
  // The result tells how the dialog closed, so it stays IDOK though the write fails; the message
  // box carries the failure.
  EXPECT_EQ(RunSlideTransitionDialog(nullptr, presentation, empty, nullptr), IDOK);
  const auto boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Any error occurred applying the selected transition.");
  EXPECT_TRUE(platform::user::RecordedErrorBox());
  platform::user::ClearMessageBoxRecord();
}

TEST_F(SlideTransition, TheVolumeChangesTheResourceAtOnce) {
  qxObject* chime = AddSound(presentation, "Chime");
  qxObject* selection = listOf({slide});
  Run(selection, [&](TransitionDialog& d) {
    CWnd* page = &d.SoundPage();
    ChooseEntry(page, IDC_TS_SOUNDS, reinterpret_cast<LONG_PTR>(chime));
    CWnd* slider = page->GetDlgItem(IDC_TS_VOLUME);
    slider->SendMessage(TBM_SETPOS, TRUE, 70);
    // Moving the thumb by message is silent, so the scroll notice that a drag would send is added
    // by hand.
    page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, 70), static_cast<LPARAM>(slider->m_hWnd));
    // Cancel does not take the volume back, as it was written to the sound resource and not to the
    // dialog's block.
    d.SendMessage(WM_COMMAND, IDCANCEL);
  });
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  ASSERT_EQ(qxGetMediaProperties(chime, &media), qxOK);
  EXPECT_EQ(media.volume, 70);
}

TEST_F(SlideTransition, LooksAsReviewed) {
  AddSound(presentation, "Chime");
  qxObject* selection = listOf({slide});
  std::string difference = "not run";
  Run(selection, [&](TransitionDialog& d) {
    ChooseEntry(&d, IDC_TR_EFFECTS, 47);
    d.GetDlgItem(IDC_TR_SPEED)->SendMessage(TBM_SETPOS, TRUE, 30);
    // "[None]" is picked explicitly so that the picture does not depend on which sound the page
    // starts with.
    ChooseEntry(&d.SoundPage(), IDC_TS_SOUNDS, -1);
    d.GetDlgItem(IDOK)->SetFocus();
    difference = Snapshot(d.m_hWnd, "slide_transition.png");
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(difference, "0");
}

}  // namespace
