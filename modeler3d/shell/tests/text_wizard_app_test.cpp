// The Text Wizard in the running program, driven by injected input only:
// keys into the text, clicks on Next, Back, Finish, Cancel, the gallery
// cells and the road map. The Text tool types the text into the program's
// scene; the galleries preview and apply their picks there.
#include <gtest/gtest.h>

#include <platform/display.h>

#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "animation/housekeeping.h"
#include "galleries/preview_wnd.h"
#include "geometry/camera_view.h"
#include "geometry/object_matrices.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "render/offscreen_buffer.h"
#include "scene/selection_filters.h"
#include "shell/document/main_frame.h"
#include "shell/frame/text_launcher.h"
#include "shell/frame/text_wizard_tool.h"
#include "shell/palettes/text_tools_palette.h"
#include "output/image_output_options.h"
#include "pov_scene.h"
#include "silhouette.h"
#include "output/output_ids.h"
#include "shell/app/resource_ids.h"
#include "views/render_output_ids.h"
#include "animation/timing.h"
#include "shell/bars/zoom_text.h"
#include "shell/document/last_render.h"
#include "torvex_app_fixture.h"
#include "tools/text_tool.h"
#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

namespace {

namespace fs = std::filesystem;
using torvextest::TorvexAppTest;

// Runs the modal Text Wizard by scripted steps: a test lists closures, RunWizard queues them and
// then sends the commands that open the wizard, and the closures click, type or inspect the page
// while it waits for input. Handles and counts taken inside a step are carried out by reference
// and checked again after the wizard has closed. Clicks are aimed by screen position, so SetUp
// first removes the start-up picture and also fixes the font and the zoom. The later tests replay
// one fixed road and then render it, make a movie or save an image.
enum : UINT { kTextLauncher = 40077, kTextWizard = 40078, kRotate = 113, kSelection = 110 };

// The previews keep their busy flag to themselves; the tests make one
// busy to see the page wait for it.
struct PreviewBusy : ZTPreviewWnd {
  // Naming the member through the derived class satisfies the access rule, and the resulting
  // pointer is a plain member pointer of ZTPreviewWnd. It can therefore be applied to an ordinary
  // preview without casting it to PreviewBusy.
  static void Set(ZTPreviewWnd& preview, int busy) { preview.*(&PreviewBusy::busy_) = busy; }
};

class TorvexTextWizard : public TorvexAppTest {
 protected:
  using Step = std::function<void(ZTTextWizard&)>;

  void SetUp() override {
    TorvexAppTest::SetUp();
    // The spin library the motions gallery's Spin Right reads.
    fs::copy_file(fs::path(QND_TORVEX_INSTALL) / "spin.LIB", fs::current_path() / "spin.LIB");
    // And the maps the materials gallery's metals reflect.
    fs::copy(fs::path(QND_TORVEX_INSTALL) / "MAPS", fs::current_path() / "MAPS",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Start());
    // The Text tool outlives the programs the tests start: every run begins
    // from the same font, as a first run does.
    TextToolSettings font;
    std::snprintf(font.faceName, sizeof font.faceName, "%s", "Arial");
    ASSERT_TRUE(app_->SetBinarySetting(kTextToolSettingId, &font, sizeof font));
    // The Text tool types at the view's zoom, which follows what ran before
    // in this process: every run types at full size.
    ApplyZoomText("100%", 0);
    // The start-up picture would take the clicks meant for the wizard.
    if (const HWND splash = ::FindWindowA("ZeltranSplash", nullptr)) ::DestroyWindow(splash);
    Pump();
  }
  void TearDown() override {
    // A test that holds a preview busy raises this global. It is lowered before the program shuts
    // down, so that neither the shutdown nor the next test starts with an abort pending.
    AbortState = 0;
    TorvexAppTest::TearDown();
  }
  CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }

  // Runs the wizard through the Text Tools palette's button (which makes
  // the Text tool current first), or unless `throughPalette` through the
  // wizard's tool alone, as New Model opens it; each step runs once the
  // wizard waits for input, and the wizard is cancelled when the steps are
  // over and it still shows.
  void RunWizard(std::vector<Step> steps, bool throughPalette = true) {
    std::deque<std::function<void(HWND)>> driven;
    for (Step& step : steps)
      driven.push_back([step = std::move(step)](HWND dialog) {
        // FromHandlePermanent gives back only an object already attached to the window and makes
        // no temporary one. A step that meets some other dialog therefore fails the assertion
        // instead of working on the wrong type.
        auto* wizard = dynamic_cast<ZTTextWizard*>(CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(wizard, nullptr);
        step(*wizard);
      });
    DriveDialogs(std::move(driven));
    if (throughPalette) Command(kTextLauncher);
    // The wizard is modal, so this command returns after it has closed, and what a test checks
    // after RunWizard is the scene the wizard left behind.
    Command(kTextWizard);
  }

  static void Click(HWND window) {
    ASSERT_TRUE(::IsWindow(window));
    RECT r{};
    ::GetWindowRect(window, &r);
    // Injected input goes to whatever lies at that point of the screen, so the middle of the
    // window has to be visible and not covered. The rectangle is read at the moment of the click
    // because the wizard may have changed pages.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
  }
  static Step Press(int button) {
    // The button is looked up when the step runs, since no wizard exists yet when the list of
    // steps is built.
    return [button](ZTTextWizard& wizard) { Click(::GetDlgItem(wizard.m_hWnd, button)); };
  }
  static Step Next() { return Press(IDC_PROPSHEET_NEXT); }
  static Step Back() { return Press(IDC_PROPSHEET_BACK); }
  static Step Finish() { return Press(IDC_PROPSHEET_FINISH); }
  static Step Cancel() { return Press(IDCANCEL); }
  // The keys, into the text (the page has put the focus there).
  static Step Type(const std::string& text) {
    return [text](ZTTextWizard&) {
      for (const char c : text) {
        // A carriage return is sent as a real Return key, down and up, so the edit control makes
        // the line break itself. Other characters are injected as they are.
        if (c == '\r') {
          platform::display::InjectKey(VK_RETURN, true);
          platform::display::InjectKey(VK_RETURN, false);
        } else {
          platform::display::InjectChar(c);
        }
      }
    };
  }
  // A key pressed and let go where the focus is.
  static Step Key(UINT key) {
    return [key](ZTTextWizard&) {
      platform::display::InjectKey(key, true);
      platform::display::InjectKey(key, false);
    };
  }
  static Step Road(UINT button) {
    // Each page carries its own road map, so the button is searched for on the page that is active
    // when the step runs.
    return [button](ZTTextWizard& wizard) { Click(::GetDlgItem(wizard.GetActivePage()->m_hWnd, static_cast<int>(button))); };
  }
  static Step Cell(int cell) {
    return [cell](ZTTextWizard& wizard) {
      auto* page = dynamic_cast<WizardGalleryPage*>(wizard.GetActivePage());
      ASSERT_NE(page, nullptr);
      // Cells count from 0 and their control identifiers follow one another from
      // kFirstGalleryCellId, so Cell(4) clicks the fifth cell.
      Click(::GetDlgItem(page->Gallery().m_hWnd, static_cast<int>(kFirstGalleryCellId) + cell));
    };
  }
  // Returns its argument unchanged. It marks the steps that inspect or adjust the wizard apart
  // from those that send input.
  static Step Check(std::function<void(ZTTextWizard&)> check) { return check; }

  static int ActiveStep(ZTTextWizard& wizard) {
    auto* page = dynamic_cast<ZTGenericPropertyPage*>(wizard.GetActivePage());
    // The numbers are the pages' own steps, not their places in a row: Next leads through 0, 1, 2,
    // 3 and 4, and then to 8 for Finish. A page of another type gives -1.
    return page ? page->OwnStep() : -1;
  }
  static bool InUse(std::int16_t h) {
    // The range is tested before the record is read, so a test may pass -1 or a handle whose
    // object has since been removed.
    return h >= 0 && static_cast<std::uint32_t>(h) < ObjectTable.count && ObjectInUse(*GetObjectRecord(h));
  }
  static std::vector<std::int16_t> Children(std::int16_t group) {
    std::vector<std::int16_t> children;
    // The children form a linked list through nextSibling that ends at a negative handle, so an
    // empty group gives an empty vector.
    for (std::int16_t c = GetObjectRecord(group)->firstChild; c >= 0; c = GetObjectRecord(c)->nextSibling)
      children.push_back(c);
    return children;
  }
  // The meshes of a subtree.
  static std::vector<std::int16_t> Meshes(std::int16_t root) {
    // Anything that is not a group counts as a leaf and is returned as it is, without checking
    // that it is a mesh. Groups are followed to any depth, and the root has to be a valid handle.
    if (ObjectKind(*GetObjectRecord(root)) != kKindGroup) return {root};
    std::vector<std::int16_t> meshes;
    for (const std::int16_t c : Children(root))
      for (const std::int16_t m : Meshes(c)) meshes.push_back(m);
    return meshes;
  }
  static int CountInUse() {
    int n = 0;
    // Tests take this number before the wizard runs and compare it afterwards, which also shows up
    // objects left behind that nobody holds a handle to.
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) n += ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h))) ? 1 : 0;
    return n;
  }
  static std::vector<double> Bounds(std::int16_t h) {
    double b[6] = {};
    ComputeObjectBounds(h, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 1);
    // The y values come back with the larger one first, so the last two are swapped here to give
    // both axes the order of minimum, then maximum.
    return {b[0], b[1], b[3], b[2]};  // min x, max x, min y, max y
  }
};

TEST_F(TorvexTextWizard, OneLineBuildsOneTextObjectAndTwoLinesAGroupOfTwoEachAlignedAlone) {
  // These live outside the steps because the wizard is cancelled at the end and takes the text
  // with it. Handles and bounds have to be read while it is still open.
  std::int16_t hello = -1, lines = -1;
  std::vector<std::vector<double>> lineBounds;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  RunWizard({Next(), Type("Hello"), Next(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 2);
               hello = wizard.TextObject();
               ASSERT_TRUE(InUse(hello));
               EXPECT_EQ(hello, TheTextTool().Font()->GetGroupObject()) << "the typed text itself, no group of lines";
               EXPECT_NE(wizard.ChosenMask() & kBuiltText, 0);
             }),
             Back(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 1);
               EXPECT_FALSE(InUse(hello)) << "Back from Bevel removes the text";
               EXPECT_EQ(wizard.TextObject(), -1);
             }),
             Road(IDC_ALIGN_LEFT), Check([](ZTTextWizard& wizard) {
               // The text is put straight into the edit control. It holds three lines, "A", an
               // empty one and "Wide", from which two objects are expected.
               wizard.EnterTextPage().VisibleEdit()->SetWindowText("A\r\n\r\nWide");
             }),
             Next(), Check([&](ZTTextWizard& wizard) {
               lines = wizard.TextObject();
               ASSERT_TRUE(InUse(lines));
               ASSERT_EQ(ObjectKind(*GetObjectRecord(lines)), kKindGroup);
               const std::vector<std::int16_t> children = Children(lines);
               ASSERT_EQ(children.size(), 2u) << "the empty line is not a line";
               for (const std::int16_t line : children) lineBounds.push_back(Bounds(line));
               GetOutputRectWorld(&x0, &x1, &y0, &y1);
             })});
  ASSERT_EQ(lineBounds.size(), 2u);
  // Left aligned: each line's left side nine tenths of the way from the
  // centre to the left edge (the text lies at the scene's depth 0).
  const double left = x0 - 0.1 * x0;
  for (const auto& b : lineBounds) EXPECT_NEAR(b[0], left, std::abs(x1 - x0) * 0.01);
  // Index 2 is a line's lowest y and index 3 its highest, so the comparison asks that the two
  // lines do not even overlap.
  EXPECT_GT(lineBounds[0][2], lineBounds[1][3]) << "the second line below the first";
  EXPECT_FALSE(InUse(lines)) << "Cancel removes the text";
}

TEST_F(TorvexTextWizard, WithTheTextToolNeverChosenTheTextIsStillBuiltAndNextShowsBevel) {
  // Guards the premise of the test: had anything chosen the Text tool before, the run would prove
  // nothing. The false passed below leaves out the palette's command for the same reason.
  ASSERT_EQ(TheTextTool().view, nullptr) << "the Text tool has no view of its own";
  RunWizard({Next(), Type("3D"), Next(), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 2);
               ASSERT_TRUE(InUse(wizard.TextObject()));
               EXPECT_EQ(Meshes(wizard.TextObject()).size(), 2u) << "both letters";
             })},
            false);
}

TEST_F(TorvexTextWizard, BlanksBuildNothingAndThePageKeepsTheFocusInTheText) {
  const int before = CountInUse();
  // Two lines made of blanks alone. Next is clicked but the page does not change, and nothing is
  // added to the scene.
  RunWizard({Next(), Type("   \r  "), Next(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 1);
               EXPECT_EQ(wizard.TextObject(), -1);
               EXPECT_EQ(CountInUse(), before);
               EXPECT_EQ(::GetFocus(), wizard.EnterTextPage().VisibleEdit()->m_hWnd);
               EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, IDC_PROPSHEET_NEXT))) << "still usable";
             })});
  EXPECT_EQ(CountInUse(), before);
}

TEST_F(TorvexTextWizard, NextFromStartAfterTheRoadMapBuiltTheTextLeavesOneText) {
  const int before = CountInUse();
  // Jumping to Start leaves the Enter Text page and so builds the text. Going forward passes that
  // page a second time, which must not build another beside the first.
  RunWizard({Next(), Type("Hi"), Road(IDC_ROAD_START), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 0);
               EXPECT_NE(wizard.TextObject(), -1) << "the road map's Start built the text";
             }),
             Next(), Next(), Check([](ZTTextWizard& wizard) { EXPECT_EQ(ActiveStep(wizard), 2); })});
  // Cancel removes the text built last; an earlier one would be left.
  EXPECT_EQ(CountInUse(), before) << "never two texts";
}

TEST_F(TorvexTextWizard, CancelRemovesTheTextAndPutsTheWorkingAreaBackButKeepsTheFontChoices) {
  const int width = OutputWidth, before = CountInUse();
  // Changes the working width to 320 through the page. It is compared inside the wizard and again
  // after Cancel, when the earlier width has to be back.
  RunWizard({Next(), Check([](ZTTextWizard& wizard) { wizard.EnterTextPage().SetWorkingAreaSide(false, 320); }),
             Road(IDC_ITALIC), Type("Hi"), Next(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(OutputWidth, 320);
               EXPECT_GT(CountInUse(), before);
               EXPECT_EQ(ActiveStep(wizard), 2);
             }),
             Cancel()});
  EXPECT_EQ(OutputWidth, width);
  EXPECT_EQ(CountInUse(), before);
  TextToolSettings tool;
  ASSERT_TRUE(app_->GetBinarySetting(kTextToolSettingId, &tool, sizeof tool));
  EXPECT_EQ(tool.italic, 1) << "the font choices stay";
  // Unlike the scene and the working area, stored settings are not rolled back by Cancel. Both the
  // tool's font and the wizard's own settings are read from the program's store after the wizard
  // is gone.
  TextWizardSettings kept;
  EXPECT_TRUE(app_->GetBinarySetting(kTextWizardSettingId, &kept, sizeof kept)) << "stored at each click";
  EXPECT_EQ(Frame().CurrentToolId(), kSelection);
}

TEST_F(TorvexTextWizard, TheFinishPageBuildsTheResultAndLeavingItTakesTheResultApart) {
  std::int16_t plain = -1;
  const int before = CountInUse();
  // After the typing, the four presses of Next lead to Bevel, Material, Motion and Finish. No
  // gallery cell is clicked on the way.
  RunWizard({Next(), Type("3D"), Next(), Next(), Next(), Next(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 8);
               EXPECT_EQ(wizard.ResultBuilt(), 1);
               ASSERT_TRUE(InUse(wizard.TextObject()));
               for (const std::int16_t m : Meshes(wizard.TextObject()))
                 EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(m)), 0) << "bevelled";
               // Passing a gallery page with Next counts as choosing what it shows, so material
               // and motion are marked as chosen although no cell was clicked.
               EXPECT_NE(wizard.ChosenMask() & kChoseMaterial, 0);
               EXPECT_NE(wizard.ChosenMask() & kChoseMotion, 0);
               EXPECT_NE(wizard.FinishPage().Preview(), nullptr);
               // Only the page's own step is green on its road map; the five earlier steps are
               // grey.
               for (int step : {0, 1, 2, 3, 4, 8})
                 EXPECT_EQ(wizard.FinishPage().RoadButton(step)->GetColor(), step == 8 ? kRoadGreen : kRoadGrey);
             }),
             Back(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 4) << "Back shows Motion";
               plain = wizard.TextObject();
               ASSERT_TRUE(InUse(plain));
               // Going back undoes the built result but keeps a text object, whose meshes are flat
               // again. A further Next can then build the result anew from plain letters.
               for (const std::int16_t m : Meshes(plain)) EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(m)), 1) << "plain again";
               EXPECT_EQ(wizard.MotionPage().RoadButton(4)->GetColor(), kRoadGreen);
             }),
             Next(), Road(IDC_ROAD_ENTER_TEXT), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 1);
               EXPECT_EQ(wizard.TextObject(), -1) << "Enter Text from Finish leaves no text";
               // The count has to match the one from before the wizard, so neither the text nor
               // anything the finished result added may remain.
               EXPECT_EQ(CountInUse(), before);
             })});
}

// Next pressed onto the Finish page goes off there; Enter then accepts the
// creation, as Finish does, rather than going back.
TEST_F(TorvexTextWizard, EnterOnTheFinishPageFinishesWithTheFinishedText) {
  // The last step should never run, because Enter closes the wizard before it. If the wizard is
  // still open the step runs, records it here, and the check after RunWizard fails.
  bool stayed = false;
  std::int16_t text = -1;
  RunWizard({Next(), Type("3D"), Next(), Next(), Next(), Next(), Check([&](ZTTextWizard& wizard) {
               ASSERT_EQ(ActiveStep(wizard), 8);
               // Return acts on the control with the focus, so the key press below proves
               // something only if Finish already has it.
               EXPECT_EQ(::GetFocus(), ::GetDlgItem(wizard.m_hWnd, IDC_PROPSHEET_FINISH));
               text = wizard.TextObject();
             }),
             Key(VK_RETURN), Check([&](ZTTextWizard& wizard) {
               stayed = true;
               EXPECT_EQ(ActiveStep(wizard), 8) << "Enter went back";
             })});
  EXPECT_FALSE(stayed) << "the wizard stayed after Enter";
  ASSERT_TRUE(InUse(text));
  // The same handle is still good after the wizard closes: finishing keeps the object built on the
  // Finish page and its bevel.
  for (const std::int16_t m : Meshes(text)) EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(m)), 0) << "bevelled";
  EXPECT_EQ(Frame().CurrentToolId(), kSelection);
}

TEST_F(TorvexTextWizard, FinishOnEnterTextBuildsTheTextAndTheChoicesMadeBeforeApplyAsTheWizardCloses) {
  const int before = CountInUse();
  // The road goes to Bevel, picks a cell, goes on to Material and returns twice to Enter Text. By
  // then the text has been removed, but the choice of bevel is still remembered.
  RunWizard({Next(), Type("3D"), Next(), Cell(4), Next(), Back(), Back(), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 1);
               EXPECT_EQ(wizard.TextObject(), -1);
               EXPECT_EQ(wizard.BevelChosen(), 1);
             }),
             Finish()});
  EXPECT_GT(CountInUse(), before);
  // Counted so that the check on each mesh cannot pass merely because the scene holds none.
  int meshes = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(record) || ObjectKind(record) != kKindMesh) continue;
    ++meshes;
    EXPECT_EQ(IsFlatMeshObject(&record), 0) << "the bevel chosen earlier";
  }
  EXPECT_GT(meshes, 0);
  EXPECT_EQ(Frame().CurrentToolId(), kSelection);
}

TEST_F(TorvexTextWizard, AMaterialChosenStaysChosenAfterBackAndNext) {
  // The cell is picked on Material, then Next, Back and Next visit that page a second time. The
  // page must show and keep the pick rather than return to its first cell.
  RunWizard({Next(), Type("3D"), Next(), Next(), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 3);
               EXPECT_EQ(wizard.MaterialPage().RoadButton(3)->GetColor(), kRoadGreen);
             }),
             Cell(11), Next(), Back(), Next(), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 4);
               EXPECT_NE(wizard.ChosenMask() & kChoseMaterial, 0);
               // 255 is the red part of the Gold colour, which the whole-road test below checks in
               // full as 255, 188, 86.
               EXPECT_EQ(wizard.Material().red, 255) << "Gold";
             })});
}

TEST_F(TorvexTextWizard, ABusyGalleryKeepsItsPageAndTriesAgainUntilFreeWhileCancelWorks) {
  // Kept across steps because the preview made busy in one step has to be freed in a later one,
  // while the wizard still stands on the same page.
  ZTPreviewWnd* preview = nullptr;
  RunWizard({Next(), Type("3D"), Next(), Check([&](ZTTextWizard& wizard) {
               preview = wizard.BevelPage().Gallery().Preview();
               ASSERT_NE(preview, nullptr);
               PreviewBusy::Set(*preview, 1);
             }),
             Next(), Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 2) << "the page waits";
               EXPECT_EQ(AbortState, 1) << "the preview is told to stop";
               EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, IDCANCEL)));
               EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, IDC_PROPSHEET_NEXT)));
               PreviewBusy::Set(*preview, 0);
             }),
             // The next try comes on its timer.
             Check([](ZTTextWizard&) { ::Sleep(60); }), Check([](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 3) << "the retry went on once the preview was free";
               EXPECT_EQ(AbortState, 0);
               // Leaving the page by the retry records the bevel just as an undisturbed Next
               // would.
               EXPECT_EQ(wizard.BevelChosen(), 1);
             })});
}

// Escape is the wizard's Cancel on every page, the gallery pages too, whose
// previews keep rendering while the page waits.
TEST_F(TorvexTextWizard, EscapeOnEveryPageCancelsTheWizard) {
  for (const int page : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const int before = CountInUse();
    bool stayed = false;
    std::vector<Step> steps;
    // Page 0 needs no input, page 1 has text typed but not yet built, and the loop below adds one
    // Next for each page after that. For page 3 the steps are Next, the text, Next and Next.
    if (page > 0) steps = {Next(), Type("3D")};
    for (int step = 1; step < page; ++step) steps.push_back(Next());
    steps.push_back(Check([&](ZTTextWizard& wizard) { ASSERT_EQ(ActiveStep(wizard), page); }));
    steps.push_back(Key(VK_ESCAPE));
    steps.push_back(Check([&](ZTTextWizard&) { stayed = true; }));
    RunWizard(std::move(steps));
    EXPECT_FALSE(stayed) << "the wizard stayed after Escape";
    EXPECT_EQ(CountInUse(), before) << "the text is removed as Cancel removes it";
    EXPECT_EQ(Frame().CurrentToolId(), kSelection);
  }
}

TEST_F(TorvexTextWizard, ThePalettesWizardButtonRunsTheWizardOnceAndRotateHidesThePalette) {
  // The tool outlives a single program run, so its counter may already stand above 0 and is
  // compared with this starting value.
  const int runs = TheTextWizardTool().Runs();
  RunWizard({Check([&](ZTTextWizard& wizard) {
    EXPECT_EQ(ActiveStep(wizard), 0) << "the Start page first";
    EXPECT_EQ(TheTextWizardTool().Runs(), runs + 1);
    EXPECT_EQ(Frame().CurrentToolId(), kTextWizard);
    ASSERT_NE(TheTextLauncher().Palette(), nullptr);
    EXPECT_TRUE(TheTextLauncher().Palette()->IsWindowVisible()) << "the palette stays with the wizard tool";
    // Chosen again while current it does not open again.
    Frame().SendMessage(WM_COMMAND, kTextWizard, 0);
    EXPECT_EQ(TheTextWizardTool().Runs(), runs + 1);
  })});
  EXPECT_EQ(Frame().CurrentToolId(), kSelection) << "the cancelled wizard made the Selection tool current";
  Command(kTextLauncher);
  EXPECT_TRUE(TheTextLauncher().Palette()->IsWindowVisible());
  Command(kRotate);
  EXPECT_FALSE(TheTextLauncher().Palette()->IsWindowVisible());
}

TEST_F(TorvexTextWizard, TheWholeRoadBevelsGildsAndSpinsTheTextAndLeavesTheSelectionToolCurrent) {
  std::int16_t text = -1;
  // The picks are cell 2 for the bevel, cell 11 for the material and cell 2 for the motion. The
  // image, movie and outline tests below repeat exactly this road.
  RunWizard({Next(), Type("3D"), Next(), Cell(2), Next(), Cell(11), Next(), Cell(2), Next(),
             Check([&](ZTTextWizard& wizard) {
               EXPECT_EQ(ActiveStep(wizard), 8);
               EXPECT_EQ(wizard.MotionKind(), 5);
               text = wizard.TextObject();
             }),
             Finish()});
  EXPECT_EQ(Frame().CurrentToolId(), kSelection);
  ASSERT_GT(CountInUse(), 0);
  int meshes = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(record) || ObjectKind(record) != kKindMesh) continue;
    ++meshes;
    EXPECT_EQ(IsFlatMeshObject(&record), 0) << "object " << h << " bevelled";
    EXPECT_EQ(std::vector<int>(record.color, record.color + 3), (std::vector<int>{255, 188, 86})) << "Gold";
  }
  EXPECT_GT(meshes, 0);
  EXPECT_NE(AnimationModeFlag, 0);
  float length = 0;
  std::int32_t frames = 0;
  // The call answers 0 when it succeeds and fills in both the length and the number of frames.
  // More than one frame is needed for anything to move.
  ASSERT_EQ(AnimGetSceneLength(&length, &frames), 0);
  EXPECT_GT(length, 0) << "the spin lasts";
  EXPECT_GT(frames, 1);
  ASSERT_TRUE(InUse(text));
  // The motion is asked of the text object itself and not of its letters, so the word turns as
  // one.
  EXPECT_NE(ObjectHasAnimation(text), 0) << "the text spins";
}

// The acceptance road's picture at 320 x 240 beside POV-Ray 3.7's trace of
// the same scene written out for it (mesh, lights and camera): the two
// outlines agree.
TEST_F(TorvexTextWizard, TheWholeRoadsPictureHasTheOutlineOfPovRaysTraceOfTheSameScene) {
  QND_REQUIRE_PROGRAMS("povray");
  RunWizard({Next(), Type("3D"), Next(), Cell(2), Next(), Cell(11), Next(), Cell(2), Next(), Finish()});
  constexpr int kPictureWidth = 320, kPictureHeight = 240;
  LastRender render;
  ASSERT_TRUE(render.Render(kPictureWidth, kPictureHeight));
  ScenePicture ours{kPictureWidth, kPictureHeight, {}};
  // The render keeps four bytes a pixel in the order blue, green, red and an unused one. They are
  // turned into red, green, blue here, as the other picture has them: bytes 86, 188, 255 become
  // 255, 188, 86.
  for (std::size_t i = 0; i < render.Pixels().size(); i += 4)
    ours.rgb.insert(ours.rgb.end(), {render.Pixels()[i + 2], render.Pixels()[i + 1], render.Pixels()[i]});
  const std::string scene = (folder_ / "wizard.pov").string(), peer = (folder_ / "wizard.ppm").string();
  // The camera is asked for at the picture's own size, so both pictures have the same proportions
  // and the outlines can be laid over each other.
  ASSERT_TRUE(WritePovScene(scene, ActiveCameraPovView(kPictureWidth, kPictureHeight)));
  // +FP asks for a PPM file, -D turns the display window off, and +W and +H set the same size as
  // our render. The output is kept so that a failed trace can be explained in the assertion.
  const std::string log = qndtest::CommandOutput("povray -D +FP File_Gamma=1.0 +A0.3 +W" +
                                                 std::to_string(kPictureWidth) + " +H" +
                                                 std::to_string(kPictureHeight) + " +I'" + scene + "' +O'" + peer + "'");
  ScenePicture theirs;
  ASSERT_TRUE(ReadPpm(peer, &theirs)) << log;
  EXPECT_GE(SilhouetteOverlap(ours, theirs), 0.97);
}

// The acceptance road, then Make Movie as AVI, 160 x 120, one second at
// 30 frames a second, kept from the Render Output window: ffprobe reads
// every frame, and the spin shows between the first frame and the middle.
TEST_F(TorvexTextWizard, TheWholeRoadMadeIntoAMovieSpinsTheTextOverThirtyFrames) {
  QND_REQUIRE_PROGRAMS("ffprobe", "ffmpeg", "compare");
  RunWizard({Next(), Type("3D"), Next(), Cell(2), Next(), Cell(11), Next(), Cell(2), Next(), Finish()});
  DriveDialogs({[](HWND dialog) {
    const auto type = [dialog](int id, const char* text) {
      SetDlgItemTextA(dialog, id, text);
      // Setting the text from code does not send EN_KILLFOCUS, so the notice is sent by hand, with
      // the code in the high word and the control in the low one, as if the user had left the
      // field.
      SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id | (EN_KILLFOCUS << 16)), 0);
    };
    type(IDC_MOVIE_X, "160");
    type(IDC_MOVIE_LENGTH, "1");
    type(IDC_MOVIE_RATE, "30");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_MAKE_MOVIE);
  // The finished movie's window is found by its title, the default name of a project that was
  // never saved.
  const HWND done = FindWindowA(nullptr, "Untitled.avi");
  ASSERT_NE(done, HWND{0}) << "no movie was made";
  SendMessageA(done, WM_COMMAND, IDC_RENDER_SAVE, 0);
  Pump();
  const fs::path movie = folder_ / "MOVIES" / "Untitled.avi";
  ASSERT_TRUE(fs::exists(movie));
  // With -count_frames the frames are actually decoded and counted instead of being taken from the
  // file's header. One second at 30 frames a second has to give 30.
  EXPECT_EQ(qndtest::CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                   "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" +
                                   movie.string() + "'"),
            "rawvideo,160,120,30/1,30\n");
  const auto frame = [&](int n) {
    const fs::path picture = folder_ / ("frame" + std::to_string(n) + ".png");
    // The filter counts frames from 0, so frame 16 is selected as n 15. The comma inside eq is
    // escaped because an unescaped one would end the filter.
    qndtest::CommandOutput("ffmpeg -v error -y -i '" + movie.string() + "' -vf 'select=eq(n\\," +
                           std::to_string(n - 1) + ")' -frames:v 1 '" + picture.string() + "'");
    return picture;
  };
  const fs::path first = frame(1), middle = frame(16);
  ASSERT_TRUE(fs::exists(first) && fs::exists(middle));
  // compare writes its number to the error stream, hence the redirection, and null: throws the
  // difference picture away.
  const std::string differ = qndtest::CommandOutput("compare -metric AE -fuzz 5% '" + first.string() + "' '" +
                                                    middle.string() + "' null: 2>&1");
  // The picture has 160 x 120, that is 19200 pixels, so more than about one in forty has to change
  // between the two frames.
  EXPECT_GT(std::atof(differ.c_str()), 500) << "frames 1 and 16 differ";
}

// The acceptance road, then Save Image at 320 x 240 as PNG, judged against
// the reviewed golden that make_text_wizard_golden.sh writes.
TEST_F(TorvexTextWizard, TheWholeRoadSavedAsAnImageLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare", "identify");
  RunWizard({Next(), Type("3D"), Next(), Cell(2), Next(), Cell(11), Next(), Cell(2), Next(), Finish()});
  // The frame at 320 x 240, rendered and written through Save Image's writers.
  LastRender render;
  // Rendered afresh at a fixed size, so the picture does not depend on the size of the view's
  // window.
  ASSERT_TRUE(render.Render(320, 240));
  ASSERT_EQ(render.Save(In("IMAGES\\Wizard.png").c_str(), ImageOutputOptions{}), 0);
  const fs::path saved = folder_ / "IMAGES" / "Wizard.png";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(qndtest::CommandOutput("identify -format '%m %wx%h' " + saved.string()), "PNG 320x240");
  const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / "text_wizard_3d.png";
  // With the variable set, the new picture replaces the golden before the comparison, so such a
  // run compares the picture with its own copy.
  if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(saved, golden, fs::copy_options::overwrite_existing);
  const std::string off =
      qndtest::CommandOutput("compare -metric AE -fuzz 5% " + saved.string() + " " + golden.string() + " null: 2>&1");
  // Up to half a percent of the pixels may differ, which is 384 of 76800, after the 5% tolerance
  // on each colour.
  EXPECT_LE(std::atof(off.c_str()), 0.005 * 320 * 240) << off;
}

}  // namespace
