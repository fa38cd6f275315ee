// Define Pictograph over real pictographs, headless: the two modes, the
// orientation and levels written at once, a write the engine refuses told
// and undone on screen, renaming through the prompter, export and import
// of ".qpc" files, removal, and Escape during a drag.
#include "charts/define_pictograph_dlg.h"

#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "charts/pictograph_edit_window.h"
#include "charts/pictograph_layout_page.h"
#include "charts_fixture.h"

namespace {

using Dlg = bxCDefinePictographDlg;

// Drives the pictograph dialog through a subclass whose overrides replace the file dialogs and,
// when asked, the name prompter and the engine's answer to a write; the rest runs on the real
// dialog and engine. Run chooses the mode before DoModal and hands the shown dialog to the body,
// which clicks and compares the screen, the recorded writes and the properties the engine returns.
// Where the prompter or Escape needs a running modal loop, a timer callback carries on the script,
// because the body itself blocks that loop or has to return to it.
class ScriptedDefine : public qndtest::ScriptedDialog<bxCDefinePictographDlg> {
 public:
  explicit ScriptedDefine(qxObject* presentation) : ScriptedDialog(presentation, nullptr), presentation_(presentation) {}
  std::string exportPath;
  std::string importPath;
  LONG refuse = 0;           // a status the engine's writes answer instead
  std::string renamedTo;     // what the prompter would answer; empty: the real prompter
  std::vector<int> written;  // the fields written

  // Sends the command without touching the button: its check state stays as it was and a disabled
  // button does not stop it. A radio button therefore needs CheckRadioButton first.
  void Click(UINT id) {
    SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
  }
  bool Enabled(UINT id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // IsWindowVisible also asks for visible parents, so this means something only while the dialog
  // itself is shown.
  bool Shown(UINT id) { return GetDlgItem(id)->IsWindowVisible() != FALSE; }
  std::string Text(UINT id) {
    CString text;
    GetDlgItem(id)->GetWindowText(text);
    return static_cast<LPCSTR>(text);
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    CWnd* box = GetDlgItem(kPictographsId);
    for (int i = 0; i < static_cast<int>(box->SendMessage(CB_GETCOUNT)); ++i) {
      // CB_GETLBTEXT is told no buffer size, so a listed name has to fit in 64 bytes with its
      // terminator.
      char name[64] = {};
      box->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      names.emplace_back(name);
    }
    return names;
  }
  void Choose(int entry) {
    CWnd* box = GetDlgItem(kPictographsId);
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
    SendMessage(WM_COMMAND, MAKELONG(kPictographsId, CBN_SELCHANGE), static_cast<LPARAM>(box->GetSafeHwnd()));
  }

 protected:
  // Only the choice of the file is replaced; the real loader reads it. A file it cannot load gives
  // null, and FALSE tells the dialog that the import failed.
  BOOL ImportPictograph(qxObject** out) override {
    *out = LoadPictographFile(presentation_, importPath.c_str());
    return *out != nullptr;
  }
  BOOL AskExportPath(CString& path) override {
    path = exportPath.c_str();
    return TRUE;
  }
  // An empty renamedTo lets the real prompter open, which the timer-driven test needs; other
  // values answer at once as if OK had been pressed.
  BOOL AskName(CString& name) override {
    if (renamedTo.empty()) return bxCDefinePictographDlg::AskName(name);
    name = renamedTo.c_str();
    return TRUE;
  }
  // Fields are recorded before a refusal is considered, so `written` holds attempts as well as
  // successes. The numbers are indexes into `states`: 2 is the orientation, 3 the empty level and
  // 4 the full level.
  LONG WriteProperties(qxPictographAttrs& attrs) override {
    for (int field = 0; field < 5; ++field)
      if (attrs.states[field] != 0) written.push_back(field);
    // A status other than 0 is returned without calling the base, so the engine keeps its old
    // values and the dialog can read them again.
    return refuse != 0 ? refuse : bxCDefinePictographDlg::WriteProperties(attrs);
  }
  LONG WriteName(LPCSTR name) override { return refuse != 0 ? refuse : bxCDefinePictographDlg::WriteName(name); }

 private:
  qxObject* presentation_;
};

class DefinePictographTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    // The class has to exist before a dialog with such windows is made, since Windows creates no
    // window of an unregistered class.
    ASSERT_NE(RegisterPictographEditClass(), nullptr);
  }
  // The dialog in edit mode (or create mode on the pictograph) while the
  // body runs; its result.
  // Without `endAfterBody` the body leaves the dialog to end itself.
  INT_PTR Run(const std::function<void(ScriptedDefine&)>& body, qxObject* creating = nullptr,
              bool endAfterBody = true) {
    ScriptedDefine dialog(presentation);
    // Both calls must come before DoModal: in create mode without a pictograph it answers -1.
    if (creating != nullptr) {
      dialog.SetEditMode(FALSE);
      dialog.SetCurrentPictograph(creating);
    }
    dialog.body = [&](qndtest::ScriptedDialog<bxCDefinePictographDlg>& shown) {
      auto& d = static_cast<ScriptedDefine&>(shown);
      body(d);
      // A body may have ended the dialog already, and its result must stand, so a window that is
      // gone or hidden is left alone.
      if (endAfterBody && d.GetSafeHwnd() != 0 && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
    };
    return dialog.DoModal();
  }
  // Setting `all` asks for the whole set at once, so no single state needs marking. Callers use
  // the orientation, the levels and the two pages from it.
  static qxPictographAttrs Properties(qxObject* pictograph) {
    qxPictographAttrs attrs{};
    attrs.all = 1;
    EXPECT_EQ(qxGetPictographProperties(reinterpret_cast<qxPictograph*>(pictograph), &attrs), qxOK);
    return attrs;
  }
  // Asks the engine, not the dialog's list: 1 counts the lying pictographs, 0 the upright ones.
  int Count(LONG horizontal) { return static_cast<int>(ListPictographs(presentation, horizontal != 0).size()); }
  static int ItemsOn(qxPage* page) {
    int count = 0;
    qxIterator walk{};
    // The kind must be set before qxGetFirst, which starts the walk that qxGetNext continues in
    // the same iterator.
    walk.kind = qxWalkTopItems;
    qxObject* found = nullptr;
    for (LONG s = qxGetFirst(reinterpret_cast<qxObject*>(page), &walk, &found); s == qxOK && found != nullptr;
         s = qxGetNext(&walk, &found))
      ++count;
    return count;
  }
};

TEST_F(DefinePictographTest, EditModeWithoutPictographsHasNothingToExportRemoveOrRename) {
  Run([&](ScriptedDefine& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Edit Pictograph");
    EXPECT_EQ(d.Text(IDOK), "Done");
    EXPECT_FALSE(d.Shown(IDCANCEL));
    EXPECT_FALSE(d.Shown(Dlg::kNameId));
    EXPECT_TRUE(d.Listed().empty());
    for (UINT id : {Dlg::kExportId, Dlg::kRemoveId, Dlg::kRenameId}) EXPECT_FALSE(d.Enabled(id)) << id;
    EXPECT_TRUE(d.Enabled(Dlg::kImportId));
    // FALSE names the window for the empty drawing and TRUE the one for the full drawing; without
    // a pictograph they stand at the two ends of the scale.
    EXPECT_EQ(d.EditWindow(FALSE)->GetLevel(), 0);
    EXPECT_EQ(d.EditWindow(TRUE)->GetLevel(), kPictographFullLevel);
  });
}

TEST_F(DefinePictographTest, EditModeListsUprightPictographsFirstAndHorizontalTurnsBothWindows) {
  // "Trains" is made before "Trees", so the expected list cannot be the order of creation.
  AddPictograph("Trains", true);
  qxObject* trees = AddPictograph("Trees", false);
  ASSERT_EQ(Count(1), 1);
  Run([&](ScriptedDefine& d) {
    EXPECT_EQ(d.Listed(), (std::vector<std::string>{"Trees", "Trains"}));
    EXPECT_EQ(d.GetCurrentPictograph(), trees);
    EXPECT_TRUE(d.Enabled(Dlg::kRemoveId)) << "no chart uses it";
    EXPECT_EQ(d.IsDlgButtonChecked(Dlg::kVerticalId), BST_CHECKED);
    // Click sends only the command, so the radio state is set first, as an automatic radio button
    // does before it notifies.
    d.CheckRadioButton(Dlg::kVerticalId, Dlg::kHorizontalId, Dlg::kHorizontalId);
    d.Click(Dlg::kHorizontalId);
    EXPECT_FALSE(d.EditWindow(FALSE)->IsVertical());
    EXPECT_FALSE(d.EditWindow(TRUE)->IsVertical());
    // One click makes one write with a single marked field; the levels are not written along with
    // the orientation.
    EXPECT_EQ(d.written, std::vector<int>{2});
    // The level a window was dragged to is written as its own field.
    d.EditWindow(TRUE)->SetLevel(700);
    // SetLevel by itself stores nothing. The window's command to the dialog causes the write, and
    // so each level appears once in `written`, in the order sent: 4, then 3.
    d.SendMessage(WM_COMMAND, MAKELONG(Dlg::kFullWindowId, 0),
                  static_cast<LPARAM>(d.EditWindow(TRUE)->GetSafeHwnd()));
    d.EditWindow(FALSE)->SetLevel(200);
    d.SendMessage(WM_COMMAND, MAKELONG(Dlg::kEmptyWindowId, 0),
                  static_cast<LPARAM>(d.EditWindow(FALSE)->GetSafeHwnd()));
    EXPECT_EQ(d.written, (std::vector<int>{2, 4, 3}));
  });
  // Run closed the dialog with IDCANCEL, yet the values are there: each edit is stored when it is
  // made, not on closing.
  const qxPictographAttrs stored = Properties(trees);
  EXPECT_EQ(LONG{stored.horizontal}, 1);
  EXPECT_EQ(LONG{stored.emptyLevel}, 200);
  EXPECT_EQ(LONG{stored.fullLevel}, 700);
  EXPECT_EQ(Count(1), 2) << "a bar pictograph chart now lists it";
  EXPECT_EQ(Count(0), 0);
}

TEST_F(DefinePictographTest, RemoveTakesAnUnusedPictographAwayAndShowsTheNext) {
  AddPictograph("Trees", false);
  qxObject* towers = AddPictograph("Towers", false, 2);
  Run([&](ScriptedDefine& d) {
    ASSERT_EQ(d.Listed(), (std::vector<std::string>{"Trees", "Towers"}));
    d.Click(Dlg::kRemoveId);
    EXPECT_EQ(d.Listed(), std::vector<std::string>{"Towers"});
    EXPECT_EQ(d.GetCurrentPictograph(), towers);
    const qxPictographAttrs shown = Properties(towers);
    // The window must have moved on to the page of "Towers" and not still point at the removed
    // pictograph's.
    EXPECT_EQ(d.EditWindow(TRUE)->GetEditState().page, static_cast<qxPage*>(shown.fullPage));
    d.Click(Dlg::kRemoveId);
    EXPECT_TRUE(d.Listed().empty());
    // With no pictograph left the window has to let go of its page as well.
    EXPECT_EQ(d.EditWindow(FALSE)->GetEditState().page, nullptr);
    for (UINT id : {Dlg::kExportId, Dlg::kRemoveId, Dlg::kRenameId}) EXPECT_FALSE(d.Enabled(id)) << id;
  });
  EXPECT_EQ(Count(0), 0);
}

TEST_F(DefinePictographTest, AWriteTheEngineRefusesIsToldAndTheWindowsShowWhatItHolds) {
  AddPictograph("Trees", false);
  // Must exist before the dialog runs: in a headless test a real message box would wait for a
  // click that never comes.
  qndtest::RecordedMessageBoxes boxes;
  Run([&](ScriptedDefine& d) {
    // Only writes are refused from here on. Reads still reach the engine, which is how the dialog
    // gets back to the stored state.
    d.refuse = qxNotFound;
    d.CheckRadioButton(Dlg::kVerticalId, Dlg::kHorizontalId, Dlg::kHorizontalId);
    d.Click(Dlg::kHorizontalId);
    EXPECT_TRUE(d.EditWindow(FALSE)->IsVertical()) << "read again from the engine";
    EXPECT_TRUE(d.EditWindow(TRUE)->IsVertical());
    EXPECT_EQ(d.IsDlgButtonChecked(Dlg::kVerticalId), BST_CHECKED);
    d.EditWindow(TRUE)->SetLevel(300);
    d.SendMessage(WM_COMMAND, MAKELONG(Dlg::kFullWindowId, 0),
                  static_cast<LPARAM>(d.EditWindow(TRUE)->GetSafeHwnd()));
    // The 300 was on screen only; after the refusal the window shows the full level the engine
    // still holds.
    EXPECT_EQ(d.EditWindow(TRUE)->GetLevel(), kPictographFullLevel);
    d.renamedTo = "Oaks";
    d.Click(Dlg::kRenameId);
    EXPECT_EQ(d.Listed(), std::vector<std::string>{"Trees"});
  });
  // One text for each refused write, in the order of the three attempts in the body.
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"The pictograph's orientation could not be stored.",
                                                   "The pictograph's 100% display level could not be stored.",
                                                   "The pictograph's name could not be stored."}));
}

// The prompter over Define Pictograph, driven from its own modal loop.
struct PrompterScript {
  // Static, since a timer callback gets no pointer to an object. The values outlive the prompter
  // and are checked after Run.
  static inline std::vector<std::string> seen;
  static inline std::vector<bool> okEnabled;
  static inline int step = 0;
  // Finds the first direct child of class "Edit", ignoring case, so the script does not depend on
  // the control's id.
  static HWND Edit(HWND prompter) {
    for (HWND child = GetWindow(prompter, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(child, cls, sizeof cls);
      if (lstrcmpiA(cls, "Edit") == 0) return child;
    }
    return 0;
  }
  // Does one step per tick, so the prompter's loop can handle the typed characters in between:
  // what step 0 types is read in step 1. While another window is active the tick returns with
  // `step` unchanged, and the next one tries again.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND prompter = GetActiveWindow();
    char caption[64] = {};
    GetWindowTextA(prompter, caption, sizeof caption);
    if (lstrcmpA(caption, "Rename Pictograph") != 0) return;
    const HWND edit = Edit(prompter);
    char text[128] = {};
    switch (step++) {
      case 0:
        // Selecting from 0 to -1 marks the whole text, so the characters typed next replace it.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        // Forty characters go past the limit; the next step finds 32 of them in the edit.
        for (char c : std::string(40, 'x')) platform::display::InjectChar(c);
        break;
      case 1:
        GetWindowTextA(edit, text, sizeof text);
        seen.emplace_back(text);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        for (char c : std::string("   ")) platform::display::InjectChar(c);
        break;
      case 2:
        // Read one tick after the three blanks were typed, this gives the first entry, false. The
        // default step adds true for "Oaks".
        okEnabled.push_back(IsWindowEnabled(GetDlgItem(prompter, IDOK)) != FALSE);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        for (char c : std::string("Oaks")) platform::display::InjectChar(c);
        break;
      default:
        okEnabled.push_back(IsWindowEnabled(GetDlgItem(prompter, IDOK)) != FALSE);
        // The timer stops before OK goes out, so no further tick can start another step. OK is
        // posted, not sent, so the callback returns before the prompter closes.
        KillTimer(0, id);
        PostMessageA(prompter, WM_COMMAND, IDOK, 0);
        break;
    }
  }
};

TEST_F(DefinePictographTest, TheNameStopsAtThirtyTwoCharactersAndBlanksKeepOkDisabled) {
  qxObject* trees = AddPictograph("Trees", false);
  Run([&](ScriptedDefine& d) {
    // A timer without a window gets its id from SetTimer and runs from the thread's message queue.
    // It therefore ticks inside the prompter's loop while Click has not yet returned.
    const UINT_PTR timer = SetTimer(0, 0, 20, &PrompterScript::Tick);
    d.Click(Dlg::kRenameId);
    // Covers the case where the script did not reach its last step; for a timer already stopped
    // the call has no effect.
    KillTimer(0, timer);
    EXPECT_EQ(d.Listed(), std::vector<std::string>{"Oaks"});
    EXPECT_EQ(d.GetCurrentPictograph(), trees);
  });
  ASSERT_EQ(PrompterScript::seen.size(), 1u);
  EXPECT_EQ(PrompterScript::seen[0], std::string(32, 'x'));
  EXPECT_EQ(PrompterScript::okEnabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(nameOf(trees), "Oaks");
}

TEST_F(DefinePictographTest, CreateModeShowsTheNewPictographAloneAndCancelLeavesItToTheCaller) {
  qxObject* made = AddPictograph("Untitled", false, 2);
  const INT_PTR result = Run(
      [&](ScriptedDefine& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Create Pictograph");
        EXPECT_EQ(d.Text(Dlg::kNameId), "Untitled");
        for (UINT id : {Dlg::kPictographsId, Dlg::kRemoveId, Dlg::kImportId}) EXPECT_FALSE(d.Shown(id)) << id;
        EXPECT_TRUE(d.Shown(IDCANCEL));
        CRect exportPlace, removePlace;
        d.GetDlgItem(Dlg::kExportId)->GetWindowRect(&exportPlace);
        d.GetDlgItem(Dlg::kRemoveId)->GetWindowRect(&removePlace);
        // Create mode puts Export where the hidden Remove button is. Both rectangles are in screen
        // coordinates and can be compared as they are.
        EXPECT_TRUE(EqualRect(&exportPlace, &removePlace));
        EXPECT_TRUE(d.Enabled(Dlg::kExportId));
        d.EndDialog(IDCANCEL);
      },
      made);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Count(0), 1) << "the command that opened the dialog deletes it";
  ScriptedDefine none(presentation);
  none.SetEditMode(FALSE);
  EXPECT_EQ(none.DoModal(), -1) << "create mode needs its pictograph";
}

TEST_F(DefinePictographTest, AnExportedPictographImportsBackEqualAndADamagedFileAddsNothing) {
  qxObject* trees = AddPictograph("Trees", false, 2);
  qxPictographAttrs levels{};
  // Marks the two level fields alone for writing. 128 and 896 differ from each other and from the
  // ends of the scale, so an import that fell back to those ends would show.
  levels.states[3] = levels.states[4] = qxStateValid;
  levels.emptyLevel = 128;
  levels.fullLevel = 896;
  ASSERT_EQ(qxSetPictographProperties(reinterpret_cast<qxPictograph*>(trees), &levels), qxOK);
  const std::filesystem::path folder = Folder("define_pictograph");
  const std::string file = windowsPath(folder / "Trees.qpc");
  const std::string damaged = windowsPath(folder / "Damaged.qpc");
  qndtest::RecordedMessageBoxes boxes;
  Run([&](ScriptedDefine& d) {
    d.exportPath = file;
    d.Click(Dlg::kExportId);
    ASSERT_TRUE(std::filesystem::exists(folder / "Trees.qpc"));
    // Cut short: the pictograph's record is there, its second page is not.
    std::ifstream in(folder / "Trees.qpc", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps two thirds of the bytes, rounded down: 100 would become 66. The unnamed stream closes
    // at the end of the statement, so the file is complete before the import reads it.
    std::ofstream(folder / "Damaged.qpc", std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
    // The damaged file goes first, while the list has a single entry, so anything it added would
    // show at once.
    d.importPath = damaged;
    d.Click(Dlg::kImportId);
    EXPECT_EQ(d.Listed(), std::vector<std::string>{"Trees"});
    d.importPath = file;
    d.Click(Dlg::kImportId);
    EXPECT_EQ(d.Listed(), (std::vector<std::string>{"Trees", "Trees"}));
    EXPECT_NE(d.GetCurrentPictograph(), trees) << "the imported one is chosen";
  });
  // Exactly one message, for the damaged file; the export and the good import report nothing.
  EXPECT_EQ(boxes.texts, std::vector<std::string>{damaged + " could not be loaded as a valid resource."});
  ASSERT_EQ(Count(0), 2);
  qxIterator walk{};
  walk.kind = qxWalkPictographs;
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &walk, &first), qxOK);
  // qxGetNext is given the current item in the same variable that takes the next one. Starting
  // from a copy keeps `first`.
  second = first;
  ASSERT_EQ(qxGetNext(&walk, &second), qxOK);
  const qxPictographAttrs a = Properties(first), b = Properties(second);
  EXPECT_EQ(LONG{b.horizontal}, LONG{a.horizontal});
  EXPECT_EQ(LONG{b.emptyLevel}, 128);
  EXPECT_EQ(LONG{b.fullLevel}, 896);
  // The item counts show that the file carries the drawings too, not just the settings.
  // AddPictograph was asked for two items.
  EXPECT_EQ(ItemsOn(b.emptyPage), ItemsOn(a.emptyPage));
  EXPECT_EQ(ItemsOn(b.fullPage), 2);
}

// Escape reaches the dialog through its own loop, after the script's step.
struct EscapeCheck {
  static inline ScriptedDefine* dialog = nullptr;
  static inline bool trackingAfter = true;
  static inline bool openAfter = false;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(0, id);
    // Both states must be read before Enter is injected, because Enter ends the dialog.
    trackingAfter = dialog->EditWindow(TRUE)->IsTracking() != FALSE;
    openAfter = dialog->IsWindowVisible() != FALSE;
    // Enter now ends the dialog: nothing is being dragged.
    platform::display::InjectKey(VK_RETURN, true);
    platform::display::InjectKey(VK_RETURN, false);
  }
};

TEST_F(DefinePictographTest, EscapeDuringADragEndsOnlyTheDrag) {
  AddPictograph("Trees", false, 2);
  const INT_PTR result = Run([&](ScriptedDefine& d) {
    bxCPictographEditWindow* window = d.EditWindow(TRUE);
    const RECT& inner = window->GetInnerRect();
    // Halfway across and two pixels below the inner top, so an inner top of 10 gives 12. The
    // assertion on IsTracking confirms that a press there starts a drag.
    POINT press{(inner.left + inner.right) / 2, inner.top + 2};
    window->ClientToScreen(&press);
    platform::display::InjectMouse(press.x, press.y);
    platform::display::InjectMouse(press.x, press.y, platform::display::Button::Left, true);
    // Injected input waits in the queue; pumping delivers the press before IsTracking is asked.
    qndtest::PumpMessages();
    ASSERT_TRUE(window->IsTracking());
    // Escape is not pumped here. It has to pass through the dialog's own loop, which is where
    // Escape would normally turn into a cancel.
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
    EscapeCheck::dialog = &d;
    // Timer messages come after waiting input, so Escape is handled before the check. Run is told
    // not to end the dialog, as the body returns while Escape is still queued.
    SetTimer(0, 0, 50, &EscapeCheck::Tick);
  }, nullptr, false);
  EXPECT_FALSE(EscapeCheck::trackingAfter);
  EXPECT_TRUE(EscapeCheck::openAfter) << "the dialog stays open";
  // IDOK comes from the Enter the timer injected; IDCANCEL would mean that Escape had closed the
  // dialog.
  EXPECT_EQ(result, IDOK);
}

TEST_F(DefinePictographTest, TheDialogLooksAsReviewed) {
  AddPictograph("Trains", true);
  AddPictograph("Trees", false, 2);
  Run([&](ScriptedDefine& d) {
    // The second drawing with its first picture selected and a level set.
    bxCPictographEditWindow* window = d.EditWindow(TRUE);
    const RECT& inner = window->GetInnerRect();
    // A fifth of the way across lies in the left one of two pictures side by side: with inner
    // edges at 10 and 110, x is 30.
    POINT at{inner.left + (inner.right - inner.left) / 5, (inner.top + inner.bottom) / 2};
    window->ClientToScreen(&at);
    platform::display::InjectMouse(at.x, at.y);
    platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
    platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
    qndtest::PumpMessages();
    // No command follows, so the level shows in the picture without being written to the engine.
    d.EditWindow(FALSE)->SetLevel(256);
    EXPECT_EQ(Golden(d.GetSafeHwnd(), "define_pictograph.png"), "0");
  });
}

}  // namespace
