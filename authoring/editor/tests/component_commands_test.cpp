// The internet component commands over fake web dialogs: which dialog runs
// for what is selected, what is done with a confirmed record, the menu
// text of Add Internet Component, the component bar's direct path and the
// message of a component that cannot be made; the Edit menu's entries of
// both commands.
#include <platform/afx/menu.h>
#include <platform/user/message_box.h>

#include <cctype>

#include "commands_fixture.h"
#include "editor/editor_ids.h"
#include "resources/quendar_ids.h"

namespace qndtest_editor {
namespace {

using ComponentCommandsTest = CommandsTest;

// Runs one command per row and compares the whole log, so a missing, extra or misplaced step
// fails. In the "edit" row the selected component leads to dialog 2, and IDOK then gives "update".
// Cancelling stops after the dialog, and so does an invalid record, even though its dialog
// answered IDOK.
TEST_F(ComponentCommandsTest, TheDialogAndTheStepAfterItFollowTheSelection) {
  qxObject* component = AddItem(slide1, qxItemType(qxKindInternetComponent), kInch, kInch, 2 * kInch, kInch);
  ASSERT_NE(component, nullptr);
  struct Case {
    const char* name;
    UINT command;
    bool selectComponent;
    INT_PTR answer;
    BOOL valid;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"gallery", ID_COMPONENT_GALLERY, false, IDOK, TRUE, {"dialog 1", "insert"}},
      {"insert", ID_ADD_INTERNET_COMPONENT, false, IDOK, TRUE, {"dialog 0", "insert"}},
      {"edit", ID_ADD_INTERNET_COMPONENT, true, IDOK, TRUE, {"dialog 2", "update"}},
      {"edit cancelled", ID_ADD_INTERNET_COMPONENT, true, IDCANCEL, TRUE, {"dialog 2"}},
      {"an invalid record", ID_COMPONENT_GALLERY, false, IDOK, FALSE, {"dialog 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.selectComponent) {
      Select(component);
    } else {
      // A null item with mode 3 empties the selection. The row before may have left the component
      // selected, which would turn an insert into an edit.
      qxSelect(view->GetPort(), slide1, nullptr, 3);
      qndtest::PumpMessages();
    }
    // One fake serves all rows, so what the last row logged has to go before the command runs.
    web->componentLog.clear();
    web->updated = nullptr;
    web->componentAnswer = c.answer;
    web->recordValid = c.valid;
    ASSERT_TRUE(Command(c.command));
    EXPECT_EQ(web->componentLog, c.log);
    // The record is made for the selected component when editing and for null when a new one is to
    // be inserted.
    EXPECT_EQ(web->recordFor, c.selectComponent ? component : nullptr);
    // The size is tested first because rows that stop after the dialog have a single log entry.
    if (c.log.size() > 1 && c.log[1] == "update") {
      EXPECT_EQ(web->updated, component);
    }
  }
}

// The text changes only when the component is the whole selection: adding a rectangle to it brings
// "Insert" back, and the entry stays enabled in each case.
TEST_F(ComponentCommandsTest, TheMenuEntrySaysEditOnlyForOneSelectedComponent) {
  qxObject* component = AddItem(slide1, qxItemType(qxKindInternetComponent), kInch, kInch, 2 * kInch, kInch);
  qxObject* rectangle = AddRectangle(slide1, 5 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  struct Case {
    const char* name;
    std::vector<qxObject*> selected;
    std::string text;
  };
  for (const Case& c : {Case{"nothing", {}, "Insert &Internet Component..."},
                        Case{"a component", {component}, "Edit &Internet Component..."},
                        Case{"a rectangle", {rectangle}, "Insert &Internet Component..."},
                        Case{"a component and a rectangle", {component, rectangle}, "Insert &Internet Component..."}}) {
    SCOPED_TRACE(c.name);
    qxSelect(view->GetPort(), slide1, nullptr, 3);
    // Mode 1 adds to the selection, which the last case needs to have both items selected
    // together.
    for (qxObject* item : c.selected) qxSelect(view->GetPort(), slide1, item, 1);
    const RecordingCmdUI ui = Update(ID_ADD_INTERNET_COMPONENT);
    EXPECT_EQ(ui.text, c.text);
    // The recorder starts at -1, so TRUE also shows that the handler did call Enable.
    EXPECT_EQ(ui.enabled, TRUE);
  }
}

// The letter after "&" in a menu text, lower case; 0 without one.
char Mnemonic(const CString& text) {
  const int amp = text.Find('&');
  // A text that ends in "&" has no letter after it and gives 0, like a text without "&".
  // "&Internet Components" gives 'i'.
  return amp >= 0 && amp + 1 < text.GetLength() ? static_cast<char>(std::tolower(text[amp + 1])) : 0;
}

// The program's own menu: the Edit menu's Internet Components menu, whose
// letter no other Edit entry takes, names and reaches both commands.
TEST_F(ComponentCommandsTest, TheEditMenusInternetComponentsReachTheCommands) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(IDR_QUENDAR));
  CMenu* edit = nullptr;
  // Looks the menu up by its text, so the test does not depend on where Edit stands in the bar.
  for (UINT i = 0; edit == nullptr && i < bar.GetMenuItemCount(); ++i) {
    CString text;
    bar.GetMenuString(i, text, MF_BYPOSITION);
    if (text == "&Edit") edit = bar.GetSubMenu(static_cast<int>(i));
  }
  ASSERT_NE(edit, nullptr);
  int position = -1;
  std::vector<char> letters;
  for (UINT i = 0; i < edit->GetMenuItemCount(); ++i) {
    CString text;
    edit->GetMenuString(i, text, MF_BYPOSITION);
    if (text == "&Internet Components") position = static_cast<int>(i);
    letters.push_back(Mnemonic(text));
  }
  ASSERT_GE(position, 0) << "no Internet Components menu";
  // The count includes the Internet Components entry itself, so 1 means that no other entry uses
  // the letter.
  EXPECT_EQ(std::ranges::count(letters, 'i'), 1) << "its letter is taken twice";
  CMenu* components = edit->GetSubMenu(position);
  ASSERT_NE(components, nullptr);
  ASSERT_EQ(components->GetMenuItemCount(), 2u);
  // The entries as the opened menu shows them: text, and whether enabled.
  auto open = [&] {
    // Lets the view's update handlers set texts and states before they are read. Without it the
    // second entry could not change between the two openings below.
    view->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(components->m_hMenu), position);
    std::vector<std::pair<std::string, bool>> entries;
    for (UINT i = 0; i < 2; ++i) {
      CString text;
      components->GetMenuString(i, text, MF_BYPOSITION);
      entries.emplace_back(static_cast<LPCSTR>(text), (components->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) == 0);
    }
    return entries;
  };
  using Entries = std::vector<std::pair<std::string, bool>>;
  qxObject* component = AddItem(slide1, qxItemType(qxKindInternetComponent), kInch, kInch, 2 * kInch, kInch);
  ASSERT_NE(component, nullptr);
  qxSelect(view->GetPort(), slide1, nullptr, 3);
  EXPECT_EQ(open(), (Entries{{"Component Galler&y...", true}, {"Insert &Internet Component...", true}}));
  Select(component);
  EXPECT_EQ(open(), (Entries{{"Component Galler&y...", true}, {"Edit &Internet Component...", true}}));

  // The gallery makes a new component, also while one is selected.
  web->componentLog.clear();
  // The identifier is read from the menu, so this also proves that the entry is wired to the right
  // command.
  ASSERT_TRUE(Command(components->GetMenuItemID(0)));
  EXPECT_EQ(web->componentLog, (std::vector<std::string>{"dialog 1", "insert"}));
  EXPECT_EQ(web->recordFor, nullptr);
  web->componentLog.clear();
  // The component is still selected from above, so the second entry edits it: dialog 2, then an
  // update.
  ASSERT_TRUE(Command(components->GetMenuItemID(1)));
  EXPECT_EQ(web->componentLog, (std::vector<std::string>{"dialog 2", "update"}));
  EXPECT_EQ(web->recordFor, component);
}

// The log must hold the toolbar step alone, which shows that index 3 was passed through and that
// neither a dialog nor a record insert took part.
TEST_F(ComponentCommandsTest, TheComponentBarsEntryIsMadeWithoutADialog) {
  const int values = 7;
  EXPECT_TRUE(view->InsertInternetComponent(nullptr, FALSE, 3, &values));
  EXPECT_EQ(web->componentLog, std::vector<std::string>{"toolbar 3"});
}

// The fake logs the dialog before it throws, so "dialog 1" is still expected. The exception has to
// be caught inside InsertInternetComponent, which turns it into one message and a FALSE result.
TEST_F(ComponentCommandsTest, AComponentThatCannotBeMadeSaysSoOnce) {
  platform::user::ClearMessageBoxRecord();
  web->componentThrows = TRUE;
  EXPECT_FALSE(view->InsertInternetComponent(nullptr, TRUE, -1, nullptr));
  const std::vector<platform::user::MessageBoxRequest> boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Failed to create object.  Make sure the object is entered in the system registry.");
  // The low four bits of a message box type hold its buttons; the mask leaves the icon out of the
  // comparison.
  EXPECT_EQ(boxes[0].type & 0x0F, static_cast<UINT>(MB_OK));
  EXPECT_EQ(web->componentLog, std::vector<std::string>{"dialog 1"});
}

}  // namespace
}  // namespace qndtest_editor
