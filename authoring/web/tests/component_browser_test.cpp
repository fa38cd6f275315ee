// Internet components on a slide of the sample, chosen in the Component
// Gallery by input sent to the running dialog and exported by the engine as
// static and player pages, as headless Chromium shows them; a description
// file naming files outside the gallery is asked about first.
#include "web/web_services.h"
#include "web/components/component_engine.h"
#include "web/components/component_gallery.h"
#include "web/components/component_toolbar.h"
#include "web/components/components_ids.h"

#include <platform/afx/tree_ctrl.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/outside_tools.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <fstream>

#include "app_fixture.h"
#include "doc_views.h"
#include "editor/slide_edit_view.h"
#include "recording_browser.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"
#include "shell/view_services.h"
#include "objects/walk_helpers.h"
#include "web/components/component_props.h"

namespace {

namespace fs = std::filesystem;

// The gallery entry the next Component Gallery chooses by its name.
std::string g_choice;

HTREEITEM FindItem(HWND tree, HTREEITEM item, const std::string& text) {
  for (; item != 0; item = TreeView_GetNextSibling(tree, item)) {
    char buffer[128] = {};
    TVITEMA info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = buffer;
    info.cchTextMax = sizeof buffer;
    TreeView_GetItem(tree, &info);
    if (text == buffer) return item;
    if (HTREEITEM found = FindItem(tree, TreeView_GetChild(tree, item), text)) return found;
  }
  return 0;
}

// Once the Component Gallery shows: its tree's item chosen and Insert pressed.
void CALLBACK ChooseInGallery(HWND window, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(nullptr, "Component Gallery");
  if (dialog == 0 || !IsWindowVisible(dialog)) return;
  KillTimer(window, timer);
  HWND tree = GetDlgItem(dialog, IDC_CG_TREE);
  TreeView_SelectItem(tree, FindItem(tree, TreeView_GetRoot(tree), g_choice));
  SendMessageA(dialog, WM_COMMAND, IDOK, static_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

class ComponentBrowserTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    // A quit left by the application before would end the first modal loop.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    bxUseSlideEditViews();
    AppTest::SetUp();
    browser_ = std::make_unique<qndtest_web::RecordingBrowser>(folder);
    fs::copy(COMPONENT_GALLERY_DIR, folder / "inetcomp");
    std::ofstream(folder / "inetcomp" / "ticker.cfg")
        << "[General]\nName=Ticker\nType=0\n[Attributes]\nCLASSID=0,Class,Ticker.class,The class\n"
           "ALTTEXT=0,Alternate Text,The ticker needs Java,Shown without Java\n";
    std::ofstream(folder / "inetcomp" / "calendar.cfg")
        << "[General]\nName=Calendar\nType=2\nCLASSID={8E27C92B-1264-101C-8A2F-040224009C02}\n";
    bxCMachineRegSettings machine;
    machine.WriteString("Directories", "Internet Components", WinPath(PathOf("inetcomp")).c_str());
    machine.DeleteSection("Preview Browser");
    machine.WriteString("Preview Browser", "Name0", "Recorder");
    machine.WriteString("Preview Browser", "Exec0",
                        ("\"" + platform::WindowsPath(browser_->Program().string()) + "\" \"%1\"").c_str());
    machine.WriteInt("Preview Browser", "Current", 1);
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
    app->m_neighbours.views = std::make_unique<bxCShellViewServices>();
  }
  void TearDown() override {
    AppTest::TearDown();
    bxCMachineRegSettings machine;
    machine.DeleteSection("Preview Browser");
    bxCQndDoc::NewPreviewOutput(nullptr);
    for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
    qndSetDocViews(nullptr);
  }
  bxCSlideEditView* Editor() {
    const qndCommandView active = qndGetDocViews().ActiveChild();
    return active.slideEditor ? dynamic_cast<bxCSlideEditView*>(active.view) : nullptr;
  }
  // The gallery's entry inserted through the Component Gallery command.
  bool InsertFromGallery(const std::string& name) {
    g_choice = name;
    constexpr UINT_PTR kChooseTimer = 0x6A11;
    SetTimer(app->m_pMainWnd->m_hWnd, kChooseTimer, 20, &ChooseInGallery);
    return Editor()->InsertInternetComponent(nullptr, TRUE, -1, nullptr) != FALSE;
  }
  // The exported page of the kind (1 player, 2 static) on slide one.
  fs::path Export(LONG kind) {
    bxCMachineRegSettings().WriteInt("Preview Browser", "CurrentPreviewType", kind);
    app->m_neighbours.web->GetPreviewSettings()->m_nMode = kind;
    browser_->Forget();
    Doc()->PreviewInBrowser(Doc()->GetPresentation(), Editor()->GetCurrentPage());
    const qndtest_web::Lines arguments = browser_->Recorded();
    return arguments.size() == 1 ? fs::path(arguments[0].substr(7)) : fs::path();
  }
  // Chromium's DOM of the page, with what its console reported appended.
  std::string Dom(const fs::path& page) {
    return qndtest::CommandOutput("timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run "
                                  "--disable-background-networking --disable-component-update --disable-sync "
                                  "--enable-logging=stderr --v=0 --user-data-dir='" +
                                  (folder / "profile").string() + "' --dump-dom 'file://" + page.string() + "' 2>&1");
  }

  // The page ran without a script error: the script's line, the HTML block,
  // the chime (the static page's copy beside it; the preview's player
  // plays it where it lies) and, with the applet, its alternate text.
  void ExpectComponentsRun(const fs::path& page, bool staticPage) {
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    const std::string dom = Dom(page);
    EXPECT_EQ(dom.find("Uncaught"), std::string::npos) << dom;
    EXPECT_NE(dom.find("id=\"qnd-title-line\""), std::string::npos) << dom;
    EXPECT_NE(dom.find("id=\"qnd-contact\""), std::string::npos) << dom;
    EXPECT_NE(dom.find("chime.wav"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("The ticker needs Java") != std::string::npos, staticPage) << dom;
    if (staticPage) {
      EXPECT_TRUE(fs::is_regular_file(page.parent_path() / "chime.wav"));
    }
  }

  std::unique_ptr<qndtest_web::RecordingBrowser> browser_;
};

TEST_F(ComponentBrowserTest, TheGallerysComponentsRunInChromiumFromStaticAndPlayerPages) {
  QND_REQUIRE_PROGRAMS("chromium");
  ASSERT_TRUE(Start());
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  ASSERT_NE(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()), nullptr);
  ASSERT_NE(Editor(), nullptr);
  const size_t before = Boxes().size();
  for (const char* name : {"Chime", "Title Line", "Contact Block", "Calendar"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(InsertFromGallery(name));
  }
  // The player pages need an applet's own files: they are written before
  // the applet joins the slide.
  ExpectComponentsRun(Export(1), false);
  EXPECT_TRUE(InsertFromGallery("Ticker"));
  EXPECT_EQ(Boxes().size(), before) << Boxes().back();
  const fs::path page = Export(2);
  ExpectComponentsRun(page, true);
  const std::string shot = (folder / "components_page.png").string();
  qndtest::Chromium(folder / "profile", "--window-size=800,600 --virtual-time-budget=2000 --screenshot='" + shot + "' 'file://" + page.string() + "'");
  // The sound's box holds Chromium's own player, which draws as far as the
  // file has loaded: it is covered in both pictures. Chromium's text may move
  // a pixel between its versions: a few pixels may differ.
  const std::string golden = std::string(GOLDEN_DIR) + "/components_page.png";
  const auto covered = [&](const std::string& from, const char* name) {
    const std::string to = (folder / name).string();
    qndtest::CommandOutput("convert '" + from + "' -fill black -draw 'rectangle 11,24 106,119' '" + to + "'");
    return to;
  };
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
  const std::string differing =
      qndtest::CommandOutput("compare -metric AE '" + covered(shot, "shot_covered.png") + "' '" +
                             covered(golden, "golden_covered.png") + "' null:");
  ASSERT_EQ(differing.find_first_not_of("0123456789"), std::string::npos) << differing;
  EXPECT_LE(std::stoi(differing), 200) << "pixels differ from the reviewed page";
}

TEST_F(ComponentBrowserTest, FilesOutsideTheGalleryAreAskedAboutAndDroppedWhenRefused) {
  std::ofstream(folder / "secret.txt") << "not for the web";
  std::ofstream(folder / "inetcomp" / "greedy.cfg")
      << "[General]\nName=Greedy\nType=4\nFiles=" << WinPath(PathOf("secret.txt")) << ",..\\..\\etc\\passwd,chime.wav\n"
      << "[Attributes]\nCODE=0,Code,..\\\\secret.txt,The script\n";
  ASSERT_TRUE(Start());
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  ASSERT_NE(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()), nullptr);
  const size_t before = Boxes().size();
  bxComponentEntry* greedy = bxGetComponentGallery()->FindEntry("greedy.cfg");
  ASSERT_NE(greedy, nullptr);
  ASSERT_NE(bxGetComponentGallery()->GetComponent(*greedy), nullptr);
  ASSERT_TRUE(InsertFromGallery("Greedy")) << ::testing::PrintToString(Boxes());
  std::vector<std::string> boxes = Boxes();
  boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("secret.txt"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("passwd"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("..\\secret.txt"), std::string::npos) << "the script's file: " << boxes[0];
  EXPECT_EQ(boxes[0].find("chime.wav"), std::string::npos) << "inside the gallery";
  // Unattended, the box takes its default answer, No: the item keeps only the gallery's file.
  qxObject* item = nullptr;
  qxIterator walk{};
  walk.kind = qxWalkTopItems;
  for (LONG s = qxGetFirst(Editor()->GetCurrentPage(), &walk, &item); s == qxOK && item != nullptr;
       s = qxGetNext(&walk, &item)) {
    if (TypeCodeOf(item) == qxItemType(qxKindInternetComponent)) break;
  }
  ASSERT_NE(item, nullptr);
  qxComponentProps props{};
  props.all = 1;
  ASSERT_EQ(qxGetObjectProperties(item, &props), qxOK);
  ASSERT_EQ(props.textList.GetSize(), 1);
  EXPECT_NE(std::string(props.textList[0]).find("chime.wav"), std::string::npos);
  for (INT_PTR i = 0; i < props.parameters.GetSize(); ++i) {
    auto* p = static_cast<qxComponentParameter*>(props.parameters[i]);
    EXPECT_NE(std::string(ParamName(*p)), "CODE");
  }
  DeleteComponentParams(props.parameters);
}

}  // namespace

namespace {

// The page's internet component items, in stacking order.
std::vector<qxObject*> ComponentItems(qxObject* page) {
  std::vector<qxObject*> items;
  qxIterator walk{};
  walk.kind = qxWalkTopItems;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
    if (TypeCodeOf(item) == qxItemType(qxKindInternetComponent)) items.push_back(item);
  return items;
}

TEST_F(ComponentBrowserTest, ABarEntryDrawnWithoutSizeIsAnInchSquareAtTheDragsCorner) {
  ASSERT_TRUE(Start());
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  ASSERT_NE(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()), nullptr);
  bxCComponentToolBar* bar = bxGetComponentToolBar();
  ASSERT_NE(bar, nullptr);
  int html = -1;
  for (int i = 0; i < bar->GetButtonRecordCount(); ++i)
    if (bar->GetEntry(i) != nullptr && bar->GetEntry(i)->fileName == "generic_html.cfg") html = i;
  ASSERT_GE(html, 0);
  constexpr LONG kInch = 0x10000;
  const qxMeasure frame[4] = {{qxUnitInches, kInch / 2}, {qxUnitInches, kInch / 4}, {qxUnitInches, 0}, {qxUnitInches, 0}};
  ASSERT_TRUE(app->m_neighbours.web->CreateToolbarComponent(html, frame, Editor()));
  const std::vector<qxObject*> items = ComponentItems(Editor()->GetCurrentPage());
  ASSERT_EQ(items.size(), 1u);
  qxGeometryAttrs geometry{};
  for (WORD& state : geometry.frameStates) state = qxStateValid;
  ASSERT_EQ(qxGetObjectGeometry(items[0], &geometry), qxOK);
  EXPECT_EQ(geometry.frame[0].value, kInch / 2);
  EXPECT_EQ(geometry.frame[1].value, kInch / 4);
  EXPECT_EQ(geometry.frame[2].value, kInch);
  EXPECT_EQ(geometry.frame[3].value, kInch);
  // The insertion is one step of the undo list.
  Editor()->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_TRUE(ComponentItems(Editor()->GetCurrentPage()).empty());
}

// The engine refusing the component's properties: the item made for them
// goes again, out of the selection, and leaves no step to undo.
TEST_F(ComponentBrowserTest, AnItemTheEngineRefusesThePropertiesOfIsDeletedAgain) {
  ASSERT_TRUE(Start());
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  ASSERT_NE(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()), nullptr);
  bxCComponentToolBar* bar = bxGetComponentToolBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetEntry(0), nullptr);
  static std::vector<qxObject*> written;
  written.clear();
  bxScopedComponentPropsWriter refusing([](qxObject* item, void*) -> LONG {
    written.push_back(item);
    return qxOutOfMemory;
  });
  qxObject* page = Editor()->GetCurrentPage();
  const size_t before = ComponentItems(page).size();
  auto undoState = [&] {
    std::pair<LONG, LONG> state;
    EXPECT_TRUE(Doc()->ReadUndoState(&state.first, &state.second));
    return state;
  };
  const auto undoBefore = undoState();
  EXPECT_FALSE(app->m_neighbours.web->CreateToolbarComponent(0, nullptr, Editor()));
  ASSERT_EQ(written.size(), 1u) << "the item was made and written once";
  EXPECT_EQ(ComponentItems(page).size(), before);
  EXPECT_TRUE(HasNoMembers(Editor()->GetItemSelection()));
  EXPECT_EQ(undoState(), undoBefore);
}

}  // namespace
