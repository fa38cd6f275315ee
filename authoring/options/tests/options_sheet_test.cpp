// The Options sheet run modally with injected input: its tabs, the
// Slideshow page's options going into the block, the Save page's settings
// record, the Print page's preferences, the narration list the recording
// device allows, and an OK that a page refuses applying nothing.
#include "options/options_sheet.h"

#include <platform/display.h>
#include <platform/user.h>
#include <platform/wave.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "controls/formatted_edit.h"
#include "controls/notation_pens.h"
#include "dialog_input.h"
#include "options/options_ids.h"
#include "options/option_services.h"
#include "options/options_page.h"
#include "options/print_options_page.h"
#include "options/save_options_page.h"
#include "options/slideshow_options_page.h"

// Scripts clicks and typing inside the sheet's modal loop and then compares the three places an OK
// writes to: the options block, the presentation's settings record and the program's numbered
// preferences. Most tests go through the fixture's Run, which loads the block, runs a `body` while
// the sheet is open and stores the block back after IDOK. The last ones let bxCOptionServices
// create the sheet, so a thread timer has to find the window and call g_runningSheetScript. Either
// way the script must end by closing the sheet, or the modal call does not return. A page takes
// part in OK once its tab has been shown, which is why the scripts visit tabs they do not
// otherwise use.
extern "C" BOOL bxRegisterControlClasses();

namespace {

using actors_test::Checked;
using actors_test::ClickAt;
using actors_test::ClickOn;
using actors_test::Enabled;
using actors_test::TypeInto;
using actors_test::WindowText;
using ScriptedOptionsSheet = qndtest::ScriptedDialog<bxCOptionsSheet>;

// A page that refuses the sheet's OK as the Display page does for a grid
// spacing out of range, until told to accept.
class RefusingPage : public bxCOptionsPage {
 public:
  RefusingPage(bxCOptionsSheetLink* link, CWnd* parent) : bxCOptionsPage(641, parent), m_pLink(link) {}
  // Returning FALSE is what stops the sheet's OK. The page first hands the link itself and a
  // callback, which the sheet runs when it brings this page forward, so `selected` counts how
  // often the user was led to the bad value. The callback holds a plain pointer to the page, which
  // must therefore outlive its use.
  BOOL ValidateOptions() override {
    if (!refuse) return TRUE;
    m_pLink->SetInvalidPage(this, [this] { ++selected; });
    return FALSE;
  }
  void ApplyOptions() override { ++applied; }
  bool refuse = true;
  int selected = 0;
  int applied = 0;

 private:
  bxCOptionsSheetLink* m_pLink;
};

class OptionsSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    // Window classes come before any sheet: a dialog whose template names an unregistered class
    // cannot be created.
    ASSERT_TRUE(bxRegisterControlClasses());
    RegisterFormattedEditClass();
    // The record is shared by the whole process; clearing it lets a test count its own beeps.
    platform::user::ClearMessageBoxRecord();
    // The mask 0xFFF sets the twelve bits from WAVE_FORMAT_1M08 to WAVE_FORMAT_4S16, so the
    // narration list is full unless a test narrows it.
    platform::mm::SetWaveInputCaps(true, 0xFFF);
    ASSERT_TRUE(doc.OnNewDocument());
    presentation = doc.GetPresentation();
    ASSERT_NE(presentation, nullptr);
    // Asks the engine for the whole block instead of single options picked by their states.
    options.all = 1;
    ASSERT_EQ(qxGetPresentationOptions(presentation, &options), qxOK);
    // The program's save settings outlive a presentation: each test starts
    // from the same ones.
    qxPresentationSettings settings = Settings();
    const LONG start[] = {1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 10};
    // Writes twelve LONGs over the fields that start at `backup`, so these must stay adjacent and
    // in this order. The last one is timedSaveMinutes, here 10.
    std::memcpy(&settings.backup, start, sizeof start);
    ASSERT_EQ(qxSetPresentationSettings(presentation, &settings), qxOK);
  }
  // The device's formats are process state too, and the narration tests change them.
  void TearDown() override { platform::mm::SetWaveInputCaps(true, 0xFFF); }

  // Runs the sheet over the document, the options loaded, with `body`.
  INT_PTR Run(const std::function<void(ScriptedOptionsSheet&)>& body) {
    // The block goes in before the modal loop and comes back after IDOK alone, so a cancelled run
    // leaves `options` as the test set it. The play request is read whatever the answer.
    ScriptedOptionsSheet sheet(&doc, nullptr);
    EXPECT_TRUE(sheet.AddPages());
    sheet.LoadFromOptions(options);
    sheet.body = body;
    const INT_PTR answer = sheet.DoModal();
    if (answer == IDOK) sheet.StoreToOptions(options);
    playRequest = sheet.GetPlayRequest();
    return answer;
  }
  static HWND Page(ScriptedOptionsSheet& sheet, int slot) { return sheet.GetPage(slot)->m_hWnd; }
  // Shows the tab as a click on it does.
  static HWND ShowTab(ScriptedOptionsSheet& sheet, int slot) {
    // The tab control gives the item's rectangle in its own client coordinates, while the injected
    // click needs a screen point, hence the conversion of the centre. The check on the active page
    // catches a click that did not switch tabs.
    const HWND tabs = ::GetDlgItem(sheet.m_hWnd, BX_IDC_TABCTRL);
    RECT r{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(tabs, &p);
    ClickAt(p);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetPage(slot)) << "tab " << slot;
    return Page(sheet, slot);
  }
  // Clicks a control of the shown page, or else one of the sheet's.
  static void Press(ScriptedOptionsSheet& sheet, int id) {
    const HWND page = sheet.GetActivePage()->m_hWnd;
    // The page is asked first, and an id it lacks, such as IDOK, goes to the sheet. The page is
    // looked up at the time of the press, so the right tab must already be shown. Pumping
    // afterwards lets the click's notifications take effect before the caller checks anything.
    ClickOn(::GetDlgItem(page, id) != 0 ? page : sheet.m_hWnd, id);
    qndtest::PumpMessages();
  }
  qxPresentationSettings Settings() const {
    qxPresentationSettings settings{};
    EXPECT_EQ(qxGetPresentationSettings(presentation, &settings), qxOK);
    return settings;
  }
  static DWORD_PTR Preference(int number) { return qndGetApp()->GetPreference(number); }
  void ExpectLooksAsReviewed(ScriptedOptionsSheet& sheet, const char* name) {
    // Pending messages are handled and the paint is forced before the snapshot, which could
    // otherwise catch a page half drawn.
    qndtest::PumpMessages();
    ::UpdateWindow(sheet.m_hWnd);
    EXPECT_EQ(actors_test::Snapshot(sheet.m_hWnd, name), "0") << name;
  }

  // Declared before the document, so the application object is built first and destroyed last.
  bxCQndApp app;
  bxCQndDoc doc;
  // Obtained from `doc` in SetUp and not released by the tests.
  qxObject* presentation = nullptr;
  qxOptionsAttrs options{};
  BOOL playRequest = FALSE;
};

TEST_F(OptionsSheetTest, TheSixTabsStandInOrderUnderTheirTemplatesCaptions) {
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              CString caption;
              d.GetWindowText(caption);
              EXPECT_STREQ(caption, "Options");
              const char* titles[] = {"General", "Display", "Save", "Slideshow", "Notation Pens", "Print"};
              EXPECT_EQ(d.GetPageCount(), 6);
              // A slot is a position in this order. The desktop test counts on the same one with
              // its tab numbers 1 for Display and 5 for Print.
              for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(d.FindTab(titles[slot]), slot) << titles[slot];
              EXPECT_EQ(d.GetActivePage(), d.GetPage(bxCOptionsSheet::kGeneralPage));
              Press(d, IDCANCEL);
            }),
            IDCANCEL);
}

TEST_F(OptionsSheetTest, ACustomDurationIsKeptInWholeSeconds) {
  // 0 means a custom duration and 1 the default. The value is in milliseconds while the edit shows
  // seconds, so 5000 appears as "5".
  options.option8 = 0;
  options.option8Value = 5000;
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              EXPECT_TRUE(Checked(page, IDC_SHOW_CUSTOM_DURATION));
              EXPECT_EQ(WindowText(::GetDlgItem(page, IDC_SHOW_DURATION)), "5");
              EXPECT_TRUE(Enabled(page, IDC_SHOW_DURATION));
              // The fraction is cut off, not rounded: 7.9 becomes 7 seconds and is stored as 7000.
              TypeInto(page, IDC_SHOW_DURATION, "7.9");
              Press(d, IDOK);
            }),
            IDOK);
  // After OK the block no longer stands for everything at once; what the sheet wrote is marked in
  // the state fields.
  EXPECT_EQ(options.all, 0);
  EXPECT_EQ(options.laterStates[0], qxStateValid);
  EXPECT_EQ(+options.option8, 0);
  EXPECT_EQ(+options.option8Value, 7000);
}

TEST_F(OptionsSheetTest, UncheckingTheCustomDurationDisablesItsEditAndUsesTheDefault) {
  options.option8 = 0;
  options.option8Value = 3000;
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              Press(d, IDC_SHOW_CUSTOM_DURATION);
              EXPECT_FALSE(Checked(page, IDC_SHOW_CUSTOM_DURATION));
              EXPECT_FALSE(Enabled(page, IDC_SHOW_DURATION));
              EXPECT_FALSE(Enabled(page, IDC_SHOW_DURATION_LABEL));
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(+options.option8, 1);
  // Unticking the box changes the switch alone. The old duration stays in the block, unused.
  EXPECT_EQ(+options.option8Value, 3000);
  // Sends the block through the engine and reads it into an empty one, to show that the engine
  // kept the switch as well.
  ASSERT_EQ(qxSetPresentationOptions(presentation, &options), qxOK);
  qxOptionsAttrs read{};
  read.all = 1;
  ASSERT_EQ(qxGetPresentationOptions(presentation, &read), qxOK);
  EXPECT_EQ(+read.option8, 1) << "the presentation plays its slides' own durations";
}

TEST_F(OptionsSheetTest, TheSlideshowSwitchesGoIntoTheBlockAsShown) {
  options.options[4] = 0;          // fit to screen
  options.options[3] = 1;          // play continuously
  options.laterOptions[4] = 1;     // hide OLE icons
  options.laterOptions[3] = 1;     // cursor never
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              EXPECT_TRUE(Checked(page, IDC_SHOW_CONTINUOUSLY));
              EXPECT_FALSE(Checked(page, IDC_SHOW_OLE_ICONS)) << "the box shows the switch's negation";
              EXPECT_TRUE(Checked(page, IDC_SHOW_CURSOR_NEVER));
              Press(d, IDC_SHOW_FIT_TO_SCREEN);
              Press(d, IDC_SHOW_OLE_ICONS);
              // The cursor choice is stored as a number, not a switch: 1, as loaded, is never, and
              // 2 is the choice pressed here.
              Press(d, IDC_SHOW_CURSOR_ON_MOVE);
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(+options.options[4], 1);
  EXPECT_EQ(+options.options[3], 1);
  // The box was unticked for the stored 1, so the click ticks it and the negation stores 0.
  EXPECT_EQ(+options.laterOptions[4], 0);
  EXPECT_EQ(+options.laterOptions[3], 2);
  for (int i : {3, 4, 5, 6}) EXPECT_EQ(options.optionStates[i], qxStateValid) << i;
}

TEST_F(OptionsSheetTest, PlayPresentationEndsTheSheetWithOkAndAsksForTheShow) {
  options.options[3] = 0;
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              Press(d, IDC_SHOW_CONTINUOUSLY);
              // No OK is pressed here: the Play button itself must close the sheet with IDOK, or
              // Run would not store the block.
              Press(d, IDC_SHOW_PLAY);
            }),
            IDOK);
  EXPECT_TRUE(playRequest);
  EXPECT_EQ(+options.options[3], 1) << "what the page showed goes with the show";
}

TEST_F(OptionsSheetTest, APenChangedWhileTheSlideshowTabIsHiddenStillTurnsThePensOn) {
  options.options[5] = 0;
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              // The Slideshow page is shown first so that it has already read the pens as off. The
              // change made later on the Pens page has to win over that box.
              const HWND show = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              EXPECT_FALSE(Checked(show, IDC_SHOW_PENS));
              ShowTab(d, bxCOptionsSheet::kPensPage);
              // Sets the flag directly in place of an edit to a pen.
              d.GetPensPage()->m_bChanged = TRUE;
              // Leaves another tab in front, so that neither of the two pages involved is the
              // active one at OK.
              ShowTab(d, bxCOptionsSheet::kPrintPage);
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(+options.options[5], 1);
}

TEST_F(OptionsSheetTest, ThePensGoThroughThePensPageAsLoaded) {
  for (int i = 0; i < 4; ++i) {
    options.groupA[i] = static_cast<LONG>(RGB(10 * i, 0, 0));
    // The low word holds the pen's size and the high word 100. For i = 1 that is 6553600 + 8 =
    // 6553608, a size of 8; the first pen gets 4, which the edit shows below.
    options.groupB[i] = qxMeasure{3, (100 << 16) | (4 + 4 * i)};
    options.groupC[i] = i % 2;
  }
  // A copy is needed because Run writes its result over `options`.
  const qxOptionsAttrs loaded = options;
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kPensPage);
              EXPECT_EQ(WindowText(::GetDlgItem(page, QND_IDC_PEN_SIZE)), "4");
              Press(d, IDOK);
            }),
            IDOK);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(+options.groupA[i], +loaded.groupA[i]) << i;
    EXPECT_EQ(+options.groupB[i].value, +loaded.groupB[i].value) << i;
    EXPECT_EQ(+options.groupC[i], +loaded.groupC[i]) << i;
    EXPECT_EQ(options.groupBStates[i], qxStateValid) << i;
  }
}

TEST_F(OptionsSheetTest, TheMinutesEditFollowsTheAutoSaveBoxAtOnce) {
  qxPresentationSettings settings = Settings();
  settings.timedSave = 0;
  settings.timedSaveMinutes = 10;
  ASSERT_EQ(qxSetPresentationSettings(presentation, &settings), qxOK);
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSavePage);
              EXPECT_EQ(WindowText(::GetDlgItem(page, IDC_SAVE_AUTO_MINUTES)), "10");
              EXPECT_FALSE(Enabled(page, IDC_SAVE_AUTO_MINUTES));
              EXPECT_FALSE(Enabled(page, IDC_SAVE_AUTO_LABEL));
              // The edit and its label must be enabled by the click itself, before any OK, since
              // the next step types into the edit.
              Press(d, IDC_SAVE_AUTO);
              EXPECT_TRUE(Enabled(page, IDC_SAVE_AUTO_MINUTES));
              EXPECT_TRUE(Enabled(page, IDC_SAVE_AUTO_LABEL));
              TypeInto(page, IDC_SAVE_AUTO_MINUTES, "25");
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Settings().timedSave, 1);
  EXPECT_EQ(Settings().timedSaveMinutes, 25);
}

TEST_F(OptionsSheetTest, ThePreviewChoiceWritesBothPreviewSwitches) {
  const struct {
    int radio;
    LONG savePreviews, firstOnly;
  } cases[] = {{IDC_SAVE_PREVIEW_FIRST, 1, 1}, {IDC_SAVE_PREVIEW_ALL, 1, 0}, {IDC_SAVE_PREVIEW_NONE, 0, 0}};
  // The runs share one document, so each sheet opens on the choice the previous one saved. One
  // radio sets two switches: "first" gives 1 and 1, "all" gives 1 and 0, "none" clears both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
                ShowTab(d, bxCOptionsSheet::kSavePage);
                Press(d, c.radio);
                Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Settings().savePreviews, c.savePreviews);
    EXPECT_EQ(Settings().firstPreviewOnly, c.firstOnly);
  }
}

TEST_F(OptionsSheetTest, TheSettingsRecordRoundTripsByteForByte) {
  qxPresentationSettings settings = Settings();
  // Ones and zeros are mixed, and the minutes differ from the 10 of SetUp, so a field that is
  // dropped or swapped with an unlike neighbour shows up.
  const LONG pattern[] = {1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 37};
  std::memcpy(&settings.backup, pattern, sizeof pattern);
  ASSERT_EQ(qxSetPresentationSettings(presentation, &settings), qxOK);
  // Read back from the engine, so that the comparison starts from what it really holds and not
  // from what was sent.
  const qxPresentationSettings before = Settings();
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSavePage);
              EXPECT_TRUE(Checked(page, IDC_SAVE_BACKUP));
              EXPECT_TRUE(Checked(page, IDC_SAVE_PREVIEW_ALL));
              EXPECT_TRUE(Checked(page, IDC_SAVE_EMBED_FONTS));
              EXPECT_FALSE(Checked(page, IDC_SAVE_EMBED_RESOURCES));
              Press(d, IDOK);
            }),
            IDOK);
  const qxPresentationSettings after = Settings();
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  // Bytes 28 up to 76 make 48, the size of the twelve LONGs in the pattern. The bytes outside that
  // range are not compared.
  EXPECT_EQ(std::vector<unsigned char>(a + 28, a + 76), std::vector<unsigned char>(b + 28, b + 76));
  EXPECT_EQ(after.timedSaveMinutes, 37);
}

TEST_F(OptionsSheetTest, PrintPreferencesChangeOnlyWithOkAndOnlyFromAShownTab) {
  // Preference 15 at 1 is the ticked "no gradients" box; preference 18 holds the text choice, 2
  // for white and 1 for black.
  app.SetPreference(15, 1);
  app.SetPreference(18, 2);
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kPrintPage);
              EXPECT_TRUE(Checked(page, IDC_PRINT_NO_GRADIENTS));
              EXPECT_TRUE(Checked(page, IDC_PRINT_TEXT_WHITE));
              Press(d, IDC_PRINT_NO_GRADIENTS);
              Press(d, IDC_PRINT_TEXT_BLACK);
              Press(d, IDC_PRINT_REVERSE);
              Press(d, IDCANCEL);
            }),
            IDCANCEL);
  // Three controls were changed before Cancel, and their preferences 15, 18 and 12 must all read
  // as before.
  EXPECT_EQ(Preference(15), 1u);
  EXPECT_EQ(Preference(18), 2u);
  EXPECT_EQ(Preference(12), 0u);

  // Never opened: the page keeps what it read.
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              // Showing another tab and pressing OK must not make the hidden Print page write
              // anything.
              ShowTab(d, bxCOptionsSheet::kSavePage);
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Preference(15), 1u);
  EXPECT_EQ(Preference(18), 2u);

  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              ShowTab(d, bxCOptionsSheet::kPrintPage);
              Press(d, IDC_PRINT_NO_GRADIENTS);
              Press(d, IDC_PRINT_TEXT_BLACK);
              Press(d, IDC_PRINT_EXPAND_OUTLINE);
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Preference(15), 0u);
  EXPECT_EQ(Preference(18), 1u);
  EXPECT_EQ(Preference(10), 0u) << "expanding the outline is on by default";
}

TEST_F(OptionsSheetTest, TheNarrationListHoldsOnlyTheDevicesFormats) {
  // The flags are given out of order on purpose: the list must still run from the lowest rate to
  // the highest.
  platform::mm::SetWaveInputCaps(true, WAVE_FORMAT_4S16 | WAVE_FORMAT_1M08 | WAVE_FORMAT_2M16);
  app.SetPreference(11, WAVE_FORMAT_2M16);
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              const HWND combo = ::GetDlgItem(page, IDC_SHOW_NARRATION_FORMAT);
              std::vector<std::string> texts;
              for (LRESULT i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                // CB_GETLBTEXT takes no buffer length, so the array has to be larger than the
                // longest text, which has 25 characters.
                char text[64] = {};
                ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                texts.push_back(text);
              }
              EXPECT_EQ(texts, (std::vector<std::string>{"11.025 Khz, 8-bit Mono", "22.050 Khz, 16-bit Mono",
                                                          "44.100 Khz, 16-bit Stereo"}));
              // The saved 22.050 kHz format is the second of the three entries, so the index is 1.
              EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
              ::SendMessageA(combo, CB_SETCURSEL, 2, 0);
              Press(d, IDOK);
            }),
            IDOK);
  // The preference holds the format's flag and not its place in the list, so it keeps its meaning
  // when another device offers other formats.
  EXPECT_EQ(Preference(11), static_cast<DWORD_PTR>(WAVE_FORMAT_4S16));
}

TEST_F(OptionsSheetTest, WithoutARecordingDeviceTheNarrationFormatIsKept) {
  platform::mm::SetWaveInputCaps(false, 0);
  app.SetPreference(11, WAVE_FORMAT_2M16);
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              const HWND page = ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              // With an empty list there is no selection to store, and OK must leave the
              // preference alone.
              EXPECT_EQ(::SendDlgItemMessageA(page, IDC_SHOW_NARRATION_FORMAT, CB_GETCOUNT, 0, 0), 0);
              Press(d, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Preference(11), static_cast<DWORD_PTR>(WAVE_FORMAT_2M16));
}

// The OK a page refuses: the pages that validated apply nothing, the
// refusing page is shown with a beep and points at its value, and Cancel
// afterwards leaves every value as it was.
TEST_F(OptionsSheetTest, ARefusedOkAppliesNothingAndShowsTheRefusingPage) {
  const qxPresentationSettings settingsBefore = Settings();
  // Built by hand and not through Run, because the extra page must be added before the modal loop
  // starts.
  ScriptedOptionsSheet sheet(&doc, nullptr);
  ASSERT_TRUE(sheet.AddPages());
  RefusingPage refusing(&sheet, &sheet);
  const int refusingSlot = sheet.AddPage(&refusing);
  ASSERT_EQ(refusingSlot, 6);
  sheet.LoadFromOptions(options);
  sheet.body = [&](ScriptedOptionsSheet& d) {
    // The refusing page must have been shown, or OK would not ask it.
    ShowTab(d, refusingSlot);
    ShowTab(d, bxCOptionsSheet::kPrintPage);
    // Changes on two other pages are left pending, so the checks below can tell whether either was
    // applied before the refusal.
    Press(d, IDC_PRINT_NO_GRADIENTS);
    ShowTab(d, bxCOptionsSheet::kSavePage);
    Press(d, IDC_SAVE_PREVIEW_ALL);
    Press(d, IDC_SAVE_COMPRESS);
    Press(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_EQ(d.GetActivePage(), &refusing);
    EXPECT_EQ(refusing.selected, 1);
    EXPECT_EQ(platform::user::RecordedBeeps().size(), 1u);
    EXPECT_EQ(Preference(15), 0u) << "the Print page applied before the refusal";
    EXPECT_EQ(Settings().compress, settingsBefore.compress) << "the Save page applied before the refusal";
    // The refused OK left the sheet open, so the script still has to close it.
    Press(d, IDCANCEL);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(refusing.applied, 0);
  EXPECT_EQ(Preference(15), 0u);
  const qxPresentationSettings settingsAfter = Settings();
  EXPECT_EQ(std::memcmp(&settingsBefore, &settingsAfter, sizeof settingsAfter), 0);
  // `refusing` is declared after `sheet` and so is destroyed before it; the pages are dealt with
  // here, while both still exist.
  sheet.DeletePages();
}

TEST_F(OptionsSheetTest, OnceThePageAcceptsEveryShownPageApplies) {
  ScriptedOptionsSheet sheet(&doc, nullptr);
  ASSERT_TRUE(sheet.AddPages());
  RefusingPage refusing(&sheet, &sheet);
  const int refusingSlot = sheet.AddPage(&refusing);
  sheet.body = [&](ScriptedOptionsSheet& d) {
    ShowTab(d, refusingSlot);
    ShowTab(d, bxCOptionsSheet::kPrintPage);
    Press(d, IDC_PRINT_NO_GRADIENTS);
    Press(d, IDOK);
    // The first OK was refused and the sheet stayed open. The second must still find the Print
    // page's tick, which is why preference 15 ends at 1, and `applied` is 1 because the refused
    // attempt applied nothing.
    refusing.refuse = false;
    Press(d, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(refusing.applied, 1);
  EXPECT_EQ(Preference(15), 1u);
  sheet.DeletePages();
}

TEST_F(OptionsSheetTest, EachPageLooksAsReviewed) {
  // Fixes the values the pictures depend on, so that they do not vary with the defaults; the
  // script ends with Cancel.
  options.option8 = 0;
  options.option8Value = 8000;
  options.options[3] = 1;
  app.SetPreference(11, WAVE_FORMAT_2M16);
  const DWORD colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
  for (int i = 0; i < 4; ++i) {
    options.groupA[i] = static_cast<LONG>(colors[i]);
    options.groupB[i] = qxMeasure{3, (100 << 16) | (4 + 4 * i)};
    options.groupC[i] = i == 3 ? 1 : 0;
  }
  EXPECT_EQ(Run([&](ScriptedOptionsSheet& d) {
              ShowTab(d, bxCOptionsSheet::kSlideshowPage);
              ExpectLooksAsReviewed(d, "options_slideshow.png");
              ShowTab(d, bxCOptionsSheet::kSavePage);
              ExpectLooksAsReviewed(d, "options_save.png");
              ShowTab(d, bxCOptionsSheet::kPensPage);
              ExpectLooksAsReviewed(d, "options_pens.png");
              ShowTab(d, bxCOptionsSheet::kPrintPage);
              ExpectLooksAsReviewed(d, "options_print.png");
              Press(d, IDCANCEL);
            }),
            IDCANCEL);
}

// The sheet the program runs: a script started by a thread timer finds it
// once its modal loop runs.
std::function<void(bxCOptionsSheet&)> g_runningSheetScript;

void CALLBACK RunSheetScript(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer procedure gets no data of its own, so the sheet is found through the active window.
  // FromHandlePermanent gives null for a window without a lasting CWnd, and the cast gives null
  // for one of another class.
  auto* sheet = dynamic_cast<bxCOptionsSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
  // The timer is left running here, so the search is repeated on the next tick until the sheet is
  // up.
  if (sheet == nullptr || !sheet->IsWindowVisible()) return;
  ::KillTimer(0, id);
  // The timer is stopped by now. Scripts pump messages, and a live timer could start the script
  // again inside itself.
  g_runningSheetScript(*sheet);
}

TEST_F(OptionsSheetTest, ThePrintDialogsSheetShowsOnlyThePrintTab) {
  bxCOptionServices services;
  // Shows that the script ran at all; its own checks would be silent if it had not.
  bool scripted = false;
  // The script refers to locals of this test, so it is valid only until the test returns. It and
  // the timer are set up before RunOptionsSheet, which blocks until the sheet closes.
  g_runningSheetScript = [&](bxCOptionsSheet& sheet) {
    scripted = true;
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetPage(bxCOptionsSheet::kPrintPage));
    for (int slot = 0; slot < sheet.GetPageCount(); ++slot)
      EXPECT_EQ(sheet.IsPageEnabled(slot), slot == bxCOptionsSheet::kPrintPage) << slot;
    ClickOn(sheet.GetActivePage()->m_hWnd, IDC_PRINT_NO_GRADIENTS);
    ClickOn(sheet.m_hWnd, IDOK);
  };
  ::SetTimer(0, 0, 1, RunSheetScript);
  qndOptionSheetResult result;
  // No options block is passed: with just the Print tab enabled, what the test changes is a
  // preference.
  EXPECT_EQ(services.RunOptionsSheet(nullptr, &doc, nullptr, qndOptionServices::kPrintPage, &result), IDOK);
  EXPECT_TRUE(scripted);
  EXPECT_EQ(Preference(15), 1u);
  EXPECT_FALSE(result.startShow);
  EXPECT_FALSE(result.displayChanged);
}

TEST_F(OptionsSheetTest, TheProgramsSheetGivesBackTheOptionsAndThePlayRequest) {
  bxCOptionServices services;
  options.options[3] = 0;
  g_runningSheetScript = [&](bxCOptionsSheet& sheet) {
    // The tab is switched by call because ShowTab takes the scripted sheet type; pumping lets the
    // page settle before it is clicked.
    sheet.SetActivePage(bxCOptionsSheet::kSlideshowPage);
    qndtest::PumpMessages();
    ClickOn(sheet.GetActivePage()->m_hWnd, IDC_SHOW_CONTINUOUSLY);
    // Ends the sheet as OK does, so no further click follows. The tick made just before must reach
    // the caller's block.
    ClickOn(sheet.GetActivePage()->m_hWnd, IDC_SHOW_PLAY);
  };
  ::SetTimer(0, 0, 1, RunSheetScript);
  qndOptionSheetResult result;
  EXPECT_EQ(services.RunOptionsSheet(nullptr, &doc, &options, qndOptionServices::kAllPages, &result), IDOK);
  EXPECT_TRUE(result.startShow);
  EXPECT_EQ(+options.options[3], 1);
  EXPECT_EQ(options.optionStates[3], qxStateValid);
}

// The pens page over the sheet the program runs: the size shown and, when
// `typed` is given, a size typed for the first pen; then OK.
std::string RunOverPens(bxCQndDoc& doc, qxOptionsAttrs& options, const char* typed, qndOptionSheetResult& result) {
  std::string shown;
  g_runningSheetScript = [&](bxCOptionsSheet& sheet) {
    // The show's, the file's and the printer's tabs shown, so that their
    // pages take part in OK (the General and Display pages have theirs).
    for (int slot = bxCOptionsSheet::kSavePage; slot <= bxCOptionsSheet::kPrintPage; ++slot) {
      sheet.SetActivePage(slot);
      qndtest::PumpMessages();
    }
    // The loop ended on the Print tab, so the Pens page has to be brought back before its edit is
    // read.
    sheet.SetActivePage(bxCOptionsSheet::kPensPage);
    qndtest::PumpMessages();
    const HWND page = sheet.GetActivePage()->m_hWnd;
    shown = WindowText(::GetDlgItem(page, QND_IDC_PEN_SIZE));
    // Null leaves the edit untouched, which gives an OK without a change.
    if (typed != nullptr) TypeInto(page, QND_IDC_PEN_SIZE, typed);
    ClickOn(sheet.m_hWnd, IDOK);
  };
  ::SetTimer(0, 0, 1, RunSheetScript);
  bxCOptionServices services;
  EXPECT_EQ(services.RunOptionsSheet(nullptr, &doc, &options, qndOptionServices::kAllPages, &result), IDOK);
  // Stays empty if the script never ran, so a caller comparing it with a size notices.
  return shown;
}

// As the main window does: the show options are written only when OK
// changed them, for the engine takes every write for a change.
void WriteBack(bxCQndDoc& doc, qxOptionsAttrs& options, const qndOptionSheetResult& result) {
  // A failed ASSERT returns from this helper alone, and the test that called it goes on.
  if (result.optionsChanged) ASSERT_EQ(qxSetPresentationOptions(doc.GetPresentation(), &options), qxOK);
}

TEST_F(OptionsSheetTest, OkOverASavedDocumentModifiesItOnlyWhenAnOptionChanged) {
  const std::string path = testing::TempDir() + "options_sheet_saved.qsd";
  // Saving first gives an unmodified document, without which the later checks on IsModified would
  // prove nothing.
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  ASSERT_FALSE(doc.IsModified());

  qndOptionSheetResult unchanged;
  // Every page from Save to Print took part in this OK, so the unchanged result covers their round
  // trip and not just that of the pens.
  EXPECT_EQ(RunOverPens(doc, options, nullptr, unchanged), "4") << "the first pen of a new presentation";
  EXPECT_FALSE(unchanged.optionsChanged);
  WriteBack(doc, options, unchanged);
  EXPECT_FALSE(doc.IsModified()) << "nothing to save: no question on closing";

  qndOptionSheetResult changed;
  RunOverPens(doc, options, "9", changed);
  // Typing 9 over the 4 is the single difference from the run before.
  EXPECT_TRUE(changed.optionsChanged);
  WriteBack(doc, options, changed);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

  // Opened again, the pen has the size typed and the others their own.
  bxCQndDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
  qxOptionsAttrs again{};
  again.all = 1;
  ASSERT_EQ(qxGetPresentationOptions(reopened.GetPresentation(), &again), qxOK);
  // The typed 9 comes first, then the sizes the other pens had from the start. The mask takes the
  // low word, where the size is kept.
  const LONG sizes[] = {9, 8, 12, 20};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.groupB[i].value & 0xFFFF, sizes[i]) << i;
  qndOptionSheetResult shownAgain;
  // The reopened file shows the new size, and an OK over it again reports no change, so a stored 9
  // loads and compares as equal.
  EXPECT_EQ(RunOverPens(reopened, again, nullptr, shownAgain), "9");
  EXPECT_FALSE(shownAgain.optionsChanged);
  reopened.DeleteContents();
}

}  // namespace
