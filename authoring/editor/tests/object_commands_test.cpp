// The selected items' Properties, Transition and Interaction commands over
// fake object property dialogs: when each is on, what each dialog is
// given, and the message of a transition that could not be applied.
#include <platform/user/message_box.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"

namespace qndtest_editor {
namespace {

// The object dialogs: each run is logged with what it was given.
class FakeObjectProperties : public qndObjectPropertiesServices {
 public:
  // The scripted outcome of a run: answer is what each method returns, applied is what the
  // transition run writes through its out parameter. Left alone they mean OK and success, so a
  // test sets them only to play a cancel or a failure.
  INT_PTR answer = IDOK;
  BOOL applied = TRUE;
  std::vector<std::string> log;
  // Arguments kept from the runs. Each run overwrites selection, but port is written by the
  // properties run alone and page by the interaction run alone; clearing log resets none of them.
  qxObject* selection = nullptr;
  qxObject* port = nullptr;
  qxObject* page = nullptr;
  INT_PTR RunObjectPropertiesSheet(CWnd*, qxObject* items, qxObject* viewPort) override {
    log.push_back("properties");
    selection = items;
    port = viewPort;
    return answer;
  }
  INT_PTR RunObjectTransitionDialog(CWnd*, qxObject* items, qxObject*, BOOL* done) override {
    log.push_back("transition");
    selection = items;
    *done = applied;
    return answer;
  }
  INT_PTR RunObjectInteractionDialog(CView*, qxObject* items, qxObject* itemsPage) override {
    log.push_back("interaction");
    selection = items;
    page = itemsPage;
    return answer;
  }
};

class ObjectCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    // A fatal assertion in the base SetUp leaves only that function; the wrapper stops this one
    // too, before it uses app or slide1.
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    auto owned = std::make_unique<FakeObjectProperties>();
    // The raw pointer is taken before the move empties owned. The app's services own the fake from
    // then on, so dialogs is borrowed and must not be deleted here.
    dialogs = owned.get();
    app->m_neighbours.objectProperties = std::move(owned);
    rectangle = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
    platform::user::ClearMessageBoxRecord();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::user::RecordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  FakeObjectProperties* dialogs = nullptr;
  qxObject* rectangle = nullptr;
};

TEST_F(ObjectCommandsTest, TheCommandsNeedASelectionAndEachDialogGetsIt) {
  struct Case {
    UINT id;
    std::string dialog;
  };
  const std::vector<Case> cases = {
      {ID_OBJECT_PROPERTIES, "properties"}, {ID_OBJECT_TRANSITION, "transition"}, {ID_OBJECT_INTERACTION, "interaction"}};
  for (const Case& c : cases) EXPECT_EQ(Update(c.id).enabled, FALSE) << c.dialog << " with nothing selected";
  Select(rectangle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    EXPECT_EQ(Update(c.id).enabled, TRUE);
    // Without this the second case would compare {"properties", "transition"} with {"transition"};
    // cleared, the log proves that the command ran its own dialog once and no other.
    dialogs->log.clear();
    ASSERT_TRUE(Command(c.id));
    EXPECT_EQ(dialogs->log, std::vector<std::string>{c.dialog});
    EXPECT_EQ(dialogs->selection, view->GetItemSelection());
  }
  // Still the value from the loop, whose last case is the interaction.
  EXPECT_EQ(dialogs->page, slide1);
  ASSERT_TRUE(Command(ID_OBJECT_PROPERTIES));
  EXPECT_EQ(dialogs->port, view->GetPort());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ObjectCommandsTest, ATransitionThatCannotBeAppliedSaysSo) {
  Select(rectangle);
  struct Case {
    const char* name;
    INT_PTR answer;
    BOOL applied;
    size_t boxes;
  };
  // A cancel also leaves applied FALSE yet expects no box, so the message hangs on both values:
  // IDOK with FALSE gives one box, IDCANCEL with FALSE none.
  for (const Case& c : {Case{"applied", IDOK, TRUE, 0}, Case{"cancelled", IDCANCEL, FALSE, 0},
                        Case{"failed", IDOK, FALSE, 1}}) {
    SCOPED_TRACE(c.name);
    platform::user::ClearMessageBoxRecord();
    dialogs->answer = c.answer;
    dialogs->applied = c.applied;
    ASSERT_TRUE(Command(ID_OBJECT_TRANSITION));
    const std::vector<platform::user::MessageBoxRequest> boxes = platform::user::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), c.boxes);
    // An empty record has no boxes[0] to look at.
    if (c.boxes == 0) continue;
    EXPECT_EQ(boxes[0].text, "Any error occurred applying the selected transition.");
    // The mask keeps the icon bits of the type, so the buttons asked for do not matter to the
    // comparison.
    EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONHAND));
  }
}

}  // namespace
}  // namespace qndtest_editor
