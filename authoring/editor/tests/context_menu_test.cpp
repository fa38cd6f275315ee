// The slide editor's context menu asked for by injected input: a right click
// or the keyboard, the slide menu or the item menu with the entries of the
// selection's kind, read back from the tracked popup, and a choice routed
// through the main window.
#include <platform/afx/command_ids.h>
#include <platform/user/menus.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_ids.h"
#include "resources/quendar_ids.h"
#include "tools_fixture.h"

namespace qndtest_editor {
namespace {

// Injects real pointer and key input, then takes the popup that the editor tracked and reads its
// place, flags and entries. No menu is operated by hand: a test that wants a choice made sets it
// before the click.
class ContextMenuTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // Discards a popup left from before, so that Shown cannot take it for this test's own.
    platform::user::TakeTrackedPopup();
  }
  // A right click at the client point; the popup shown.
  platform::user::TrackedPopup RightClick(POINT p) {
    MoveTo(p);
    Press(p, platform::display::Button::Right);
    ReleaseAt(p, platform::display::Button::Right);
    return Shown();
  }
  platform::user::TrackedPopup Shown() {
    std::optional<platform::user::TrackedPopup> shown = platform::user::TakeTrackedPopup();
    EXPECT_TRUE(shown.has_value()) << "no popup was tracked";
    // Without a popup the failure is recorded and an empty one returned, so the caller does not
    // read an empty optional.
    return shown.value_or(platform::user::TrackedPopup{});
  }
  static std::vector<UINT> Commands(const platform::user::TrackedPopup& popup) {
    std::vector<UINT> ids;
    // A submenu has no command of its own and is written as UINT(-1); separators appear as 0 in
    // the expected lists.
    for (const platform::user::TrackedMenuItem& item : popup.items) ids.push_back(item.popup ? UINT(-1) : item.id);
    return ids;
  }
  // The result points into the popup passed in, so that popup must be kept in a variable while the
  // pointer is used. Submenus are passed over, and an absent command gives null.
  static const platform::user::TrackedMenuItem* Item(const platform::user::TrackedPopup& popup, UINT id) {
    for (const platform::user::TrackedMenuItem& item : popup.items) {
      if (!item.popup && item.id == id) return &item;
    }
    return nullptr;
  }
  POINT Screen(POINT client) {
    view->ClientToScreen(&client);
    return client;
  }
};

// Must equal the marker that Commands writes for a submenu.
constexpr UINT kPopup = UINT(-1);
// The item menu up to the entries a kind inserts, and from its Properties.
const std::vector<UINT> kItemHead{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, kPopup, 0,
                                  ID_OBJECT_TRANSITION, ID_OBJECT_INTERACTION, kPopup, 0, 40420, 40421, 0};
const std::vector<UINT> kItemTail{ID_OBJECT_PROPERTIES};

// Builds the expected item menu. With ID_BUTTON_STYLE inserted it is the 14 head entries, the
// style, a separator and Properties, 17 in all. With nothing inserted no separator is added, since
// the head already ends in one, and the list has 15.
std::vector<UINT> ItemMenu(std::vector<UINT> inserted, bool separator = true) {
  std::vector<UINT> ids = kItemHead;
  ids.insert(ids.end(), inserted.begin(), inserted.end());
  if (!inserted.empty() && separator) ids.push_back(0);
  ids.insert(ids.end(), kItemTail.begin(), kItemTail.end());
  return ids;
}

TEST_F(ContextMenuTest, EmptySpaceShowsTheSlideMenuAtThePointer) {
  const POINT empty = ClientAt(5 * kInch, 5 * kInch);
  const platform::user::TrackedPopup shown = RightClick(empty);
  EXPECT_EQ(shown.owner, frame.m_hWnd);
  EXPECT_TRUE(shown.flags & TPM_RIGHTBUTTON);
  const POINT screen = Screen(empty);
  EXPECT_EQ(shown.at.x, screen.x);
  EXPECT_EQ(shown.at.y, screen.y);
  // The popup is placed in screen coordinates, while the view keeps the point in client
  // coordinates.
  EXPECT_EQ(view->GetContextPoint(), CPoint(empty));
  const std::vector<UINT> slide{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, ID_SLIDE_TRANSITION,
                                ID_SLIDE_BACKGROUND, 40332, ID_SLIDE_PLAY_NEXT, ID_SOUND_ACROSS_SLIDES, 40327, 0,
                                ID_PLAY_PRESENTATION, ID_PLAY_FROM_CURRENT, ID_PLAY_THIS_SLIDE, 0,
                                ID_SLIDE_PROPERTIES};
  EXPECT_EQ(Commands(shown), slide);
}

TEST_F(ContextMenuTest, TheKeyboardShowsTheSlideMenuAndSelectsNothing) {
  // An item under the keyboard's place, and another selected.
  qxObject* corner = AddRectangle(slide1, 0, 0, 10 * kInch, 7 * kInch, RGB(255, 0, 0));
  // The first rectangle starts at the slide's corner and is large enough to lie under the
  // keyboard's fixed point. If the key were treated like a click there, that rectangle would
  // become the selection and the item menu would show.
  qxObject* other = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  Select(other);
  Key(VK_APPS);
  const platform::user::TrackedPopup shown = Shown();
  // The keyboard menu opens at client point (4, 4), wherever the pointer is.
  const POINT screen = Screen(POINT{4, 4});
  EXPECT_EQ(shown.at.x, screen.x);
  EXPECT_EQ(shown.at.y, screen.y);
  EXPECT_EQ(view->GetContextPoint(), CPoint(4, 4));
  EXPECT_NE(Item(shown, ID_SLIDE_PROPERTIES), nullptr);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{other});
  (void)corner;
}

TEST_F(ContextMenuTest, AnItemNotSelectedBecomesTheSelection) {
  qxObject* a = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* b = AddRectangle(slide1, 4 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  Select(a);
  // The middle of the second rectangle: it starts 4 inches across and 1 inch down and is 1 inch
  // wide, so the click falls at 4.5 and 1.5 inches.
  const platform::user::TrackedPopup shown = RightClick(ClientAt(4 * kInch + kInch / 2, kInch + kInch / 2));
  EXPECT_EQ(Selected(), std::vector<qxObject*>{b});
  EXPECT_EQ(Commands(shown), ItemMenu({}));
  // Places 5 and 9 are the two submenu markers in kItemHead. Commands reduces both to the same
  // number, so only their texts tell them apart.
  EXPECT_EQ(shown.items[5].text, "Pick &Up Styles");
  EXPECT_EQ(shown.items[9].text, "&Layer");
}

// Each row selects one or two items of a kind and right-clicks the first. The two-picture row
// expects no additions, so the picture entries belong to a single selected picture.
TEST_F(ContextMenuTest, TheSelectionsKindAddsItsEntriesBeforeProperties) {
  struct Case {
    const char* name;
    DWORD type;
    int count;  // items of the kind selected
    std::vector<UINT> inserted;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases{
      {"text", qxItemType(qxKindText), 1, {ID_TEXT_FONT, ID_SPELLING_SELECTION}, {"Font...", "Spelling"}},
      {"picture", qxItemType(qxKindPicture), 1, {BX_ID_IMAGE_PROCESSING, ID_CREATE_IMAGE_MAP},
       {"Image Processing", "Create Image Map"}},
      {"two pictures", qxItemType(qxKindPicture), 2, {}, {}},
      {"button", qxItemType(qxKindButton), 1, {ID_BUTTON_STYLE}, {"Button Style..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qxSelect(view->GetPort(), slide1, nullptr, 3);
    std::vector<qxObject*> items;
    for (int i = 0; i < c.count; ++i) {
      // Items are 1 inch wide and start at 1 and 4 inches, so they do not overlap and the click at
      // 1.5 inches meets the first.
      const LONG left = (1 + 3 * i) * kInch;
      items.push_back(c.type == qxItemType(qxKindPicture) ? AddPicture(slide1, left, kInch, kInch, kInch)
                                                          : AddItem(slide1, c.type, left, kInch, kInch, kInch));
      ASSERT_EQ(qxSelect(view->GetPort(), slide1, items.back(), 1), qxOK);
    }
    qndtest::PumpMessages();
    const platform::user::TrackedPopup shown = RightClick(ClientAt(kInch + kInch / 2, kInch + kInch / 2));
    EXPECT_EQ(Selected().size(), static_cast<size_t>(c.count)) << "a selected item keeps the selection";
    EXPECT_EQ(Commands(shown), ItemMenu(c.inserted));
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(Item(shown, c.inserted[i])->text, c.texts[i]);
    // The next row puts its first item in the same place, and the click there must not meet one
    // left from this row.
    for (qxObject* item : items) qxDeleteObject(slide1, item);
  }
}

TEST_F(ContextMenuTest, TheFontEntryIsOffInTemplateMode) {
  AddItem(slide1, qxItemType(qxKindText), kInch, kInch, 2 * kInch, kInch);
  doc->m_bTemplateLayer = TRUE;
  const platform::user::TrackedPopup shown = RightClick(ClientAt(2 * kInch, kInch + kInch / 2));
  // The popup already holds the entry's state, so the mode can be reset here, before an assertion
  // that could leave the test early.
  doc->m_bTemplateLayer = FALSE;
  ASSERT_NE(Item(shown, ID_TEXT_FONT), nullptr);
  EXPECT_TRUE(Item(shown, ID_TEXT_FONT)->state & MF_GRAYED);
}

// The right click lands on one of two selected items and so keeps both. Command 40420 then acts on
// the pair, and a single selected group shows that the choice reached the view.
TEST_F(ContextMenuTest, AChoiceGoesToTheViewThroughTheMainWindow) {
  qxObject* a = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* b = AddRectangle(slide1, 4 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  Select(a);
  ASSERT_EQ(qxSelect(view->GetPort(), slide1, b, 1), qxOK);
  // Set before the click, because the menu is tracked and answered while the click is handled.
  platform::user::SetMenuTrackCommand(40420);
  RightClick(ClientAt(kInch + kInch / 2, kInch + kInch / 2));
  // A tracked menu posts its choice as a message, so the queue is emptied before the selection is
  // read.
  qndtest::PumpMessages();
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(TypeCodeOf(selected[0]), qxItemType(qxKindGroup));
}

}  // namespace
}  // namespace qndtest_editor
