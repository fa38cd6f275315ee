// The General and Display pages in the Options sheet over a new
// presentation, driven as a user drives them: the sheet asks every shown
// page to validate before any of them applies.
#include "options/display_options_page.h"
#include "options/general_options_page.h"
#include "options/option_pages_ids.h"
#include "options/options_sheet.h"

#include <platform/display.h>
#include <platform/paths.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>
#include <qndul50/prompts.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/spell_dictionary.h"
#include "controls/unit_edit.h"
#include "shell/tests/shell_fixture.h"

namespace {

// The Options sheet with its pages made as the Options command makes them.
class TestSheet : public bxCOptionsSheet {
 public:
  // The pages are made here and not in DoModal, so a document has to be in the state a test wants
  // before its sheet is constructed.
  explicit TestSheet(bxCQndDoc* doc) : bxCOptionsSheet(doc, nullptr) { EXPECT_TRUE(AddPages()); }
  // Undoes AddPages, which the constructor called.
  ~TestSheet() override { DeletePages(); }
  bxCGeneralOptionsPage& General() const { return *GetGeneralPage(); }
  bxCDisplayOptionsPage& Display() const { return *GetDisplayPage(); }
};

using ScriptedSheet = qndtest::ScriptedDialog<TestSheet>;

// Records the commands posted to it, standing in for the main window.
class CommandRecorder : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  // Commands are recorded and go no further, so none of them acts on the shell. The low word of
  // wParam is the command's id.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(LOWORD(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A document whose presentation can be taken away while a page is made.
class TestDoc : public bxCQndDoc {
 public:
  // Installs the given presentation and returns the one held before, so a second call with the
  // returned pointer restores it.
  qxObject* Swap(qxObject* presentation) {
    std::swap(presentation, m_pPresentation);
    return presentation;
  }
};

// A speller whose library loads or not and that opens every dictionary.
class StandInSpeller : public bxCSpellDictionary {
 public:
  // The flag decides only whether the library loads; both kinds of dictionary open either way,
  // which leaves the loading as the one thing that varies.
  explicit StandInSpeller(bool loads) : loads_(loads) {}
  BOOL LoadSpellerLibrary() override { return loads_; }
  BOOL OpenMainDictionary(LPCSTR) override { return TRUE; }
  BOOL OpenUserDictionary(LPCSTR, BOOL) override { return TRUE; }

 private:
  bool loads_;
};

class StandInSpelling : public qndTextFormattingServices {
 public:
  explicit StandInSpelling(bool loads) : loads_(loads) {}
  std::unique_ptr<bxCSpellDictionary> CreateSpellDictionary() override {
    return std::make_unique<StandInSpeller>(loads_);
  }

 private:
  bool loads_;
};

// Closes the first window other than the sheet that becomes active while
// it runs, keeping its caption.
class DialogCloser {
 public:
  // The timer has no window and its callback gets no pointer to this object, so sheet and captions
  // are static. One closer at a time can therefore be in use, and a new one drops the captions of
  // the last.
  explicit DialogCloser(HWND sheet) {
    sheet_ = sheet;
    captions_.clear();
    timer_ = ::SetTimer(0, 0, 5, &DialogCloser::Tick);
  }
  ~DialogCloser() { ::KillTimer(0, timer_); }
  static const std::vector<std::string>& Captions() { return captions_; }

 private:
  // Runs from whichever message loop is active, including that of a modal dialog, and so can close
  // a dialog while the click that opened it is still waiting.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    const HWND active = ::GetActiveWindow();
    // Without the second test the timer would cancel the sheet under test.
    if (active == 0 || active == sheet_) return;
    char caption[128] = {};
    ::GetWindowTextA(active, caption, sizeof caption);
    captions_.emplace_back(caption);
    ::SendMessageA(active, WM_COMMAND, IDCANCEL, 0);
  }
  static inline HWND sheet_ = 0;
  static inline std::vector<std::string> captions_;
  UINT_PTR timer_ = 0;
};

// Opens a shell with a presentation of known properties and puts a recorder in the main window's
// place.
class OptionPagesTest : public qndtest_shell::ShellTest<bxCQndApp, TestDoc> {
 protected:
  void SetUp() override {
    OpenShell("Option pages", RECT{0, 0, 640, 480}, true);
    // A dialog can only create controls of window classes already registered, so this comes before
    // any sheet is shown.
    RegisterUnitEditClass();
    ASSERT_TRUE(recorder.CreateEx(0, "Static", "recorder", WS_CHILD, RECT{0, 0, 1, 1}, &frame, 99));
    // Commands for the main window now arrive at the recorder instead of the frame.
    app->m_pMainWnd = &recorder;
    qxPresentationProps props{};
    // The State members mark which properties the call sets. showGrid, the underline switch and
    // the link colour switch stay zero in props and are thereby set to off.
    props.showGridState = props.snapState = props.autoGridState = props.gridXState = props.gridYState = 1;
    props.underlineState = props.linkColorOnState = props.linkColorState = 1;
    // The tests' figures give 65536 units to the inch, so 16384 is a quarter of an inch.
    props.gridX = props.gridY = qxMeasure{qxUnitInches, 16384};
    props.linkColor = 0x00FF0000;
    ASSERT_EQ(qxSetObjectProperties(Presentation(), &props), qxOK);
  }
  void TearDown() override {
    // The frame is put back first, so the program does not point at a destroyed window while the
    // shell closes.
    app->m_pMainWnd = &frame;
    recorder.DestroyWindow();
    CloseShell();
    // The main window's end asked the loop to quit; the next test's sheet
    // must not take that for its own.
    MSG quit;
    while (PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  qxPresentationProps Properties() {
    qxPresentationProps props{};
    // Asks for the whole set of properties instead of marking them one by one.
    props.all = 1;
    EXPECT_EQ(qxGetObjectProperties(Presentation(), &props), qxOK);
    return props;
  }
  // For numeric preferences only: number 7 holds a pointer to text and is read without this cast.
  LONG Preference(int number) { return static_cast<LONG>(app->GetPreference(number)); }
  static std::string Text(CWnd* page, UINT id) {
    CString text;
    page->GetDlgItemText(id, text);
    return std::string(text);
  }
  static std::vector<std::string> Items(CWnd* page, UINT id) {
    std::vector<std::string> items;
    CWnd* combo = page->GetDlgItem(id);
    const auto count = combo->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
      // CB_GETLBTEXT is given no buffer size, so an entry has to fit in 255 characters and the
      // null.
      char text[256] = {};
      combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  // Chooses the entry of a drop-down list as a click on it would.
  static void Choose(CWnd* page, UINT id, const char* text) {
    CWnd* combo = page->GetDlgItem(id);
    // The -1 starts the search at the top of the list; a missing entry gives a negative index and
    // fails the test.
    const auto index =
        combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(index, 0) << text;
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    // CB_SETCURSEL sends no notification, so the page is told of the change by hand, as it would
    // be after a user's choice.
    page->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  // BM_CLICK makes the button notify its page, so the page's own handler runs and not only the
  // check mark changes.
  static void Click(CWnd* page, UINT id) { ::SendMessageA(::GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0); }
  static void Type(CWnd* page, UINT id, const char* text) { qndtest::TypeInto(::GetDlgItem(page->m_hWnd, id), text); }
  static void ShowDisplay(ScriptedSheet& sheet) {
    sheet.SetActivePage(sheet.FindPageSlot(&sheet.Display()));
    qndtest::PumpMessages();
  }
  static void PressOk(ScriptedSheet& sheet) { ::SendMessageA(sheet.m_hWnd, WM_COMMAND, IDOK, 0); }
  static void PressCancel(ScriptedSheet& sheet) { ::SendMessageA(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0); }
  // Pending messages and the repaint come first, so that the picture does not catch the sheet half
  // drawn.
  void ExpectLooksAsReviewed(CWnd& sheet, const char* name) {
    qndtest::PumpMessages();
    ::UpdateWindow(sheet.m_hWnd);
    const std::string shot = (folder / name).string();
    ASSERT_TRUE(platform::display::SaveWindowPng(sheet.m_hWnd, shot));
    EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
  }
  // A program folder of the test's own, which holds the main dictionaries.
  std::filesystem::path ExeFolder() {
    const std::filesystem::path exe = folder / "exe";
    std::filesystem::create_directories(exe);
    // GetDirectory looks the folder up under this entry, so it has to be written before a page
    // lists the dictionaries.
    app->GetMachineStore()->WriteString("Directories", "Exe", platform::WindowsPath(exe.string()).c_str());
    return exe;
  }

  void AddMasters() {
    for (const char* name : {"Title Page", "1 Column", "2 Columns"}) {
      // nameState marks the name as the attribute to set. The masters are added in this order,
      // which the list is expected to keep.
      qxNameAttrs attrs{};
      attrs.nameState = 1;
      attrs.name = name;
      ASSERT_EQ(qxSetObjectName(AddPage(qxTypeMaster), &attrs), qxOK);
    }
  }

  CommandRecorder recorder;
};

TEST_F(OptionPagesTest, TheGeneralPageListsTheDictionariesInUpperCaseAndOkKeepsTheChosenOne) {
  const std::filesystem::path exe = ExeFolder();
  // Three spellings cover the filter and the case: both .spl files are listed, the .txt file is
  // not.
  for (const char* name : {"usEng.spl", "Legal.Spl", "readme.txt"}) std::ofstream(exe / name) << "words";
  CString exeText;
  app->GetDirectory("Exe", "", exeText);
  // The case differs from the file's usEng.spl, yet its entry has to come up selected.
  doc->SetMainDictionaryPath(exeText + "useng.SPL");
  AddMasters();
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    qndtest::PumpMessages();
    EXPECT_EQ(Items(&d.General(), IDC_GEN_MAIN_DICTIONARY), (std::vector<std::string>{"LEGAL.SPL", "USENG.SPL"}));
    EXPECT_EQ(Text(&d.General(), IDC_GEN_MAIN_DICTIONARY), "USENG.SPL");
    ExpectLooksAsReviewed(d, "general_options_page.png");
    Choose(&d.General(), IDC_GEN_MAIN_DICTIONARY, "LEGAL.SPL");
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  CString path;
  doc->GetMainDictionaryPath(path);
  // What is stored is the folder followed by the upper-case list entry, not the file's own
  // spelling.
  EXPECT_EQ(std::string(path), std::string(exeText) + "LEGAL.SPL");
}

TEST_F(OptionPagesTest, TheMasterListHoldsThePresentationsMastersAndTheDefaultIsOneColumn) {
  AddMasters();
  // In the order of the presentation's masters.
  const std::vector<std::string> masters{"Title Page", "1 Column", "2 Columns"};
  // This preference holds text, returned as a pointer inside the number, hence the cast.
  EXPECT_EQ(std::string(reinterpret_cast<LPCSTR>(app->GetPreference(7))), "1 Column");
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    qndtest::PumpMessages();
    EXPECT_EQ(d.General().m_strDefaultMaster, "1 Column");
    EXPECT_EQ(Items(&d.General(), IDC_GEN_DEFAULT_MASTER), masters);
    EXPECT_EQ(Text(&d.General(), IDC_GEN_DEFAULT_MASTER), "1 Column");
    Choose(&d.General(), IDC_GEN_DEFAULT_MASTER, "Title Page");
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(std::string(reinterpret_cast<LPCSTR>(app->GetPreference(7))), "Title Page");
}

// 16384 / 65536 is 0.25 inch, and 0.25 * 25.4 is 6.35 mm. The texts change with the choice, while
// the unit preference still reads 1 after Cancel.
TEST_F(OptionPagesTest, ChoosingMillimetersShowsBothSpacingsInMillimetersAtOnce) {
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    ShowDisplay(d);
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_HORIZONTAL), "0.25\"");
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_VERTICAL), "0.25\"");
    ExpectLooksAsReviewed(d, "display_options_page.png");
    Choose(&d.Display(), IDC_DSP_UNITS, "Millimeters");
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_HORIZONTAL), "6.35mm");
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_VERTICAL), "6.35mm");
    PressCancel(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(Preference(0), 1);
}

// Changes on both pages are pending when the Display page refuses. The General page's valid change
// has to be held back too, which holds only if validation of all pages comes before the first
// apply.
TEST_F(OptionPagesTest, AVerticalSpacingOfOneHundredthOfAnInchRefusesOkAndNothingIsApplied) {
  const LONG updateLinks = Preference(3);
  const LONG tip = Preference(2);
  ScriptedSheet sheet(doc.get());
  bool stayedOpen = false;
  sheet.body = [&](ScriptedSheet& d) {
    qndtest::PumpMessages();
    Click(&d.General(), IDC_GEN_UPDATE_LINKS);
    ShowDisplay(d);
    Click(&d.Display(), IDC_DSP_SHOW_GRID);
    Click(&d.Display(), IDC_DSP_TIP);
    Type(&d.Display(), IDC_DSP_VERTICAL, "0.01");
    // The focus is elsewhere when OK is pressed.
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDOK));
    PressOk(d);
    qndtest::PumpMessages();
    stayedOpen = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
    EXPECT_EQ(d.GetActivePage(), &d.Display());
    const HWND vertical = ::GetDlgItem(d.Display().m_hWnd, IDC_DSP_VERTICAL);
    // The focus was on OK, so finding it in the edit, with the whole text selected as checked
    // below, shows that the refusal moved it.
    EXPECT_EQ(::GetFocus(), vertical);
    DWORD start = 0, end = 0;
    ::SendMessageA(vertical, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(::GetWindowTextLengthA(vertical)));
    EXPECT_FALSE(d.GetViewsChanged());
    EXPECT_EQ(Preference(3), updateLinks);
    EXPECT_EQ(Preference(2), tip);
    // The unary plus makes a copy of the value, so the macro does not bind a reference to the
    // structure's field.
    EXPECT_EQ(+Properties().showGrid, 0);
    PressCancel(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Preference(3), updateLinks);
  EXPECT_EQ(Preference(2), tip);
  const qxPresentationProps after = Properties();
  EXPECT_EQ(+after.showGrid, 0);
  EXPECT_EQ(+after.gridY.value, 16384);
  EXPECT_TRUE(recorder.commands.empty());
}

TEST_F(OptionPagesTest, PixelsAndOkPostTheMainWindowsPixelsCommandAndWriteTheProperties) {
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    ShowDisplay(d);
    Choose(&d.Display(), IDC_DSP_UNITS, "Pixels");
    Click(&d.Display(), IDC_DSP_SHOW_GRID);
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The command is posted, not sent, so the recorder gets it only once messages are pumped.
  qndtest::PumpMessages();
  EXPECT_EQ(recorder.commands, std::vector<UINT>{42064});
  EXPECT_EQ(Preference(0), 3);
  EXPECT_TRUE(sheet.GetViewsChanged());
  const qxPresentationProps after = Properties();
  EXPECT_EQ(+after.showGrid, 1);
  // Choosing pixels changes how spacings are shown; the stored measure keeps its unit and value.
  EXPECT_EQ(+after.gridX.unit, qxUnitInches);
  EXPECT_EQ(+after.gridX.value, 16384);
  EXPECT_EQ(+after.linkColor, 0x00FF0000u);
}

TEST_F(OptionPagesTest, ReenablingConfirmationsDeletesTheSectionOnlyOnYes) {
  const struct {
    int answer;
    bool kept;
  } cases[] = {{IDNO, true}, {IDYES, false}};
  for (const auto& c : cases) {
    bxCSettings* store = app->GetUserStore();
    // Written anew for each case, since the one answered with Yes deletes the section.
    ASSERT_TRUE(store->WriteInt(BX_CONFIRMATIONS_SECTION, "SorterSlideDelete", 1));
    qndtest::RecordedMessageBoxes boxes(c.answer);
    ScriptedSheet sheet(doc.get());
    sheet.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
      Click(&d.General(), IDC_GEN_REENABLE_CONFIRMATIONS);
      // The sheet is cancelled in both cases, so the deletion has to come from the answered
      // question and not from OK.
      PressCancel(d);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "This will re-enable all confirmation message boxes.\nDo you wish to continue?"});
    LONG value = 0;
    // GetInt's result, not the value, tells whether the entry is still there.
    EXPECT_EQ(store->GetInt(BX_CONFIRMATIONS_SECTION, "SorterSlideDelete", 0, &value) != FALSE, c.kept) << c.answer;
  }
}

TEST_F(OptionPagesTest, UserDictionariesOpensOnlyWhenTheSpellerCanOpenTheDictionaries) {
  const struct {
    bool loads;
    std::vector<std::string> shown;
  } cases[] = {{false, {}}, {true, {"User Dictionaries"}}};
  for (const auto& c : cases) {
    // The speller is replaced before the sheet is made; each case gets its own answer about
    // loading.
    app->m_neighbours.textFormatting = std::make_unique<StandInSpelling>(c.loads);
    ScriptedSheet sheet(doc.get());
    std::vector<std::string> shown;
    sheet.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
      {
        // The inner block ends the timer before Cancel is pressed. When the dialog opens, the
        // click below returns only after the closer has cancelled it; when the library does not
        // load, there is nothing to close.
        DialogCloser closer(d.m_hWnd);
        Click(&d.General(), IDC_GEN_USER_DICTIONARIES);
        shown = DialogCloser::Captions();
      }
      PressCancel(d);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.shown) << c.loads;
    // The dictionaries opened for the dialog are closed again.
    doc->CloseSpeller();
  }
}

TEST_F(OptionPagesTest, TheDisplayPageMarksTheDocumentChangedOnlyWhenItsPropertiesChanged) {
  doc->SetModifiedFlag(FALSE);
  // The unchanged case has to come first, as the modified flag is cleared only once, before the
  // loop.
  for (const bool change : {false, true}) {
    ScriptedSheet sheet(doc.get());
    sheet.body = [&](ScriptedSheet& d) {
      ShowDisplay(d);
      if (change) Click(&d.Display(), IDC_DSP_LINKS_UNDERLINED);
      PressOk(d);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(doc->IsModified(), change ? TRUE : FALSE) << (change ? "links underlined" : "nothing changed");
  }
  const qxPresentationProps after = Properties();
  EXPECT_EQ(+after.linksUnderlined, 1);
  EXPECT_EQ(+after.gridX.value, 16384) << "what was not changed is kept";
  EXPECT_EQ(+after.linkColor, 0x00FF0000u);
}

// 5000 units are 0.0763 inch, shown as 0.08; reading that text back would give about 5243. The
// untouched spacing therefore has to come from the stored value, even after the units changed. The
// typed 12.7 mm is half an inch, 32768.
TEST_F(OptionPagesTest, ASpacingLeftAsShownKeepsItsExactValueATypedOneIsRead) {
  qxPresentationProps props{};
  props.gridXState = props.gridYState = 1;
  props.gridX = props.gridY = qxMeasure{qxUnitInches, 5000};
  ASSERT_EQ(qxSetObjectProperties(Presentation(), &props), qxOK);
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    ShowDisplay(d);
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_HORIZONTAL), "0.08\"");
    Choose(&d.Display(), IDC_DSP_UNITS, "Millimeters");
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_HORIZONTAL), "1.94mm");
    Type(&d.Display(), IDC_DSP_VERTICAL, "12.7");
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const qxPresentationProps after = Properties();
  EXPECT_EQ(+after.gridX.value, 5000);
  EXPECT_EQ(+after.gridY.value, 32768);
}

TEST_F(OptionPagesTest, WithoutReadablePropertiesThePageShowsDefaultsAndStillWritesThemOnOk) {
  // The presentation is missing only while the constructor makes the pages. It is back before
  // DoModal, so OK has somewhere to write the defaults.
  qxObject* presentation = doc->Swap(nullptr);
  ScriptedSheet sheet(doc.get());
  doc->Swap(presentation);
  EXPECT_EQ(sheet.Display().m_nGridX, 4096);
  EXPECT_EQ(sheet.Display().m_nGridY, 4096);
  sheet.body = [&](ScriptedSheet& d) {
    ShowDisplay(d);
    // 4096 / 65536 is 0.0625 inch, shown with two decimals.
    EXPECT_EQ(Text(&d.Display(), IDC_DSP_HORIZONTAL), "0.06\"");
    EXPECT_EQ(d.Display().IsDlgButtonChecked(IDC_DSP_SHOW_GRID), 0u);
    EXPECT_EQ(d.Display().IsDlgButtonChecked(IDC_DSP_LINKS_UNDERLINED), 0u);
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const qxPresentationProps after = Properties();
  EXPECT_EQ(+after.gridX.value, 4096);
  EXPECT_EQ(+after.gridY.value, 4096);
  // The fixture's link colour is replaced by 0: the page writes what it shows even though nothing
  // was edited.
  EXPECT_EQ(+after.linkColor, 0u);
  EXPECT_TRUE(sheet.GetViewsChanged());
}

TEST_F(OptionPagesTest, TheLinkColourButtonAndTheSpacingsFollowTheirSwitches) {
  ScriptedSheet sheet(doc.get());
  sheet.body = [&](ScriptedSheet& d) {
    ShowDisplay(d);
    const auto enabled = [&](UINT id) { return ::IsWindowEnabled(::GetDlgItem(d.Display().m_hWnd, id)) != FALSE; };
    // SetUp leaves the link colour switched off, so the button starts disabled and one click on
    // the switch is enough to enable it.
    EXPECT_FALSE(enabled(IDC_DSP_LINK_COLOR));
    Click(&d.Display(), IDC_DSP_LINKS_USE_COLOR);
    EXPECT_TRUE(enabled(IDC_DSP_LINK_COLOR));
    for (UINT id : {IDC_DSP_HORIZONTAL, IDC_DSP_VERTICAL, IDC_DSP_HORIZONTAL_LABEL, IDC_DSP_VERTICAL_LABEL})
      EXPECT_TRUE(enabled(id)) << id;
    // Hidden, not merely disabled, so it is tested for visibility.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.Display().m_hWnd, IDC_DSP_GRID_CUSTOM)));
    PressOk(d);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(+Properties().linkColorOn, 1);
}

}  // namespace
