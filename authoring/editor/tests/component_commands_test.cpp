// The internet component commands over fake web dialogs: which dialog runs
// for what is selected, what is done with a confirmed record, the menu
// text of Add Internet Component, the component bar's direct path and the
// message of a component that cannot be made.
#include <platform/user/message_box.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"

namespace qndtest_editor {
namespace {

using ComponentCommandsTest = CommandsTest;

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
      qxSelect(view->GetPort(), slide1, nullptr, 3);
      qndtest::PumpMessages();
    }
    web->componentLog.clear();
    web->updated = nullptr;
    web->componentAnswer = c.answer;
    web->recordValid = c.valid;
    ASSERT_TRUE(Command(c.command));
    EXPECT_EQ(web->componentLog, c.log);
    EXPECT_EQ(web->recordFor, c.selectComponent ? component : nullptr);
    if (c.log.size() > 1 && c.log[1] == "update") {
      EXPECT_EQ(web->updated, component);
    }
  }
}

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
    for (qxObject* item : c.selected) qxSelect(view->GetPort(), slide1, item, 1);
    const RecordingCmdUI ui = Update(ID_ADD_INTERNET_COMPONENT);
    EXPECT_EQ(ui.text, c.text);
    EXPECT_EQ(ui.enabled, TRUE);
  }
}

TEST_F(ComponentCommandsTest, TheComponentBarsEntryIsMadeWithoutADialog) {
  const int values = 7;
  EXPECT_TRUE(view->InsertInternetComponent(nullptr, FALSE, 3, &values));
  EXPECT_EQ(web->componentLog, std::vector<std::string>{"toolbar 3"});
}

TEST_F(ComponentCommandsTest, AComponentThatCannotBeMadeSaysSoOnce) {
  platform::user::ClearMessageBoxRecord();
  web->componentThrows = TRUE;
  EXPECT_FALSE(view->InsertInternetComponent(nullptr, TRUE, -1, nullptr));
  const std::vector<platform::user::MessageBoxRequest> boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Failed to create object.  Make sure the object is entered in the system registry.");
  EXPECT_EQ(boxes[0].type & 0x0F, static_cast<UINT>(MB_OK));
  EXPECT_EQ(web->componentLog, std::vector<std::string>{"dialog 1"});
}

}  // namespace
}  // namespace qndtest_editor
