// The Resources pane in the running application on the headless display:
// it opens in Preview List with every resource; a kind in the tree filters
// the list and the toolbar follows the filter and the selection; the size
// column; a rename in place; Remove asks once for each resource in use and
// No keeps it; Replace gives every user the new media and leaves one resource;
// dropped files select the kind they share; a picture dragged out of the
// pane onto the slide becomes an item there;
// the pane in its three modes as reviewed.
#include "media/resource_view.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/mm.h>
#include <platform/modules.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/outside_tools.h>
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/qndapp.h"
#include "app/doc_views.h"
#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "app_fixture.h"
#include "bitmap_file.h"
#include "dialog_input.h"
#include "recording_cd_drive.h"
#include "show_watch.h"
#include "editor/slide_edit_view.h"
#include "media/cd_track_dlg.h"
#include "media/media_import.h"
#include "objects/walk_helpers.h"
#include "panes/popup_view.h"
#include "shell/hub_client.h"
#include "shell/hub_library.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

namespace {

// Drives the pane through the commands, notifications and injected input a user's actions would
// cause, then reads the outcome from the list control, from walks over the engine's objects and
// from recording devices. A test calls Start, then Open, adds its resources and gets the view from
// ShowPane. The fixtures build on each other: ResourceViewTest scripts the dialogs,
// ResourceDragTest adds the slide editor and real mouse drags, ResourceHubTest a hub library that
// logs its calls. Much of what they set is global to the process, so each hook is put back at the
// end.
constexpr UINT kShowResources = 40211;

// The open dialog of imports as a script: the file it answers.
struct ScriptedOpen : bxCMediaOpenDialogs {
  INT_PTR Run(const bxMediaOpenRequest&, bxMediaOpenChoice& choice) override {
    // A test that sets no path gets the answer of a user who cancels the dialog.
    if (path.empty()) return IDCANCEL;
    choice.path = path.c_str();
    return IDOK;
  }
  std::string path;
};

// Message boxes are answered from `answers` in order and their texts kept in `questions`; imports
// get the file named in `opener->path`. Both have to be filled in before the command is sent,
// since SendMessage returns only after the command has asked.
class ResourceViewTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    bxUseResourceView();
    auto open = std::make_unique<ScriptedOpen>();
    // Ownership moves to SetMediaOpenDialogs below; this plain pointer stays for setting the path
    // and is good only until TearDown puts the previous dialogs back.
    opener = open.get();
    previousOpen = SetMediaOpenDialogs(std::move(open));
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& request) {
      questions.push_back(request.text);
      // With no scripted answer left, the box gets the default for its type, so an unexpected
      // question shows up in `questions` instead of stopping the test.
      if (answers.empty()) return platform::user::DefaultMessageBoxAnswer(request.type);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is.
    platform::user::SetMessageBoxHandler(nullptr);
    SetMediaOpenDialogs(std::move(previousOpen));
    AppTest::TearDown();
    bxSetPaneViewClass(QND_PANE_RESOURCES, nullptr);
  }
  void Pump() {
    MSG msg;
    // The peek only looks, so that PumpMessage, which would wait on an empty queue, is called only
    // when something is there. Going through the application's own pump keeps its message handling
    // in play; a false return ends the loop.
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
  }
  qxObject* Presentation() { return Doc()->GetPresentation(); }
  // A picture resource of a w by h bitmap, named.
  qxObject* AddPicture(const char* name, int w, int h, COLORREF colour) {
    const std::string path = PathOf(std::string(name) + ".bmp");
    WriteBitmap(path, w, h, colour);
    qxObject* picture = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(LoadMediaFileAsResource(path.c_str(), 0x0800, &picture, Presentation(), nullptr, nullptr));
    // Set outright, so that the tests need not know what name loading a file gives.
    Rename(picture, name);
    return picture;
  }
  static void Rename(qxObject* object, const char* name) {
    qxNameAttrs attrs{};
    // The rest of the struct is zeroed, which leaves the name as the one field marked valid.
    attrs.nameState = qxStateValid;
    attrs.name = name;
    EXPECT_EQ(qxSetObjectName(object, &attrs), qxOK);
  }
  static void WriteBitmap(const std::string& path, int w, int h, COLORREF colour) {
    qndtest_media::WriteBitmapFile(path, w, h, GetRValue(colour), GetGValue(colour), GetBValue(colour));
  }
  // An MCI script under the engine's default name, "MCI Script".
  qxObject* AddScript() {
    qxObject* script = nullptr;
    // The script is made on its own first and becomes part of the presentation only with the
    // insert below.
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
  // Goes the user's way: the command to the main window, then the floating window of the pane,
  // then the view inside it. A missing step, or a pane holding a view of another class, gives
  // nullptr, which callers assert against.
  bxCResourceView* ShowPane() {
    auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
    if (frame == nullptr) return nullptr;
    frame->SendMessage(WM_COMMAND, kShowResources);
    // Lets the messages the command posted run before the pane is looked up.
    Pump();
    bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_RESOURCES);
    return pane != nullptr ? dynamic_cast<bxCResourceView*>(pane->GetView()) : nullptr;
  }
  static std::vector<std::string> Names(bxCResourceView& view) {
    std::vector<std::string> names;
    for (int i = 0; i < view.List().GetItemCount(); ++i) names.emplace_back(static_cast<LPCSTR>(view.List().GetItemText(i, 0)));
    // Sorted, so that comparisons say which resources are listed and not in what order. Expected
    // lists must therefore be in byte order too, as in "Blue", "MCI Script", "Red".
    std::sort(names.begin(), names.end());
    return names;
  }
  // The first row with that name, or -1; callers that use the index as a row check it first.
  static int IndexOf(bxCResourceView& view, const char* name) {
    for (int i = 0; i < view.List().GetItemCount(); ++i)
      if (view.List().GetItemText(i, 0) == name) return i;
    return -1;
  }
  // Names must be in the list: IndexOf gives -1 for a missing one, and a list view takes item -1
  // to mean all items.
  static void SelectOnly(bxCResourceView& view, std::initializer_list<const char*> names) {
    // A state of 0 under this mask clears both bits, so no earlier selection or focus is left to
    // count.
    for (int i = 0; i < view.List().GetItemCount(); ++i) view.List().SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (const char* name : names) view.List().SetItemState(IndexOf(view, name), LVIS_SELECTED, LVIS_SELECTED);
  }
  // What the presentation holds, whatever the pane lists; tests compare the two to see that the
  // pane follows the engine.
  std::vector<qxObject*> Resources() {
    std::vector<qxObject*> all;
    qxIterator walk{qxWalkResources, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* resource = nullptr;
    // The walk ends at the first status other than qxOK or at a null object.
    for (LONG s = qxGetFirst(Presentation(), &walk, &resource); s == qxOK && resource != nullptr; s = qxGetNext(&walk, &resource))
      all.push_back(resource);
    return all;
  }
  // Answers "0" when the picture matches the reviewed one of the same name, and "no snapshot" when
  // it could not be saved. The view's parent is taken, so what surrounds the list is compared as
  // well.
  std::string Look(bxCResourceView& view, const std::string& name) {
    CWnd* pane = view.GetParent();
    ::RedrawWindow(pane->m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Painting was forced just above; this handles whatever it posted, so the snapshot shows a
    // settled pane.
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
  // Mode 3 is Preview List; the Details command below gives mode 2.
  EXPECT_EQ(view->GetViewMode(), 3);
  EXPECT_EQ(Names(*view), (std::vector<std::string>{"Blue", "MCI Script", "Red"}));
  // The unfiltered pane gives New no single kind to make, while Import can take a file of
  // whichever kind.
  EXPECT_FALSE(view->IsCommandEnabled(ID_RESOURCE_NEW));
  EXPECT_TRUE(view->IsCommandEnabled(ID_RESOURCE_IMPORT));

  view->SelectKind(0x0400);
  Pump();
  // From here the toolbar answers for 0x0400, where New and Import change places compared with all
  // resources.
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
  // Two selected rows rule out Replace but not Remove, which works through the whole selection.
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
  // The pixels alone are 40 * 30 * 3 = 3600 bytes, more than 3.5 KB (3584), so the size rounds up
  // to 4 KB.
  EXPECT_EQ(std::string(view->List().GetItemText(index, 1)), "4 KB") << "a 40 by 30 bitmap of 24 bits";
  EXPECT_EQ(std::string(view->List().GetItemText(index, 3)), "Embedded") << "a loaded picture is kept in the file";

  // The notice a list view sends its parent when label editing ends, built by hand, so no edit box
  // has to be opened and typed into.
  NMLVDISPINFOA edit{};
  edit.hdr.hwndFrom = view->List().m_hWnd;
  edit.hdr.idFrom = kResourceListId;
  edit.hdr.code = LVN_ENDLABELEDITA;
  edit.item.iItem = index;
  // An array and not a literal, because pszText is a pointer to writable characters.
  char text[] = "Crimson";
  edit.item.pszText = text;
  view->SendMessage(WM_NOTIFY, kResourceListId, reinterpret_cast<LPARAM>(&edit));
  EXPECT_EQ(std::string(ObjectNameOf(red)), "Crimson");
  EXPECT_EQ(Names(*view), std::vector<std::string>{"Crimson"});
  edit.item.pszText = nullptr;  // a cancelled edit
  view->SendMessage(WM_NOTIFY, kResourceListId, reinterpret_cast<LPARAM>(&edit));
  // A null text must leave the name from the first edit alone, neither clearing it nor bringing
  // "Red" back.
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
  // An item on the slide linked to the resource is what puts it in use; "Spare" gets none.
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
  // Drops what was asked while the pane opened, so the count below is that of Remove alone.
  questions.clear();
  answers = {IDNO, IDYES};  // keep the first used resource asked about, remove the other
  view->SendMessage(WM_COMMAND, ID_RESOURCE_REMOVE);
  Pump();
  ASSERT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
  for (const std::string& question : questions) EXPECT_NE(question.find("is currently in use"), std::string::npos);
  // The test does not assume which used resource is asked about first. The first answer is No, so
  // the one named at the start of the first question stays: if that text begins with "Also used",
  // alsoUsed is the one left.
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
  // Another shape than Red's on purpose: 50 by 20 is 2.5 to 1 where 40 by 30 is 1.33 to 1, so the
  // proportions tell at the end whose pixels are shown.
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
  // Read from the item and not from the pane, since it is the users of the old media that have to
  // follow.
  ASSERT_EQ(qxGetLinkedObject(item, qxTypePicture, &shown), qxOK);
  EXPECT_EQ(shown, left[0]) << "the item shows the new media";
  EXPECT_EQ(std::string(ObjectNameOf(shown)), "Red") << "under the name it had";
  EXPECT_EQ(Names(*view), std::vector<std::string>{"Red"});
  EXPECT_EQ(view->GetSelectedResource(), shown);
  // Its 50 by 20 pixels' proportions.
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(shown, &geometry), qxOK);
  // Keeps the division below from a zero height.
  ASSERT_GT(geometry.natural[1].value, 0);
  // The cast makes this a division of doubles; in integers 2.5 would be cut to 2.
  EXPECT_NEAR(double(geometry.natural[0].value) / geometry.natural[1].value, 2.5, 0.05);
}

TEST_F(ResourceViewTest, DroppedFilesSelectTheKindTheyShare) {
  QND_REQUIRE_PROGRAMS("sox");
  ASSERT_TRUE(Start());
  Open();
  WriteBitmap(PathOf("one.bmp"), 10, 10, RGB(255, 0, 0));
  WriteBitmap(PathOf("two.bmp"), 12, 12, RGB(0, 255, 0));
  // Writes a tenth of a second of tone, mono, 8 bits at 8000 samples a second. The quotes keep a
  // path with spaces in one piece for the shell.
  ASSERT_EQ(std::system(("sox -q -n -r 8000 -c 1 -b 8 '" + PathOf("tone.wav") + "' synth 0.1 sine 440").c_str()), 0);
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  const auto drop = [&](const std::vector<std::string>& files) {
    // WM_DROPFILES carries its drop handle in wParam, so the files reach the view as a drop from
    // the shell would.
    view->SendMessage(WM_DROPFILES, static_cast<WPARAM>(platform::MakeDropFiles(files, POINT{5, 5})), 0);
    Pump();
  };
  drop({PathOf("one.bmp"), PathOf("two.bmp")});
  EXPECT_EQ(view->GetFilter(), 0x0800) << "two pictures: Image";
  EXPECT_EQ(view->List().GetSelectedCount(), 2u);
  drop({PathOf("one.bmp"), PathOf("tone.wav")});
  EXPECT_EQ(view->GetFilter(), 0xFFFF) << "a picture and a sound: All Resources";
  // Two and not four: the new drop replaces the selection the first one made.
  EXPECT_EQ(view->List().GetSelectedCount(), 2u);
  // one.bmp was dropped twice and counts twice, so the two drops of two files make four resources.
  EXPECT_EQ(Resources().size(), 4u);
}

// The pane beside the real slide editor, the drop target of its drags.
class ResourceDragTest : public ResourceViewTest {
 protected:
  void SetUp() override {
    // The slide editor's classes are put in place before the base fixture sets up, ahead of the
    // Start each test calls.
    bxUseSlideEditViews();
    ResourceViewTest::SetUp();
  }
  void TearDown() override {
    ResourceViewTest::TearDown();
    // Done after the base has torn down, so the classes stay in place as long as its clean-up may
    // need them.
    for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
    qndSetDocViews(nullptr);
  }
  // The named resource dragged by the left button from its place in the
  // list to the screen point, where the button comes up. The press waits
  // out the double-click time of the last one.
  void DragOut(bxCResourceView& view, const char* name, POINT to) {
    const int index = IndexOf(view, name);
    // A failed assertion leaves only DragOut; the test goes on, and its own check after the drag
    // fails too.
    ASSERT_GE(index, 0);
    RECT item{};
    ASSERT_TRUE(view.List().GetItemRect(index, &item, LVIR_BOUNDS));
    // The middle of the row, turned from the list's client coordinates into the screen coordinates
    // that InjectMouse and `to` use.
    POINT from{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(view.List().m_hWnd, &from);
    using platform::display::Button;
    using platform::display::InjectMouse;
    std::this_thread::sleep_for(std::chrono::milliseconds(::GetDoubleClickTime() + 50));
    // The whole drag is injected ahead of Pump, because the drag runs inside it and does not hand
    // control back until it has ended. The release must therefore be waiting already.
    InjectMouse(from.x, from.y);
    InjectMouse(from.x, from.y, Button::Left, true);
    // A move well away from the press makes it a drag at once, without waiting for the hold delay.
    InjectMouse(from.x + 20, from.y + 20);
    InjectMouse(to.x, to.y);
    InjectMouse(to.x + 1, to.y + 1);
    InjectMouse(to.x + 1, to.y + 1, Button::Left, false);
    Pump();
  }
  // In screen coordinates, as DragOut takes them.
  static POINT CentreOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // F9 in the slide view, then the show through the application's loop:
  // once `seen` answers true (or the show has run long enough), Escape ends
  // it. The program's normal end keeps its windows' placements; they are
  // cleared, so that the tests after this one start from the defaults.
  void PlayShowUntil(HWND slideView, platform::VirtualClock* clock, const std::function<bool()>& seen) {
    ::SetFocus(slideView);
    qndtest_app::ShowWatch watch;
    watch.clock = clock;
    bool escaped = false;
    watch.whileRunning = [&](qndtest_app::ShowWatch& w) {
      // Once Escape has been sent, `seen` is not called again, so what a caller copies in it stays
      // as it was at that moment. While `seen` answers false, Escape waits until `ticks` is a
      // multiple of 2000, which keeps a show in which nothing happens from running for ever.
      if (escaped || (!seen() && w.ticks % 2000 != 0)) return;
      escaped = true;
      platform::display::InjectKey(VK_ESCAPE, true);
      platform::display::InjectKey(VK_ESCAPE, false);
    };
    started = false;  // the loop ends the application itself
    // Returns after the application's loop has ended, so callers can then check what the whole
    // show did.
    EXPECT_EQ(qndtest_app::RunShowWatched(*app, watch), 0);
    bxCUserRegSettings().DeleteSection("Settings");
    EXPECT_TRUE(watch.started) << "F9 started no show";
    EXPECT_TRUE(watch.ended);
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
  // The page's top items in the engine's order; the check after a drop takes the last one as the
  // new item.
  auto itemsOn = [](qxObject* list) {
    std::vector<qxObject*> items;
    qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(list, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
      items.push_back(item);
    return items;
  };
  // The points are worked out once for all cases, so pane and slide must stay where they are
  // between drags.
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
    // How many items the drag adds to the page.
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
    // Counted anew for each case, because drops stay on the page: the two dropping cases take it
    // up by one each and the cancelled ones leave it there.
    const size_t before = itemsOn(page).size();
    InjectMouse(from.x, from.y);
    InjectMouse(from.x, from.y, c.button, true);
    InjectMouse(from.x + 20, from.y + 20);
    InjectMouse(to.x, to.y);
    InjectMouse(to.x + 1, to.y + 1);
    // Pressed with the dragging button still down, which is what cancels the drag; the release
    // that follows must then drop nothing.
    if (c.otherPressed) InjectMouse(to.x + 1, to.y + 1, other, true);
    if (c.escape) InjectKey(VK_ESCAPE, true);
    // Released in cancelled cases as well, so the next case starts with no button or key held.
    InjectMouse(to.x + 1, to.y + 1, c.button, false);
    if (c.otherPressed) InjectMouse(to.x + 1, to.y + 1, other, false);
    if (c.escape) InjectKey(VK_ESCAPE, false);
    Pump();

    const std::vector<qxObject*> after = itemsOn(page);
    ASSERT_EQ(after.size(), before + c.made) << c.name;
    // A cancelled drag made no item whose link could be looked at.
    if (c.made == 0) continue;
    qxObject* linked = nullptr;
    EXPECT_EQ(qxGetLinkedObject(after.back(), qxTypePicture, &linked), qxOK);
    EXPECT_EQ(linked, red);
    EXPECT_EQ(Resources().size(), 1u) << "the resource is used, not copied";
  }
}

// Runs `body` once the modal loop that the next command starts is running.
class WhenModal {
 public:
  // The message posted here waits in the queue until some loop dispatches it. The command must
  // follow without pumping in between, or the body runs before the modal loop is there.
  // SendMessage for the command then enters that loop, which picks the message up.
  explicit WhenModal(std::function<void()> body) : m_body(std::move(body)) {
    WNDCLASSA wc{};
    // The window class outlives the object, so a second WhenModal finds it registered and goes
    // straight on.
    if (!::GetClassInfoA(0, "WhenModalWindow", &wc)) {
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = "WhenModalWindow";
      ::RegisterClassA(&wc);
    }
    m_window = ::CreateWindowExA(0, "WhenModalWindow", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
    ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::PostMessageA(m_window, WM_APP, 0, 0);
  }
  // A message still waiting goes with its window, so the body cannot run once the object is gone.
  ~WhenModal() { ::DestroyWindow(m_window); }
  // The window keeps this object's address, which a copy would not share.
  WhenModal(const WhenModal&) = delete;
  WhenModal& operator=(const WhenModal&) = delete;

 private:
  // Finds its object through the window's user data. Messages sent while the window is being
  // created arrive before that is set and take the default path.
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return ::DefWindowProcA(window, message, wParam, lParam);
    if (auto* self = reinterpret_cast<WhenModal*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) self->m_body();
    return 0;
  }
  std::function<void()> m_body;
  HWND m_window = 0;
};

// A CD clip made with Define CD Track under the pane's "CD Clip" (the name
// and 0:02 to 0:04 of track 2 typed in), dragged onto the slide and played
// in the show F9 starts: the drive is asked for exactly that stretch.
TEST_F(ResourceDragTest, ACdClipMadeInThePanePlaysExactlyItsStretchInTheShow) {
  auto clock = std::make_shared<platform::VirtualClock>(100000);
  platform::SetClockSource(clock);
  // One drive state serves the whole process, so plays left by an earlier test are wiped first.
  qndtest_cd::Drive() = {};
  // In frames the tracks start at 150, 7650 and 22650 and the lead-out is at 26400: each length
  // times 75 is added to the two seconds of lead-in.
  qndtest_cd::Drive().contents = qndtest_cd::Disc({100, 200, 50});
  platform::mm::SetCdDriveFactory(&qndtest_cd::MakeDrive);
  // Undone by a destructor, because a failed ASSERT returns from the middle of the test.
  struct Restore {
    ~Restore() {
      platform::mm::SetCdDriveFactory(nullptr);
      platform::SetClockSource(nullptr);
    }
  } restore;
  ASSERT_TRUE(Start());
  Open();
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  view->SelectKind(0x1004);
  Pump();
  ASSERT_TRUE(view->IsCommandEnabled(ID_RESOURCE_NEW));
  // Tells a dialog that was never found from one that was filled in and gave the wrong result.
  bool typed = false;
  {
    // Set up before the command, since SendMessage below does not return until the dialog has
    // closed.
    WhenModal script([&] {
      const HWND dialog = ::FindWindowA(nullptr, "Define CD Track");
      if (dialog == 0) return;
      if (!::IsWindowVisible(dialog)) ::ShowWindow(dialog, SW_SHOW);
      // The click gives the field the focus and selecting its whole text makes the typing replace
      // what was there. Pumping at the end delivers the characters before the next field is
      // clicked.
      const auto typeInto = [&](int id, const char* text) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        ::MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&r), 2);
        qndtest_media::ClickAt(dialog, r);
        ::SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
        for (const char* c = text; *c != '\0'; ++c) platform::display::InjectChar(*c);
        qndtest_media::Pump();
      };
      typeInto(kCdClipName, "Rain");
      typeInto(kCdStartTrack, "2");
      typeInto(kCdStartTime, "2");
      typeInto(kCdEndTrack, "2");
      typeInto(kCdEndTime, "4");
      RECT ok{};
      ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok);
      ::MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&ok), 2);
      // Noted before the click, which ends the dialog.
      typed = true;
      qndtest_media::ClickAt(dialog, ok);
    });
    view->SendMessage(WM_COMMAND, ID_RESOURCE_NEW);
    Pump();
  }
  ASSERT_TRUE(typed) << "no Define CD Track dialog";
  ASSERT_EQ(Names(*view), std::vector<std::string>{"Rain"});
  auto* slideView = dynamic_cast<bxCQndView*>(qndGetDocViews().ActiveChild().view);
  ASSERT_NE(slideView, nullptr);
  DragOut(*view, "Rain", CentreOf(slideView->m_hWnd));
  ASSERT_TRUE(qndtest_cd::Drive().plays.empty()) << "nothing played before the show";
  // What the drive was asked to play once it was asked during the show.
  std::vector<std::pair<DWORD, DWORD>> playedInShow;
  PlayShowUntil(slideView->m_hWnd, clock.get(), [&] {
    // A copy made while the show runs, so plays asked for later do not get into the comparison.
    playedInShow = qndtest_cd::Drive().plays;
    return !playedInShow.empty();
  });
  // Track 2 starts 102 seconds into the disc (after the lead-in and track 1).
  constexpr DWORD kF = qndtest_cd::kFrames;
  // Track 2 starts at frame 7650, which is 102 * 75. Two and four seconds into it are 104 * 75 =
  // 7800 and 106 * 75 = 7950, and one single play is expected.
  EXPECT_EQ(playedInShow, (std::vector<std::pair<DWORD, DWORD>>{{104 * kF, 106 * kF}}));
}

// What the show sent to the device an MCI script opened.
std::vector<std::string>& HeardCommands() {
  // Kept for the life of the process, so the test clears it before use.
  static std::vector<std::string> heard;
  return heard;
}

class HearingDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override {
    HeardCommands().emplace_back("open");
    return 0;
  }
  // Keeps the verb alone: "play tune" is heard as "play". Returning 0 reports success, so the
  // script carries on.
  MCIERROR command(const std::string& verb, const std::vector<std::string>&, std::string&) override {
    HeardCommands().push_back(verb);
    return 0;
  }
};

// An MCI script dragged from the pane onto the slide is an item over the
// whole slide: the show F9 starts sends its Beginning as the slide starts
// and its Ending as the show leaves the slide.
TEST_F(ResourceDragTest, AnMciScriptDraggedOntoTheSlideRunsInTheShow) {
  auto clock = std::make_shared<platform::VirtualClock>(100000);
  platform::SetClockSource(clock);
  HeardCommands().clear();
  // The name has to match the one in the script's open command, which is how the script gets this
  // device.
  platform::mm::RegisterDeviceType("hearingdevice",
                                   [] { return std::unique_ptr<platform::mm::Device>(new HearingDevice); });
  struct Restore {
    ~Restore() {
      platform::mm::UnregisterDeviceType("hearingdevice");
      platform::SetClockSource(nullptr);
    }
  } restore;
  ASSERT_TRUE(Start());
  Open();
  qxObject* script = AddScript();
  qxMciProps sections{};
  // Sections 0 and 3 are the Beginning and the Ending. The other sections stay zeroed and are not
  // marked valid.
  sections.sectionStates[0] = sections.sectionStates[3] = qxStateValid;
  sections.sections[0].Add("open hearingdevice alias tune");
  sections.sections[0].Add("play tune");
  sections.sections[3].Add("stop tune");
  ASSERT_EQ(qxSetObjectProperties(script, &sections), qxOK);
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  auto* slideView = dynamic_cast<bxCQndView*>(qndGetDocViews().ActiveChild().view);
  ASSERT_NE(slideView, nullptr);
  DragOut(*view, "MCI Script", CentreOf(slideView->m_hWnd));
  bool placed = false;
  qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(slideView->GetCurrentPage(), &walk, &item); s == qxOK && item != nullptr;
       s = qxGetNext(&walk, &item)) {
    qxObject* linked = nullptr;
    // The pointer is compared as well, so only an item linked to this very script counts; once one
    // is found, later items change nothing.
    placed = placed || (qxGetLinkedObject(item, qxTypeMCIScript, &linked) == qxOK && linked == script);
  }
  ASSERT_TRUE(placed) << "the drop made no item of the script";
  ASSERT_TRUE(HeardCommands().empty()) << "nothing ran before the show";
  // What the device had heard once the script had begun.
  std::vector<std::string> heardInShow;
  PlayShowUntil(slideView->m_hWnd, clock.get(), [&] {
    heardInShow = HeardCommands();
    return !heardInShow.empty();
  });
  // Copied while the slide was still showing, so the Ending's stop is not in it yet.
  EXPECT_EQ(heardInShow, (std::vector<std::string>{"open", "play"}));
  // The script has no close of its own: the device is closed after the Ending as the show comes to
  // its end.
  EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"open", "play", "stop", "close"}));
}

// The pane with the test's hub library: it registers for what it takes, the
// hub watches each drag out, and only a drop no window of ours took goes to
// the hub, which then gets the resource's data.
class ResourceHubTest : public ResourceDragTest {
 protected:
  void SetUp() override {
    ResourceDragTest::SetUp();
    ASSERT_TRUE(bxBindHubLibrary(FAKE_HUB_LIBRARY));
    // Loading a library that is already loaded gives the same module, so the exports fetched here
    // act on the very copy the application calls.
    module = ::LoadLibraryA(FAKE_HUB_LIBRARY);
    ASSERT_NE(module, HMODULE{0});
    reset = platform::ProcAs<void (*)()>(::GetProcAddress(module, "fakehubReset"));
    log = platform::ProcAs<const char* (*)()>(::GetProcAddress(module, "fakehubLog"));
    ASSERT_TRUE(reset != nullptr && log != nullptr);
    // Clears the log after binding, so each test reads it from an empty start, as `seen` at 0
    // expects.
    reset();
  }
  void TearDown() override {
    // The application goes first, so it can still reach the library while it shuts down.
    ResourceDragTest::TearDown();
    bxBindHubLibrary("");
    // Gives back this fixture's own LoadLibrary; module is still 0 when SetUp stopped before it.
    if (module != 0) ::FreeLibrary(module);
  }
  // The calls logged since the last look, those of the drag watch's moves left out.
  std::vector<std::string> Calls() {
    // Cuts the part of the log after `seen` into lines and counts on each entry ending in a
    // newline. A line is left out when it begins with "bxhMouseMove", since how many moves a drag
    // reports is of no interest here.
    std::vector<std::string> calls;
    std::string all = log();
    for (size_t at = seen; at < all.size();) {
      const size_t end = all.find('\n', at);
      const std::string line = all.substr(at, end - at);
      if (line.rfind("bxhMouseMove", 0) != 0) calls.push_back(line);
      at = end + 1;
    }
    // Each look starts where the last one ended, so a test can check one step at a time.
    seen = all.size();
    return calls;
  }
  HMODULE module = 0;
  void (*reset)() = nullptr;
  const char* (*log)() = nullptr;
  size_t seen = 0;
};

TEST_F(ResourceHubTest, ADragOutIsTheHubsOnlyWhereNoWindowOfOursTookIt) {
  ASSERT_TRUE(Start());
  Open();
  qxObject* red = AddPicture("Red", 40, 30, RGB(255, 0, 0));
  bxCResourceView* view = ShowPane();
  ASSERT_NE(view, nullptr);
  const std::string pane = std::to_string(view->m_hWnd);
  // Also takes the registration out of the way, so the looks below hold only the drags.
  const std::vector<std::string> registered = Calls();
  EXPECT_NE(std::find(registered.begin(), registered.end(), "bxhRegister " + pane + " 1"), registered.end())
      << testing::PrintToString(registered);
  EXPECT_TRUE(view->GetHubClient()->AcceptsFormat(601, 0)) << "the pane takes pictures from the hub";
  EXPECT_FALSE(view->GetHubClient()->AcceptsFormat(901, 0)) << "but no slide items";
  // The expected log line is built from the offer the program itself makes for the picture, so the
  // test holds no codes of its own.
  bxHubMediaOffer offer;
  ASSERT_TRUE(bxHubMediaOfferFor(red, &offer));
  const std::string start = "bxhStartDrag 77 " + pane + " classes=" + std::to_string(offer.hubClass) +
                            " formats=" + std::to_string(offer.format) + " modes=" + std::to_string(offer.mode);

  // Onto the slide: the slide editor takes it, and the hub's drag is called off.
  auto* slideView = dynamic_cast<bxCQndView*>(qndGetDocViews().ActiveChild().view);
  ASSERT_NE(slideView, nullptr);
  DragOut(*view, "Red", CentreOf(slideView->m_hWnd));
  // The hub hears of the start before anyone knows where the drop will land. A drop taken by the
  // slide then ends its drag with 65535 where the status bar's below ends with 77, the number in
  // the start line.
  EXPECT_EQ(Calls(), (std::vector<std::string>{start, "bxhEndDrag 65535"}));

  // Onto the status bar, which takes no drop: the hub gets it, then asks for the data.
  auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  RECT bar{};
  frame->GetStatusBar().GetWindowRect(&bar);
  DragOut(*view, "Red", POINT{bar.left + 20, (bar.top + bar.bottom) / 2});
  EXPECT_EQ(Calls(), (std::vector<std::string>{start, "bxhEndDrag 77"}));
  // Sent by hand as the hub's request, with the wanted format in wParam; the log line must then
  // name that same format.
  view->SendMessage(QND_WM_HUB_DRAG_NOTIFY, offer.format, 0);
  const std::vector<std::string> sent = Calls();
  ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(sent);
  EXPECT_EQ(sent[0].rfind("bxhSendData 77 " + std::to_string(offer.format) + " ", 0), 0u) << sent[0];
  EXPECT_NE(sent[0].find("named=Red"), std::string::npos) << sent[0];
}

TEST_F(ResourceViewTest, ThePaneInItsThreeModesLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(Start());
  Open();
  bxCResourceView* view = ShowPaneOverThree();
  ASSERT_NE(view, nullptr);
  // One row selected, so the snapshots show the look of a selection too.
  SelectOnly(*view, {"Red"});
  EXPECT_EQ(Look(*view, "resources_preview_list.png"), "0");
  // No pumping is needed between the mode and its picture, because Look repaints and pumps by
  // itself.
  view->SendMessage(WM_COMMAND, ID_RESOURCE_LARGE_ICONS);
  EXPECT_EQ(Look(*view, "resources_large_icons.png"), "0");
  view->SendMessage(WM_COMMAND, ID_RESOURCE_DETAILS);
  EXPECT_EQ(Look(*view, "resources_details.png"), "0");
}

}  // namespace
