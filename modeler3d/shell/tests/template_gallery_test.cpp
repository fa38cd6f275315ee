// The template gallery and the template choice as File New's "&Template
// gallery" runs them: the file a tab and a cell name, what opening a
// template keeps, selects and switches, the live preview of each pick and
// the scene it leaves, the remembered tab, and every template the build
// writes opening and rendering.
#include <gtest/gtest.h>

#include <platform/display.h>
#include <platform/user/tabs.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "animation/script_save.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "output/make_movie_dialog.h"
#include "render/render_state.h"
#include "geometry/scene_state.h"
#include "scene/light_symbols.h"
#include "scene/selection_filters.h"
#include "scene/shadow_objects.h"
#include "shell/app/new_model_ids.h"
#include "shell/app/template_choice.h"
#include "shell/app/template_gallery.h"
#include "shell/app/work_folders.h"
#include "shell/document/last_render.h"
#include "torvex_app_fixture.h"

namespace {

using namespace torvextest;

// Exercises the template choice both directly and through the modal gallery dialog. A
// TemplateChoice turns a tab and a cell into a file name, and its Apply opens that file and sets
// shared globals such as the shadow switches and the movie preset, which the tests read back
// together with the object table. Dialog tests queue their steps before the host opens, and one of
// the steps has to close it with OK or Cancel. SetUp copies the built templates into the test's
// own folder, where a test may rewrite or delete them, and TearDown puts the globals back.
class TorvexTemplates : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    // The templates the build wrote, each with its model.
    for (const auto& entry : fs::directory_iterator(fs::path(QND_TORVEX_INSTALL) / "TEMPLATES")) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 can match at the start alone, so this is a prefix test: the Web and
      // Video files are copied with whatever extension they have.
      if (name.rfind("Web", 0) == 0 || name.rfind("Video", 0) == 0)
        fs::copy_file(entry.path(), folder_ / "TEMPLATES" / name);
    }
    ASSERT_TRUE(Start());
    boxes_.clear();
  }
  void TearDown() override {
    TorvexAppTest::TearDown();
    // These globals belong to the process, not to the program object, so a value left by one test
    // would reach the next. OkWithoutAPick, for one, relies on finding the preset at -1.
    MovieTypePreset = -1;
    LightShadowSwitch = 1;
    PlainShadowsOn = 1;
    ShadowsOn = 0;
  }
  static std::vector<std::int16_t> Meshes() {
    std::vector<std::int16_t> found;
    // Walks the table by handle up to its count and passes over slots that are not in use, so the
    // result is in table order and is empty for a cleared scene.
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord& r = *GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(r) && ObjectKind(r) == kKindMesh) found.push_back(static_cast<std::int16_t>(h));
    }
    return found;
  }
  static std::vector<std::int16_t> Selected() {
    std::vector<std::int16_t> found;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && IsObjectSelected(r)) found.push_back(static_cast<std::int16_t>(h));
    }
    return found;
  }
  std::string Template(const char* name) const { return (folder_ / "TEMPLATES" / name).string(); }
  // The gallery of the host dialog that waits.
  static TemplateGalleryDialog& GalleryOf(HWND host) {
    // The result of the cast is dereferenced at once, so this may be called only from a step that
    // runs while the template host dialog is the one waiting.
    return dynamic_cast<TemplateGalleryHostDialog*>(CWnd::FromHandle(host))->Gallery();
  }
  // A cell picked, its preview shown as the gallery's timer shows it.
  static void Pick(TemplateGalleryDialog& gallery, int cell) {
    // The order matters: the cell is checked, the gallery is told of the change, and the timer
    // handler is then called directly, so the preview is there on return without waiting for a
    // real timer.
    gallery.CheckCell(cell);
    gallery.OnSelectionChanged();
    gallery.OnPreviewTimer();
  }
  static void PickTab(TemplateGalleryDialog& gallery, int tab) {
    gallery.SelectTab(tab);
    // A tab control sends no TCN_SELCHANGE when its selection is set from code, so the notice a
    // user's click would cause is sent by hand.
    NMHDR header{gallery.GetDlgItem(IDC_TEMPLATE_TABS)->m_hWnd, IDC_TEMPLATE_TABS,
                 static_cast<UINT>(TCN_SELCHANGE)};
    gallery.SendMessage(WM_NOTIFY, IDC_TEMPLATE_TABS, reinterpret_cast<LPARAM>(&header));
  }
  // Runs the host dialog over the main window, its steps driven.
  int RunHost(std::deque<std::function<void(HWND)>> steps, int* applied = nullptr) {
    // The steps are queued first because DoModal does not return until a step closes the dialog.
    // Applied is read afterwards, while the host object still exists.
    DriveDialogs(std::move(steps));
    TemplateGalleryHostDialog host;
    const int result = static_cast<int>(host.DoModal());
    if (applied) *applied = host.Applied();
    Pump();
    return result;
  }
};

TEST_F(TorvexTemplates, ATabAndACellNameTheTemplateAndItsMovieType) {
  struct Case {
    int tab, cell;
    const char* name;
    int preset;
  };
  // The number in the name is not simply the cell plus one: cell 4 of tab 1 gives Video12 and cell
  // 11 gives 07 on both tabs 0 and 1. Cells 15 and -1 go into the name as they are, giving Web15
  // and Video-1. Tabs 0 and 2 both give Web names with preset 1, while tab 1 gives Video names
  // with preset 0.
  const Case cases[] = {
      {1, 4, "Video12", 0}, {0, 0, "Web01", 1}, {0, 11, "Web07", 1}, {1, 11, "Video07", 0},
      {1, 6, "Video11", 0}, {2, 3, "Web04", 1}, {0, 15, "Web15", 1}, {1, -1, "Video-1", 0},
  };
  for (const Case& c : cases) {
    TemplateChoice choice;
    EXPECT_EQ(choice.SetTemplate(c.tab, c.cell), 1);
    EXPECT_STREQ(choice.Path().name, c.name) << c.tab << " " << c.cell;
    EXPECT_EQ(choice.Path().Extension(), "3dt");
    char folder[400] = {};
    choice.Path().GetDirectoryPath(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), Folder(kTemplatesFolder));
    EXPECT_EQ(choice.CategoryPreset(), c.preset);
    EXPECT_EQ(choice.Shadows(), 1);
  }
}

TEST_F(TorvexTemplates, ApplyKeepsTheDisplaySelectsTheFirstPreviewInAnyCaseAndSwitchesShadowsAndTheMovieType) {
  // A template with two top-level objects named for the preview, the first
  // in capitals.
  FilePath sample;
  ASSERT_TRUE(sample.Set(In("PROJECTS\\Sample.3dt").c_str()));
  app_->OpenByKind(sample, FALSE);
  std::vector<std::int16_t> named;
  // Takes the first two matching objects in table order, stopping as soon as both are found.
  // Children and ambient lights are passed over.
  for (std::uint32_t h = 0; h < ObjectTable.count && named.size() < 2; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord& r = *GetObjectRecord(handle);
    if (ObjectInUse(r) && ParentOf(handle) < 0 && ObjectKind(r) != kKindAmbientLight) named.push_back(handle);
  }
  ASSERT_EQ(named.size(), 2u);
  std::strcpy(GetObjectRecord(named[0])->name, "$PREVIEW");
  std::strcpy(GetObjectRecord(named[1])->name, "$preview");
  FilePath written;
  ASSERT_TRUE(written.Set(In("TEMPLATES\\Web01.3dt").c_str()));
  // This overwrites the copied Web01 with the renamed scene. Clearing the document afterwards
  // means the objects found after Apply have to come from the file.
  ASSERT_NE(WriteAnimationScript(&written), 0);
  Doc()->ClearScene();

  // Known values are set before the open, so the checks after Apply can tell whether they outlived
  // the reading of the file.
  RenderOptions |= 0x28;
  SetRenderFlagsMode(2);
  ShadowsOn = 1;
  TemplateChoice choice;
  choice.SetTemplate(0, 0);
  choice.SetShadows(0);
  ASSERT_TRUE(choice.Apply());
  EXPECT_TRUE(app_->LastOpenSucceeded());
  EXPECT_EQ(RenderOptions & 0x28, 0x28u) << "the display bits the reader cleared are back";
  EXPECT_EQ(RenderFlagsMode, 2);
  EXPECT_EQ(SubPixelMode, 1);
  // Both names match when case is ignored, so the stored name is compared exactly afterwards to
  // prove that the first object was the one found.
  const std::int16_t first = FindObjectByName("$PREVIEW");
  ASSERT_GE(first, 0);
  EXPECT_STREQ(GetObjectRecord(first)->name, "$PREVIEW");
  const std::vector<std::int16_t> selected = Selected();
  // Other objects may be selected along with the match, so the test asks that the match is there
  // once and that no selected object bears the second name.
  EXPECT_EQ(std::count(selected.begin(), selected.end(), first), 1);
  for (const std::int16_t h : selected)
    EXPECT_STRNE(GetObjectRecord(h)->name, "$preview") << "the first match alone";
  // SetShadows(0) has to bring all three switches to 0, even though ShadowsOn was 1 before the
  // call.
  EXPECT_EQ(LightShadowSwitch, 0);
  EXPECT_EQ(ShadowsOn, 0);
  EXPECT_EQ(PlainShadowsOn, 0);
  EXPECT_EQ(MovieTypePreset, 1) << "a web template suggests an animated GIF";
  EXPECT_STREQ(Doc()->GetPathName(), "") << "a template is not the project's file";
  EXPECT_TRUE(BoxTexts().empty());

  // With shadows kept the switches stay; a video template suggests AVI.
  ShadowsOn = 1;
  TemplateChoice video;
  video.SetTemplate(1, 0);
  ASSERT_TRUE(video.Apply());
  EXPECT_EQ(LightShadowSwitch, 1);
  EXPECT_EQ(ShadowsOn, 1);
  EXPECT_EQ(MovieTypePreset, 0);
  EXPECT_EQ(Selected(), std::vector<std::int16_t>{FindObjectByName("$Preview")});
}

TEST_F(TorvexTemplates, AMissingTemplateSaysSoAndTheRestStillApplies) {
  fs::remove(folder_ / "TEMPLATES" / "Video12.3dt");
  TemplateChoice choice;
  choice.SetTemplate(1, 4);
  choice.SetShadows(0);
  // Apply returns true although the file could not be opened, so its result does not tell whether
  // a template was loaded; LastOpenSucceeded is what the test above asks for that.
  EXPECT_TRUE(choice.Apply());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"'" + In("TEMPLATES\\Video12.3dt") +
                                                 "' is not a valid project or model file."});
  EXPECT_EQ(LightShadowSwitch, 0);
  EXPECT_EQ(MovieTypePreset, 0);

  // No SetTemplate was called on this choice, and then both Apply and LoadPreview refuse.
  TemplateChoice none;
  EXPECT_FALSE(none.Apply());
  EXPECT_FALSE(none.LoadPreview());
}

TEST_F(TorvexTemplates, EachPickIsPreviewedAndOkOpensTheLastAsTheNewProject) {
  int applied = 0;
  std::vector<int> previewed;
  // Starts at -1, which no mesh count can be, so a step that stopped early cannot pass for a
  // cleared scene.
  int clearedAfterPreview = -1;
  EXPECT_EQ(RunHost({[&](HWND host) {
                      TemplateGalleryDialog& gallery = GalleryOf(host);
                      ASSERT_NE(gallery.TemplatePreview(), nullptr);
                      // Two picks in a row show that a second preview can follow a first that was
                      // never ended.
                      for (const int cell : {0, 4}) {
                        Pick(gallery, cell);
                        EXPECT_EQ(gallery.IsPreviewing(), 1);
                        previewed.push_back(FindObjectByName("$Preview") >= 0 ? cell : -1);
                      }
                      gallery.EndPreview();
                      clearedAfterPreview = static_cast<int>(Meshes().size());
                      // Picked once more because EndPreview has just emptied the scene, and OK is
                      // to be pressed with a preview showing.
                      Pick(gallery, 4);
                      SendMessageA(host, WM_COMMAND, IDOK, 0);
                    }},
                    &applied),
            IDOK);
  EXPECT_EQ(previewed, (std::vector<int>{0, 4}));
  EXPECT_EQ(clearedAfterPreview, 0) << "ending the preview leaves a cleared scene";
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(Selected(), std::vector<std::int16_t>{FindObjectByName("$Preview")});
  EXPECT_FALSE(Meshes().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexTemplates, OkWithoutAPickAppliesNothingAndCancelLeavesAnEmptyDocument) {
  // Starts at 1 so that the 0 expected below has to come from the dialog.
  int applied = 1;
  EXPECT_EQ(RunHost({[](HWND host) { SendMessageA(host, WM_COMMAND, IDOK, 0); }}, &applied), IDOK);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(MovieTypePreset, -1);

  FilePath sample;
  ASSERT_TRUE(sample.Set(In("PROJECTS\\Sample.3dt").c_str()));
  // Gives the document meshes before the gallery opens. Cancelling after a preview does not bring
  // this project back: the scene ends empty and without a path.
  app_->OpenByKind(sample, TRUE);
  ASSERT_FALSE(Meshes().empty());
  EXPECT_EQ(RunHost({[](HWND host) {
              Pick(GalleryOf(host), 2);
              SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
            }}),
            IDCANCEL);
  EXPECT_TRUE(Meshes().empty());
  EXPECT_STREQ(Doc()->GetPathName(), "");
}

TEST_F(TorvexTemplates, TheTabComesBackOnTheNextOpening) {
  int shownTab = -1;
  RunHost({[](HWND host) {
    TemplateGalleryDialog& gallery = GalleryOf(host);
    EXPECT_EQ(gallery.TabSelection(), 0) << "the first opening shows the web templates";
    PickTab(gallery, 1);
    SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
  }});
  // The setting is kept under the host dialog's identifier and its first number is the tab. The
  // second value is read but not checked.
  std::int32_t stored[2] = {-1, -1};
  ASSERT_TRUE(app_->GetBinarySetting(IDD_TEMPLATE_GALLERY_HOST, stored, sizeof stored));
  EXPECT_EQ(stored[0], 1);
  RunHost({[&shownTab](HWND host) {
    shownTab = GalleryOf(host).TabSelection();
    SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
  }});
  EXPECT_EQ(shownTab, 1);
}

TEST_F(TorvexTemplates, NewModelsTemplateGalleryOpensThePickAndNoDefaultFollows) {
  // SetUp has already started the program. It is stopped and started again so that the steps below
  // answer the dialogs of the start itself: first the choice of ways, then the gallery.
  Stop();
  startSteps_ = {[](HWND ways) {
                   SendDlgItemMessageA(ways, IDC_NEW_TEMPLATE_GALLERY, BM_CLICK, 0, 0);
                   SendMessageA(ways, WM_COMMAND, IDOK, 0);
                 },
                 [](HWND host) {
                   TemplateGalleryDialog& gallery = GalleryOf(host);
                   PickTab(gallery, 1);
                   Pick(gallery, 0);
                   SendMessageA(host, WM_COMMAND, IDOK, 0);
                 }};
  ASSERT_TRUE(Start());
  EXPECT_GE(FindObjectByName("$Preview"), 0) << "Video01.3dt stays the project";
  EXPECT_EQ(MovieTypePreset, 0);
}

TEST_F(TorvexTemplates, TheVideoTabsFirstTemplateShowsInTheGalleryAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  bool saved = false;
  RunHost({[&](HWND host) {
    TemplateGalleryDialog& gallery = GalleryOf(host);
    PickTab(gallery, 1);
    Pick(gallery, 0);
    ::RedrawWindow(host, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    saved = platform::display::SaveWindowPng(host, (folder_ / "gallery.png").string());
    SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
  }});
  ASSERT_TRUE(saved);
  EXPECT_EQ(qndtest::GoldenDifference((folder_ / "gallery.png").string(),
                                      std::string(QND_TORVEX_GOLDEN_DIR) + "/template_gallery_video01.png"),
            "0");
}

TEST_F(TorvexTemplates, ThePreviewKeepsTheTurningWordInsideTheSwatchThroughItsWholeMotion) {
  QND_REQUIRE_PROGRAMS("convert");
  std::vector<std::string> boxes;
  RunHost({[&](HWND host) {
    TemplateGalleryDialog& gallery = GalleryOf(host);
    PickTab(gallery, 1);
    Pick(gallery, 0);
    TemplatePreviewWnd* preview = gallery.TemplatePreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_GT(preview->FrameCount(), 4);
    for (int step = 0; step < 8; ++step) {
      // Eight evenly spaced frames, rounded down: with 40 frames they are 0, 5, 10 and so on to
      // 35. The step never reaches 8, so the index stays below the frame count.
      preview->SetFrame(preview->FrameCount() * step / 8);
      ::RedrawWindow(preview->m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      const fs::path shot = folder_ / ("swatch" + std::to_string(step) + ".png");
      ASSERT_TRUE(platform::display::SaveWindowPng(preview->m_hWnd, shot.string()));
      // Inside the swatch's edge, what is not the black ground.
      boxes.push_back(qndtest::CommandOutput("convert '" + shot.string() +
                                             "' -shave 3x3 -fuzz 8% -trim -format '%W %H %X %Y %w %h' info:"));
    }
    SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
  }});
  ASSERT_EQ(boxes.size(), 8u);
  for (std::size_t step = 0; step < boxes.size(); ++step) {
    int width = 0, height = 0, x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(boxes[step].c_str(), "%d %d %d %d %d %d", &width, &height, &x, &y, &w, &h), 6) << boxes[step];
    // At least one pixel of ground has to remain on each side. In a width of 100, a word at x 1
    // may be 98 wide, since 99 is below 100, but a width of 99 would touch the edge and fail.
    EXPECT_TRUE(x > 0 && y > 0 && x + w < width && y + h < height) << "step " << step << ": " << boxes[step];
  }
}

TEST_F(TorvexTemplates, NewModelsTemplateGalleryCancelledGoesOnToTheDefaultProject) {
  Stop();
  fs::copy_file(folder_ / "PROJECTS" / "Sample.3dt", folder_ / "TEMPLATES" / "Default.3DT",
                fs::copy_options::overwrite_existing);
  // The default project is Sample under another name, so the model beside it keeps the name
  // Sample.MDL.
  fs::copy_file(folder_ / "PROJECTS" / "Sample.MDL", folder_ / "TEMPLATES" / "Sample.MDL");
  startSteps_ = {[](HWND ways) {
                   SendDlgItemMessageA(ways, IDC_NEW_TEMPLATE_GALLERY, BM_CLICK, 0, 0);
                   SendMessageA(ways, WM_COMMAND, IDOK, 0);
                 },
                 [](HWND host) {
                   Pick(GalleryOf(host), 0);
                   SendMessageA(host, WM_COMMAND, IDCANCEL, 0);
                 }};
  ASSERT_TRUE(Start());
  // Meshes without a "$Preview" among the objects show that the cancelled pick was cleared away
  // and another project was loaded after it.
  EXPECT_FALSE(Meshes().empty()) << "the default project";
  EXPECT_LT(FindObjectByName("$Preview"), 0) << "no template stays";
}

TEST_F(TorvexTemplates, EveryWrittenTemplateOpensAndRenders) {
  int area[2];
  app_->WorkingArea(area);
  for (const char* kind : {"Web", "Video"})
    for (int n = 1; n <= 12; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%02d.3dt", kind, n);
      FilePath path;
      ASSERT_TRUE(path.Set(In(std::string("TEMPLATES\\") + name).c_str()));
      // The templates are opened one after another in the same program, so each also has to load
      // correctly over the one before.
      app_->OpenByKind(path, FALSE);
      ASSERT_TRUE(app_->LastOpenSucceeded()) << name;
      EXPECT_GE(FindObjectByName("$Preview"), 0) << name;
      EXPECT_NE(AnimationModeFlag, 0) << name << " moves";
      EXPECT_EQ(Doc()->IsSceneModified(), 0) << name << " opens unchanged";
      // The open renders the project.
      const LastRender& render = Doc()->GetLastRender();
      ASSERT_EQ(render.Width(), area[0]);
      const std::vector<std::uint8_t>& pixels = render.Pixels();
      // This counts bytes, not pixels, and the threshold is a hundredth of the buffer. A picture
      // of 320 x 240 has 307200 bytes, so more than 3072 of them must be above 40.
      const long lit = std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v > 40; });
      EXPECT_GT(lit, static_cast<long>(pixels.size() / 100)) << name << " shows its word";
    }
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
