// The optimizer and palette wizards run modally and driven page by page:
// option pages from the analysis' fields with their captions, nothing
// ticked refused with its text, ticks kept over Back and Next and dropped
// on a scope change, the pages as reviewed; the real engine purging a
// ticked unused resource after the undo history is cleared; the palette
// wizard's pages by the colour count its owner reports.
#include "web/document_optimizer_wizard.h"
#include "web/palette_wizard.h"
#include "web/web_services.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/undo.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/resources/file_command_ids.h"
#include "media/tests/media_fixture.h"

namespace wizards_test {

// Runs its steps one per timer tick once the sheet shows, then cancels.
template <class Wizard>
class Probe : public Wizard {
 public:
  using Wizard::Wizard;
  // One entry runs per timer tick, in order, inside the wizard's own modal loop. A step sees the
  // page as the earlier steps left it, so anything a press causes has to be checked in a later
  // step.
  std::vector<std::function<void(Probe&)>> steps;

  HWND Page() const { return static_cast<HWND>(this->SendMessage(PSM_GETCURRENTPAGEHWND)); }
  // Posted, not sent: the step returns before the sheet handles the button, so the page turns
  // between two ticks and not under a running step.
  void Press(int button) { this->PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button)); }
  std::string Caption() const {
    char text[200] = {};
    ::GetWindowTextA(this->m_hWnd, text, sizeof text);
    return text;
  }
  std::string Text(int id) const {
    char text[1000] = {};
    ::GetDlgItemTextA(Page(), id, text, sizeof text);
    return text;
  }
  bool Enabled(int button) const { return ::IsWindowEnabled(::GetDlgItem(this->m_hWnd, button)) != FALSE; }
  bool Shown(int id) const { return ::IsWindowVisible(::GetDlgItem(Page(), id)) != FALSE; }
  void Tick(int id) { ::CheckDlgButton(Page(), id, BST_CHECKED); }

  // Drives the modal sheet from inside. The timer starts on the first showing only, since shows_
  // counts on with each later one. When the steps run out, the timer is stopped and Cancel
  // pressed, so DoModal returns even in tests that never press Finish.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SHOWWINDOW && wParam && shows_++ == 0) this->SetTimer(kTimer, 20, nullptr);
    if (message == WM_TIMER && wParam == kTimer) {
      if (next_ < steps.size()) {
        // The index moves on before the step runs, so a step that lets messages through would meet
        // the next step and not itself again.
        steps[next_++](*this);
      } else {
        this->KillTimer(kTimer);
        Press(PSBTN_CANCEL);
      }
      return 0;
    }
    return Wizard::WindowProc(message, wParam, lParam);
  }

 private:
  static constexpr UINT_PTR kTimer = 7;
  size_t next_ = 0;
  int shows_ = 0;
};

// An optimizer whose analysis finds the listed fields.
class FoundOptimizer : public bxCOptimizationWizard {
 public:
  // Field numbers of the optimize record; each one listed becomes one option page.
  std::vector<int> found;
  int analyses = 0;
  int finished = 0;
  qxOptimizeRecord applied{};
  // Marks the listed fields in the record of the scope chosen now. Counting the calls shows
  // whether a scope is analysed again when the user comes back to it.
  void Analyze() override {
    ++analyses;
    for (int field : found) Field(Record(GetScope()), field) = 1;
  }
  // Copies the record at Finish, so a test can look at it after DoModal has returned. The base
  // method is not called from here.
  void OnPageFinished() override {
    ++finished;
    applied = Record(GetScope());
  }
};

class WizardTest : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    // A WM_QUIT left in the queue by an earlier test would end the next modal loop at once, before
    // its steps had run.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    MediaTest::SetUp();
    // The choices outlive a wizard object, so without these two calls a test would start from
    // whatever the test before it had chosen.
    bxCOptimizationWizard::ForgetScope();
    bxCPaletteWizard::ForgetChoices();
  }
  // The sheet on the screen against its reviewed picture.
  static void ExpectGolden(HWND sheet, const std::string& name) {
    // QND_TEST_TMP has to be set in the environment, as a path cannot be made from a null pointer.
    const std::string shot = std::filesystem::path(std::getenv("QND_TEST_TMP")).string() + "/" + name;
    // A failed assertion leaves this helper only; the step that called it goes on and still
    // presses its button, so the wizard does not hang.
    ASSERT_TRUE(platform::display::SaveWindowPng(sheet, shot));
    EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
  }
};

using Optimizer = Probe<FoundOptimizer>;

// Walks to the summary with nothing ticked, goes back over all three options, then forward again
// ticking the first and the third.
TEST_F(WizardTest, OptionPagesFollowTheAnalysisAndNothingTickedCannotFinish) {
  Optimizer wizard;
  wizard.found = {2, 6, 17};
  std::vector<std::string> captions;
  wizard.steps = {
      [&](Optimizer& w) {
        EXPECT_FALSE(w.Enabled(IDC_PROPSHEET_BACK));
        EXPECT_TRUE(w.Enabled(IDC_PROPSHEET_NEXT));
        ExpectGolden(w.m_hWnd, "optimizer_welcome.png");
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) {
        EXPECT_EQ(w.GetPageCount(), 5) << "welcome, three options, summary";
        captions.push_back(w.Caption());
        EXPECT_EQ(w.Text(IDC_OPTWIZ_CHECK), "Convert To Image");
        ExpectGolden(w.m_hWnd, "optimizer_option.png");
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) {
        captions.push_back(w.Caption());
        EXPECT_EQ(w.Text(IDC_OPTWIZ_CHECK), "Save Data Compressed");
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) {
        captions.push_back(w.Caption());
        EXPECT_EQ(w.Text(IDC_OPTWIZ_CHECK), "Optimize for HTML Output");
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) {
        // The first arrival here has no ticks. This step's Back leads to option 3, and the two
        // steps after it lead to option 2 and option 1, where the first tick is made.
        EXPECT_EQ(w.Text(IDC_OPTWIZ_PROMPT), "None of the available optimization options were selected.");
        EXPECT_FALSE(w.Shown(IDC_OPTWIZ_LIST));
        EXPECT_FALSE(w.Enabled(IDC_PROPSHEET_FINISH));
        ExpectGolden(w.m_hWnd, "optimizer_nothing_ticked.png");
        w.Press(PSBTN_BACK);
      },
      [&](Optimizer& w) { w.Press(PSBTN_BACK); },
      [&](Optimizer& w) { w.Press(PSBTN_BACK); },
      [&](Optimizer& w) {
        w.Tick(IDC_OPTWIZ_CHECK);  // Convert To Image
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) { w.Press(PSBTN_NEXT); },
      [&](Optimizer& w) {
        w.Tick(IDC_OPTWIZ_CHECK);  // Optimize for HTML Output
        w.Press(PSBTN_NEXT);
      },
      [&](Optimizer& w) {
        EXPECT_EQ(w.Text(IDC_OPTWIZ_PROMPT),
                  "When you click Finish, Quendar  will perform the following optimizations on the entire presentation:");
        // The list keeps the order of the pages and leaves out field 6, whose box was passed over.
        // The space after \xB7 also ends the hex escape, which would otherwise swallow the C of
        // Convert.
        EXPECT_EQ(w.Text(IDC_OPTWIZ_LIST), "\xB7 Convert To Image\r\n\xB7 Optimize for HTML Output\r\n");
        EXPECT_TRUE(w.Shown(IDC_OPTWIZ_LIST));
        EXPECT_TRUE(w.Enabled(IDC_PROPSHEET_FINISH));
        ExpectGolden(w.m_hWnd, "optimizer_summary.png");
        w.Press(PSBTN_FINISH);
      },
  };
  wizard.DoModal();
  EXPECT_EQ(captions, (std::vector<std::string>{"Presentation Optimization Option 1 of 3",
                                                "Presentation Optimization Option 2 of 3",
                                                "Presentation Optimization Option 3 of 3"}));
  // One analysis, though the pages were walked twice: going back as far as option 1 never reaches
  // the welcome page, where the scope is chosen.
  EXPECT_EQ(wizard.analyses, 1);
  ASSERT_EQ(wizard.finished, 1);
  EXPECT_EQ(wizard.applied.size, 92);
  EXPECT_EQ(bxCOptimizationWizard::Field(wizard.applied, 2), 1);
  // The analysis set this field to 1. It is 0 at Finish because the record then holds what was
  // ticked, not what was found.
  EXPECT_EQ(bxCOptimizationWizard::Field(wizard.applied, 6), 0);
  EXPECT_EQ(bxCOptimizationWizard::Field(wizard.applied, 17), 1);
}

// Visits the one option page four times: twice for the entire presentation, once for the slide,
// and once more for the presentation. The tick made on the first visit survives the second and is
// gone by the fourth.
TEST_F(WizardTest, TicksStandWhileTheScopeStaysAndEachScopeIsAnalysedOnce) {
  Optimizer wizard;
  wizard.found = {10};
  std::string description;
  wizard.steps = {
      [](Optimizer& w) { w.Press(PSBTN_NEXT); },
      [&](Optimizer& w) {
        description = w.Text(IDC_OPTWIZ_DESCRIPTION);
        w.Tick(IDC_OPTWIZ_CHECK);
        w.Press(PSBTN_NEXT);
      },
      [](Optimizer& w) { w.Press(PSBTN_BACK); },
      [](Optimizer& w) { w.Press(PSBTN_BACK); },
      [](Optimizer& w) { w.Press(PSBTN_NEXT); },
      [](Optimizer& w) {
        EXPECT_EQ(::IsDlgButtonChecked(w.Page(), IDC_OPTWIZ_CHECK), BST_CHECKED) << "the same scope keeps the tick";
        w.Press(PSBTN_BACK);
      },
      [](Optimizer& w) {
        ::CheckRadioButton(w.Page(), IDC_OPTWIZ_ENTIRE, IDC_OPTWIZ_SLIDE, IDC_OPTWIZ_SLIDE);
        // Next from the welcome page with another scope chosen builds the option pages anew, this
        // time from the slide's record.
        w.Press(PSBTN_NEXT);
      },
      [](Optimizer& w) {
        EXPECT_EQ(w.Caption(), "Slide Optimization Option 1 of 1");
        EXPECT_EQ(::IsDlgButtonChecked(w.Page(), IDC_OPTWIZ_CHECK), BST_UNCHECKED);
        w.Press(PSBTN_BACK);
      },
      [](Optimizer& w) {
        ::CheckRadioButton(w.Page(), IDC_OPTWIZ_ENTIRE, IDC_OPTWIZ_SLIDE, IDC_OPTWIZ_ENTIRE);
        w.Press(PSBTN_NEXT);
      },
      [](Optimizer& w) {
        EXPECT_EQ(::IsDlgButtonChecked(w.Page(), IDC_OPTWIZ_CHECK), BST_UNCHECKED) << "rebuilt, unticked";
      },
  };
  wizard.DoModal();
  // Three scope choices but two analyses: the return to the entire presentation drops the ticks
  // and still uses the findings made before.
  EXPECT_EQ(wizard.analyses, 2) << "once for each scope";
  EXPECT_EQ(wizard.finished, 0);
  EXPECT_EQ(description,
            "Images that have been resized on a  slide may require more time to draw.  Choosing this option will "
            "resize these images to their original size. [Note: If you prefer, Quendar's \"Convert to Image\" "
            "command can convert images to display efficiently at their new size.]");
  // A new wizard object reads the remembered scope, even though the one before it ended with
  // Cancel and not Finish.
  EXPECT_EQ(bxCOptimizationWizard().GetScope(), 0) << "the scope left last is remembered";
}

TEST_F(WizardTest, WithNoOptionFoundTheSummarySaysSo) {
  Optimizer wizard;
  wizard.steps = {
      [](Optimizer& w) { w.Press(PSBTN_NEXT); },
      [](Optimizer& w) {
        // With an empty found list there are no option pages between the welcome and the summary.
        EXPECT_EQ(w.GetPageCount(), 2);
        EXPECT_EQ(w.Text(IDC_OPTWIZ_PROMPT),
                  "No optimization options are currently available. No action can be taken at this time.\n.");
        EXPECT_FALSE(w.Enabled(IDC_PROPSHEET_FINISH));
      },
  };
  wizard.DoModal();
}

// The program's own wizard on the real engine: the document's command asks
// the services, which run the optimizer over the document's host.
class DrivenServices : public bxCWebServices {
 public:
  // Called once per tick after the first Next, with whatever page is then showing, so it has to
  // tell the pages apart itself.
  std::function<void(Probe<bxCDocOptimizationWizard>&)> drive;
  void RunOptimizationWizard(qndOptimizationHost* host) override {
    Probe<bxCDocOptimizationWizard> wizard(host);
    wizard.steps = {[](auto& w) { w.Press(PSBTN_NEXT); }};
    // Twenty ticks are an upper limit on the pages walked, as the number of options depends on
    // what the engine finds. Finish closes the sheet earlier and the steps left over do not run.
    for (int i = 0; i < 20; ++i)
      wizard.steps.push_back([this](auto& w) { drive(w); });
    wizard.DoModal();
  }
};

TEST_F(WizardTest, TheEngineAppliesTheTickedOptionAfterTheUndoHistoryIsCleared) {
  qxObject* spare = AddResource(0x0403, "Spare");
  ASSERT_NE(spare, nullptr);
  // Puts an entry in the undo history, so that there is something for the optimizer to clear.
  qxRecordUndo(Presentation(), spare, 2, nullptr);
  auto* services = new DrivenServices();
  // The application owns the services from here on; the raw pointer is kept just to set the drive
  // function.
  app->m_neighbours.web.reset(services);
  std::vector<std::string> titles;
  services->drive = [&](Probe<bxCDocOptimizationWizard>& w) {
    // No page is current at this tick, so it is passed over and the next one tries again.
    if (w.Page() == 0) return;
    // Pages are known by their controls: an option page has the check box, the summary has the
    // list, and the welcome page has neither.
    if (::GetDlgItem(w.Page(), IDC_OPTWIZ_CHECK) != 0) {
      titles.push_back(w.Text(IDC_OPTWIZ_CHECK));
      if (titles.back() == "Purge Unused Resources") w.Tick(IDC_OPTWIZ_CHECK);
      w.Press(PSBTN_NEXT);
    } else if (::GetDlgItem(w.Page(), IDC_OPTWIZ_LIST) != 0) {
      w.Press(PSBTN_FINISH);
    }
  };
  doc->SetModifiedFlag(FALSE);
  // The command runs the whole modal wizard before it returns, so the checks below see the
  // finished result.
  doc->OnCmdMsg(ID_OPTIMIZER, CN_COMMAND, nullptr, nullptr);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Purge Unused Resources"), titles.end());
  EXPECT_TRUE(Resources(0x0403).empty()) << "the unused picture resource is purged";
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
  EXPECT_EQ(kind, 1) << "the undo history cleared";
}

// A palette wizard whose owner reports colour counts.
class CountedPalette : public bxCPaletteWizard {
 public:
  // Indexed by scope: 0 for the entire presentation, 1 for the slide.
  LONG counts[2] = {0, 0};
  void Analyze() override { Count(GetScope()) = counts[GetScope()]; }
};
using Palette = Probe<CountedPalette>;

TEST_F(WizardTest, ThePaletteWizardsPagesFollowTheColourCount) {
  struct Case {
    const char* name;
    LONG presentation, slide;
    int scope;
    std::vector<std::string> pages;  // captions after the welcome page
    std::string summary;
  };
  // The first two cases sit on either side of a limit: 189 colours go straight to the summary, 190
  // bring in the quality page. A slide with 500 goes straight to its summary, and a count of 0
  // adds no page.
  const std::vector<Case> cases = {
      {"189 colours", 189, 0, 0, {"Palette Wizard - Summary"}, "\xB7 Apply the 64/36/190 palette to all slides\n"},
      {"190 colours", 190, 0, 0, {"Palette Wizard - Presentation Quality", "Palette Wizard - Summary"},
       "\xB7 Apply a diffusion dither to an RGB spread to all slides\n"},
      {"the slide of many colours", 500, 500, 1, {"Palette Wizard - Summary"},
       "\xB7 Perform an enhance color operation on the current  slide\n"},
      {"no colours", 0, 0, 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bxCPaletteWizard::ForgetChoices();
    Palette wizard;
    wizard.counts[0] = c.presentation;
    wizard.counts[1] = c.slide;
    std::vector<std::string> pages;
    std::string summary;
    wizard.steps = {[&](Palette& w) {
      if (c.scope == 1) ::CheckRadioButton(w.Page(), IDC_PALWIZ_ENTIRE, IDC_PALWIZ_SLIDE, IDC_PALWIZ_SLIDE);
      w.Press(PSBTN_NEXT);
    }};
    // The longest case has two pages after the welcome, so three ticks cover it with one to spare.
    for (int i = 0; i < 3; ++i)
      wizard.steps.push_back([&](Palette& w) {
        if (w.GetPageCount() == 1 || w.Page() == 0) return;
        char title[100] = {};
        ::GetWindowTextA(w.Page(), title, sizeof title);
        // The summary stays up until Cancel, so a later tick meets the same title again; it must
        // not be recorded twice.
        if (!pages.empty() && pages.back() == title) return;
        pages.push_back(title);
        if (::GetDlgItem(w.Page(), IDC_PALWIZ_SUMMARY) != 0) summary = w.Text(IDC_PALWIZ_SUMMARY);
        else w.Press(PSBTN_NEXT);
      });
    wizard.DoModal();
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(summary, c.summary);
    // The welcome page is the one added to the captions, which gives 3 for 190 colours and 1 for
    // none.
    EXPECT_EQ(wizard.GetPageCount(), 1 + static_cast<int>(c.pages.size()));
  }
}

TEST_F(WizardTest, TheQualityChoiceChoosesTheSummaryAndIsRemembered) {
  Palette wizard;
  // More than 189, so the quality page comes between the welcome and the summary.
  wizard.counts[0] = 300;
  std::string summary;
  wizard.steps = {
      [](Palette& w) { w.Press(PSBTN_NEXT); },
      [](Palette& w) {
        EXPECT_EQ(::IsDlgButtonChecked(w.Page(), IDC_PALWIZ_NO_FLASH), BST_CHECKED);
        ::CheckRadioButton(w.Page(), IDC_PALWIZ_NO_FLASH, IDC_PALWIZ_BEST_COLOURS, IDC_PALWIZ_BEST_COLOURS);
        w.Press(PSBTN_NEXT);
      },
      [&](Palette& w) {
        summary = w.Text(IDC_PALWIZ_SUMMARY);
        w.Press(PSBTN_FINISH);
      },
  };
  wizard.DoModal();
  EXPECT_EQ(summary, "\xB7 Perform an enhance color operation on every  slide in the presentation\n");
  // Read from the class after the wizard has closed. The second of the two radio buttons is stored
  // as 1.
  EXPECT_EQ(bxCPaletteWizard::Quality(), 1);
}

TEST_F(WizardTest, WithoutAColourCountNextAddsNoPage) {
  // The program's owner counts no colours: the wizard stays on its welcome page.
  Probe<bxCPaletteWizard> wizard;
  // Starts at 0, so the 1 expected below also shows that the second step ran.
  int pages = 0;
  wizard.steps = {[](auto& w) { w.Press(PSBTN_NEXT); }, [&](auto& w) { pages = w.GetPageCount(); }};
  wizard.DoModal();
  EXPECT_EQ(pages, 1);
}

}  // namespace wizards_test
