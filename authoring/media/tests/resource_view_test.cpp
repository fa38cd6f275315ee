// The Resources pane in the running application on the headless display:
// it opens in Preview List with every resource; a kind in the tree filters
// the list and the toolbar follows the filter and the selection; the size
// column; a rename in place; Remove asks once for each resource in use and
// No keeps it; Replace gives every user the new media and leaves one resource;
// dropped files select the kind they share; a picture dragged out of the
// pane onto the slide becomes an item there;
// the pane in its three modes as reviewed.
#include "media/resource_view.h"

#include <platform/display.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/outside_tools.h>
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/doc_views.h"
#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "app_fixture.h"
#include "editor/slide_edit_view.h"
#include "media/media_import.h"
#include "objects/walk_helpers.h"
#include "panes/popup_view.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

namespace {

constexpr UINT kShowResources = 40211;

// The open dialog of imports as a script: the file it answers.
struct ScriptedOpen : bxCMediaOpenDialogs {
  INT_PTR Run(const bxMediaOpenRequest&, bxMediaOpenChoice& choice) override {
    if (path.empty()) return IDCANCEL;
    choice.path = path.c_str();
    return IDOK;
  }
  std::string path;
};

class ResourceViewTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    bxUseResourceView();
    auto open = std::make_unique<ScriptedOpen>();
    opener = open.get();
    previousOpen = SetMediaOpenDialogs(std::move(open));
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& request) {
      questions.push_back(request.text);
      if (answers.empty()) return platform::user::DefaultMessageBoxAnswer(request.type);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(nullptr);
    SetMediaOpenDialogs(std::move(previousOpen));
    AppTest::TearDown();
    bxSetPaneViewClass(QND_PANE_RESOURCES, nullptr);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
  }
  qxObject* Presentation() { return Doc()->GetPresentation(); }
  // A picture resource of a w by h bitmap, named.
  qxObject* AddPicture(const char* name, int w, int h, COLORREF colour) {
    const std::string path = PathOf(std::string(name) + ".bmp");
    WriteBitmap(path, w, h, colour);
    qxObject* picture = nullptr;
    EXPECT_TRUE(LoadMediaFileAsResource(path.c_str(), 0x0800, &picture, Presentation(), nullptr, nullptr));
    Rename(picture, name);
    return picture;
  }
  static void Rename(qxObject* object, const char* name) {
    qxNameAttrs attrs{};
    attrs.nameState = qxStateValid;
    attrs.name = name;
    EXPECT_EQ(qxSetObjectName(object, &attrs), qxOK);
  }
  // A 24-bit BMP of one colour.
  static void WriteBitmap(const std::string& path, int w, int h, COLORREF colour) {
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bytes(54 + static_cast<size_t>(stride) * h, 0);
    auto put = [&](size_t at, uint32_t value, int size) {
      for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
        bytes[at] = GetBValue(colour);
        bytes[at + 1] = GetGValue(colour);
        bytes[at + 2] = GetRValue(colour);
      }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  // An MCI script under the engine's default name, "MCI Script".
  qxObject* AddScript() {
    qxObject* script = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeMCIScript, &script, nullptr), qxOK);
    EXPECT_EQ(qxInsertObject(Presentation(), script, nullptr), qxOK);
    return script;
  }
  bxCResourceView* Open() {
    qndtest_app::WriteFixture(PathOf("deck.qsd"), 2);
    if (app->OpenDocumentFile(PathOf("deck.qsd").c_str()) == nullptr) return nullptr;
    Pump();
    return nullptr;
  }
  // Two pictures and a script, then the pane.
  bxCResourceView* ShowPaneOverThree() {
    AddPicture("Red", 40, 30, RGB(255, 0, 0));
    AddPicture("Blue", 20, 40, RGB(0, 0, 255));
    AddScript();
    return ShowPane();
  }
  bxCResourceView* ShowPane() {
    auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
    if (frame == nullptr) return nullptr;
    frame->SendMessage(WM_COMMAND, kShowResources);
    Pump();
    bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_RESOURCES);
    return pane != nullptr ? dynamic_cast<bxCResourceView*>(pane->GetView()) : nullptr;
  }
  static std::vector<std::string> Names(bxCResourceView& view) {
    std::vector<std::string> names;
    for (int i = 0; i < view.List().GetItemCount(); ++i) names.emplace_back(static_cast<LPCSTR>(view.List().GetItemText(i, 0)));
    std::sort(names.begin(), names.end());
    return names;
  }
  static int IndexOf(bxCResourceView& view, const char* name) {
    for (int i = 0; i < view.List().GetItemCount(); ++i)
      if (view.List().GetItemText(i, 0) == name) return i;
    return -1;
  }
  static void SelectOnly(bxCResourceView& view, std::initializer_list<const char*> names) {
    for (int i = 0; i < view.List().GetItemCount(); ++i) view.List().SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (const char* name : names) view.List().SetItemState(IndexOf(view, name), LVIS_SELECTED, LVIS_SELECTED);
  }
  std::vector<qxObject*> Resources() {
    std::vector<qxObject*> all;
    qxIterator walk{qxWalkResources, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* resource = nullptr;
    for (LONG s = qxGetFirst(Presentation(), &walk, &resource); s == qxOK && resource != nullptr; s = qxGetNext(&walk, &resource))
      all.push_back(resource);
    return all;
  }
  std::string Look(bxCResourceView& view, const std::string& name) {
    CWnd* pane = view.GetParent();
    ::RedrawWindow(pane->m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const std::string snapshot = PathOf(name);
    return platform::display::SaveWindowPng(pane->m_hWnd, snapshot)
               ? qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name)
               : "no snapshot";
  }

  ScriptedOpen* opener = nullptr;
  std::unique_ptr<bxCMediaOpenDialogs> previousOpen;
  std::vector<std::string> questions;
  std::vector<int> answers;
};

TEST_F(ResourceViewTest, OpensInPreviewListAndTheTreeFiltersTheList) {
  ASSERT_TRUE(Start());
  Open();
  bxCResourceView* view = ShowPaneOverThree();
  ASSERT_NE(view, nullptr) << "the pane holds the resources view";
  EXPECT_EQ(view->GetViewMode(), 3);
  EXPECT_EQ(Names(*view), (std::vector<std::string>{"Blue", "MCI Script", "Red"}));
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_NEW));
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_IMPORT));

  view->SelectKind(0x0400);
  Pump();
  EXPECT_EQ(view->GetFilter(), 0x0400);
  EXPECT_EQ(Names(*view), std::vector<std::string>{"MCI Script"});
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_NEW)) << "MCI Script offers New";
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_IMPORT));
  SelectOnly(*view, {"MCI Script"});
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_EDIT)) << "a script can be edited";

  view->SelectKind(0x0800);
  Pump();
  EXPECT_EQ(Names(*view), (std::vector<std::string>{"Blue", "Red"}));
  SelectOnly(*view, {"Red"});
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_EDIT)) << "a picture is edited elsewhere";
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_REPLACE));
  SelectOnly(*view, {"Red", "Blue"});
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_REPLACE)) << "Replace takes one resource";
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_REMOVE));
  view->SelectKind(0x0220);
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_NEW)) << "Overlay offers New";
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_IMPORT));
}

TEST_F(ResourceViewTest, DetailsShowSizeAndRenamingInPlaceRenamesTheResource) {
  ASSERT_TRUE(Start());
  Open();
  qxObject* red = AddPicture("Red", 40, 30, RGB(255, 0, 0));
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, ID_RESOURCE_DETAILS);
  EXPECT_EQ(view->GetViewMode(), 2);
  const int index = IndexOf(*view, "Red");
  ASSERT_GE(index, 0);
  EXPECT_EQ(std::string(view->List().GetItemText(index, 1)), "4 KB") << "a 40 by 30 bitmap of 24 bits";
  EXPECT_EQ(std::string(view->List().GetItemText(index, 3)), "Embedded") << "a loaded picture is kept in the file";

  NMLVDISPINFOA edit{};
  edit.hdr.hwndFrom = view->List().m_hWnd;
  edit.hdr.idFrom = kResourceListId;
  edit.hdr.code = LVN_ENDLABELEDITA;
  edit.item.iItem = index;
  char text[] = "Crimson";
  edit.item.pszText = text;
  view->SendMessage(WM_NOTIFY, kResourceListId, reinterpret_cast<LPARAM>(&edit));
  EXPECT_EQ(std::string(ObjectNameOf(red)), "Crimson");
  EXPECT_EQ(Names(*view), std::vector<std::string>{"Crimson"});
  edit.item.pszText = nullptr;  // a cancelled edit
  view->SendMessage(WM_NOTIFY, kResourceListId, reinterpret_cast<LPARAM>(&edit));
  EXPECT_EQ(std::string(ObjectNameOf(red)), "Crimson");
}

TEST_F(ResourceViewTest, RemoveAsksOnceForEachResourceInUseAndNoKeepsIt) {
  ASSERT_TRUE(Start());
  Open();
  qxObject* used = AddPicture("Used", 10, 10, RGB(0, 128, 0));
  AddPicture("Spare", 10, 10, RGB(0, 0, 128));
  qxObject* alsoUsed = AddPicture("Also used", 10, 10, RGB(128, 0, 0));
  qxIterator walk{qxWalkSlides, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(Presentation(), &walk, &slide), qxOK);
  for (qxObject* resource : {used, alsoUsed}) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindPicture), &item), qxOK);
    ASSERT_EQ(qxSetLinkedObject(item, resource, nullptr), qxOK);
  }
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  SelectOnly(*view, {"Used", "Spare", "Also used"});
  // "Don't show this warning again" was ticked before: the confirmation answers Yes.
  bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, "Delete Resource", 0);
  questions.clear();
  answers = {IDNO, IDYES};  // keep the first used resource asked about, remove the other
  view->SendMessage(WM_COMMAND, ID_RESOURCE_REMOVE);
  Pump();
  ASSERT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
  for (const std::string& question : questions) EXPECT_NE(question.find("is currently in use"), std::string::npos);
  const bool keptAlso = questions[0].rfind("Also used", 0) == 0;
  EXPECT_EQ(Resources(), std::vector<qxObject*>{keptAlso ? alsoUsed : used}) << "the unused one goes unasked";
  EXPECT_EQ(Names(*view).size(), 1u) << "the list follows the engine's notices";
}

TEST_F(ResourceViewTest, ReplaceGivesEveryUserTheNewMediaAndLeavesOneResource) {
  ASSERT_TRUE(Start());
  Open();
  qxObject* red = AddPicture("Red", 40, 30, RGB(255, 0, 0));
  qxIterator walk{qxWalkSlides, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(Presentation(), &walk, &slide), qxOK);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindPicture), &item), qxOK);
  ASSERT_EQ(qxSetLinkedObject(item, red, nullptr), qxOK);
  WriteBitmap(PathOf("green.bmp"), 50, 20, RGB(0, 255, 0));
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  SelectOnly(*view, {"Red"});
  opener->path = PathOf("green.bmp");
  view->SendMessage(WM_COMMAND, ID_RESOURCE_REPLACE);
  Pump();
  const std::vector<qxObject*> left = Resources();
  ASSERT_EQ(left.size(), 1u) << "no extra resource";
  qxObject* shown = nullptr;
  ASSERT_EQ(qxGetLinkedObject(item, qxTypePicture, &shown), qxOK);
  EXPECT_EQ(shown, left[0]) << "the item shows the new media";
  EXPECT_EQ(std::string(ObjectNameOf(shown)), "Red") << "under the name it had";
  EXPECT_EQ(Names(*view), std::vector<std::string>{"Red"});
  EXPECT_EQ(view->GetSelectedResource(), shown);
  // Its 50 by 20 pixels' proportions.
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(shown, &geometry), qxOK);
  ASSERT_GT(geometry.natural[1].value, 0);
  EXPECT_NEAR(double(geometry.natural[0].value) / geometry.natural[1].value, 2.5, 0.05);
}

TEST_F(ResourceViewTest, DroppedFilesSelectTheKindTheyShare) {
  QND_REQUIRE_PROGRAMS("sox");
  ASSERT_TRUE(Start());
  Open();
  WriteBitmap(PathOf("one.bmp"), 10, 10, RGB(255, 0, 0));
  WriteBitmap(PathOf("two.bmp"), 12, 12, RGB(0, 255, 0));
  ASSERT_EQ(std::system(("sox -q -n -r 8000 -c 1 -b 8 '" + PathOf("tone.wav") + "' synth 0.1 sine 440").c_str()), 0);
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  const auto drop = [&](const std::vector<std::string>& files) {
    view->SendMessage(WM_DROPFILES, static_cast<WPARAM>(platform::MakeDropFiles(files, POINT{5, 5})), 0);
    Pump();
  };
  drop({PathOf("one.bmp"), PathOf("two.bmp")});
  EXPECT_EQ(view->GetFilter(), 0x0800) << "two pictures: Image";
  EXPECT_EQ(view->List().GetSelectedCount(), 2u);
  drop({PathOf("one.bmp"), PathOf("tone.wav")});
  EXPECT_EQ(view->GetFilter(), 0xFFFF) << "a picture and a sound: All Resources";
  EXPECT_EQ(view->List().GetSelectedCount(), 2u);
  EXPECT_EQ(Resources().size(), 4u);
}

// The pane beside the real slide editor, the drop target of its drags.
class ResourceDragTest : public ResourceViewTest {
 protected:
  void SetUp() override {
    bxUseSlideEditViews();
    ResourceViewTest::SetUp();
  }
  void TearDown() override {
    ResourceViewTest::TearDown();
    for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
    qndSetDocViews(nullptr);
  }
};

TEST_F(ResourceDragTest, APictureDraggedOutOfThePaneBecomesAnItemOnTheSlideUnlessTheDragIsCancelled) {
  ASSERT_TRUE(Start());
  Open();
  qxObject* red = AddPicture("Red", 40, 30, RGB(255, 0, 0));
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  const qndCommandView active = qndGetDocViews().ActiveChild();
  ASSERT_TRUE(active.slideEditor);
  auto* slideView = dynamic_cast<bxCQndView*>(active.view);
  ASSERT_NE(slideView, nullptr);
  qxObject* page = slideView->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  auto itemsOn = [](qxObject* list) {
    std::vector<qxObject*> items;
    qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(list, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
      items.push_back(item);
    return items;
  };
  const int index = IndexOf(*view, "Red");
  ASSERT_GE(index, 0);
  RECT item{};
  ASSERT_TRUE(view->List().GetItemRect(index, &item, LVIR_BOUNDS));
  POINT from{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ::ClientToScreen(view->List().m_hWnd, &from);
  RECT target{};
  slideView->GetWindowRect(&target);
  const POINT to{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
  using platform::display::Button;
  using platform::display::InjectKey;
  using platform::display::InjectMouse;
  struct Case {
    const char* name;
    Button button;       // the one that drags
    bool otherPressed;   // over the slide, before the dragging button goes up
    bool escape;
    size_t made;
  } cases[] = {
      {"dropped", Button::Left, false, false, 1},
      {"dropped by the right button", Button::Right, false, false, 1},
      {"the right button pressed", Button::Left, true, false, 0},
      {"the left button pressed in a right drag", Button::Right, true, false, 0},
      {"escape", Button::Left, false, true, 0},
  };
  for (const Case& c : cases) {
    const Button other = c.button == Button::Left ? Button::Right : Button::Left;
    const size_t before = itemsOn(page).size();
    InjectMouse(from.x, from.y);
    InjectMouse(from.x, from.y, c.button, true);
    InjectMouse(from.x + 20, from.y + 20);
    InjectMouse(to.x, to.y);
    InjectMouse(to.x + 1, to.y + 1);
    if (c.otherPressed) InjectMouse(to.x + 1, to.y + 1, other, true);
    if (c.escape) InjectKey(VK_ESCAPE, true);
    InjectMouse(to.x + 1, to.y + 1, c.button, false);
    if (c.otherPressed) InjectMouse(to.x + 1, to.y + 1, other, false);
    if (c.escape) InjectKey(VK_ESCAPE, false);
    Pump();

    const std::vector<qxObject*> after = itemsOn(page);
    ASSERT_EQ(after.size(), before + c.made) << c.name;
    if (c.made == 0) continue;
    qxObject* linked = nullptr;
    EXPECT_EQ(qxGetLinkedObject(after.back(), qxTypePicture, &linked), qxOK);
    EXPECT_EQ(linked, red);
    EXPECT_EQ(Resources().size(), 1u) << "the resource is used, not copied";
  }
}

TEST_F(ResourceViewTest, ThePaneInItsThreeModesLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(Start());
  Open();
  bxCResourceView* view = ShowPaneOverThree();
  ASSERT_NE(view, nullptr);
  SelectOnly(*view, {"Red"});
  EXPECT_EQ(Look(*view, "resources_preview_list.png"), "0");
  view->SendMessage(WM_COMMAND, ID_RESOURCE_LARGE_ICONS);
  EXPECT_EQ(Look(*view, "resources_large_icons.png"), "0");
  view->SendMessage(WM_COMMAND, ID_RESOURCE_DETAILS);
  EXPECT_EQ(Look(*view, "resources_details.png"), "0");
}

}  // namespace
