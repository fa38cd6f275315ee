// The Select by Name and Change Name dialogs run modally and driven by the
// messages their controls send: the list as the scene gives it, clicks and
// double clicks on it, renaming, moving to the origin, OK and Cancel.
#include <gtest/gtest.h>

#include <platform/afx.h>
#include <platform/user.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "shell/naming/naming_host.h"
#include "shell/naming/naming_ids.h"
#include "shell/naming/select_by_name_dialog.h"

namespace {

constexpr UINT kRunScript = WM_APP + 7;

class RecordingHost : public NamingHost {
 public:
  void SuspendToolFeedback() override { calls.push_back("suspend"); }
  void ResumeToolFeedback() override { calls.push_back("resume"); }
  void InvalidateModelView() override { calls.push_back("invalidate"); }
  void SelectTool(int id) override { calls.push_back("tool " + std::to_string(id)); }
  void SetSceneChanged() override { calls.push_back("changed"); }
  std::vector<std::string> calls;
};

// Runs `script` once the dialog is up, inside its modal loop.
template <typename Dialog>
class Scripted : public Dialog {
 public:
  template <typename... Args>
  explicit Scripted(std::function<void(Scripted&)> script, Args&&... args)
      : Dialog(std::forward<Args>(args)...), script_(std::move(script)) {}
  BOOL OnInitDialog() override {
    const BOOL result = Dialog::OnInitDialog();
    this->PostMessage(kRunScript);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRunScript) {
      script_(*this);
      return 0;
    }
    return Dialog::WindowProc(message, wParam, lParam);
  }
  HWND Item(int id) const { return ::GetDlgItem(this->m_hWnd, id); }
  void Command(int id, int code = BN_CLICKED) {
    this->SendMessage(WM_COMMAND, MAKELONG(id, code), static_cast<LPARAM>(Item(id)));
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    const int count = static_cast<int>(::SendMessageA(Item(IDC_NAME_LIST), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      ::SendMessageA(Item(IDC_NAME_LIST), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.emplace_back(text);
    }
    return texts;
  }
  bool Selected(int item) const {
    return ::SendMessageA(Item(IDC_NAME_LIST), LB_GETSEL, static_cast<WPARAM>(item), 0) > 0;
  }
  // A click on an item of the multiple-selection list: it flips.
  void Click(int item) {
    HWND list = Item(IDC_NAME_LIST);
    ::SendMessageA(list, LB_SETSEL, !Selected(item), item);
    ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(item), FALSE);
    Command(IDC_NAME_LIST, LBN_SELCHANGE);
  }
  void DoubleClick(int item) {
    Click(item);
    Click(item);
    Command(IDC_NAME_LIST, LBN_DBLCLK);
  }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != 0; }

 private:
  std::function<void(Scripted&)> script_;
};

using SelectByName = Scripted<SelectByNameDialog>;
using ChangeName = Scripted<ChangeNameDialog>;

std::int16_t Object(const char* name, float x) {
  const std::int16_t handle = BuildModel({{x, x, 0}, {x + 1, x, 0}, {x, x + 1, 0}}, {{0, 1, 2}}).object;
  std::strncpy(GetObjectRecord(handle)->name, name, sizeof(ObjectRecord::name));
  return handle;
}

class SelectByNameTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    group = Object("Group", 0);
    chair = Object("Chair", 0);
    table = Object("Table", 10);
    Adopt(group, chair);
    TheSelectionManager().Select(group, 0);
  }
  bool IsSelected(std::int16_t h) const { return (GetObjectRecord(h)->flags & kObjectSelected) != 0; }

  RecordingHost host;
  std::int16_t group, chair, table;
};

TEST_F(SelectByNameTest, TheListShowsTheSceneAndOkMakesSelectionCurrentWithThePicks) {
  SelectByName dialog(
      [&](SelectByName& d) {
        EXPECT_EQ(d.Texts(), (std::vector<std::string>{"+Group", "  Table"}));
        EXPECT_TRUE(d.Selected(0));
        EXPECT_TRUE(d.Enabled(IDC_EXPAND));
        EXPECT_FALSE(d.Enabled(IDC_COLLAPSE));
        d.DoubleClick(0);
        EXPECT_EQ(d.Texts(), (std::vector<std::string>{"- Group", "      Chair", "  Table"}));
        EXPECT_TRUE(d.Selected(0)) << "the double click keeps the picks";
        EXPECT_TRUE(d.Enabled(IDC_COLLAPSE));
        d.Click(1);  // the member: its group is unpicked
        EXPECT_FALSE(d.Selected(0));
        d.Click(2);
        EXPECT_FALSE(d.Enabled(IDC_CHANGE_NAME));
        EXPECT_TRUE(d.Enabled(IDC_MOVE_TO_ORIGIN));
        d.Command(IDOK);
      },
      host, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"tool 110", "suspend", "resume"}));
  EXPECT_FALSE(IsSelected(group));
  EXPECT_TRUE(IsSelected(chair));
  EXPECT_TRUE(IsSelected(table));
}

TEST_F(SelectByNameTest, CancelAfterMovingToTheOriginKeepsTheMoveAndTheOldSelection) {
  SelectByName dialog(
      [&](SelectByName& d) {
        d.Click(0);  // Group off
        d.Click(1);  // Table on
        d.Command(IDC_MOVE_TO_ORIGIN);
        d.Command(IDCANCEL);
      },
      host, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"suspend", "invalidate", "resume"}));
  const float* m = GetObjectRecord(table)->transform.m;
  EXPECT_FLOAT_EQ(m[3], -10.5f);
  EXPECT_FLOAT_EQ(m[7], -10.5f);
  EXPECT_FLOAT_EQ(GetObjectRecord(group)->transform.m[3], 0.0f);
  EXPECT_TRUE(IsSelected(group));
  EXPECT_FALSE(IsSelected(table));
}

class NamedSelectByName : public SelectByName {
 public:
  using SelectByName::SelectByName;
  std::string answer;
  int asked = -1;

 protected:
  bool AskNewName(int entry, std::string* name) override {
    asked = entry;
    *name = answer;
    return true;
  }
};

TEST_F(SelectByNameTest, ChangeNameRenamesTheOnePickedObjectAndMarksTheSceneChanged) {
  NamedSelectByName dialog(
      [&](SelectByName& d) {
        d.Click(0);
        d.Click(1);
        ASSERT_TRUE(d.Enabled(IDC_CHANGE_NAME));
        d.Command(IDC_CHANGE_NAME);
        EXPECT_EQ(d.Texts(), (std::vector<std::string>{"+Group", "  Desk"}));
        EXPECT_TRUE(d.Selected(1));
        d.Command(IDCANCEL);
      },
      host, nullptr);
  dialog.answer = "Desk";
  dialog.DoModal();
  EXPECT_EQ(dialog.asked, 2);
  EXPECT_STREQ(GetObjectRecord(table)->name, "Desk");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"changed"}));
}

TEST_F(SelectByNameTest, ChangeNameKeepsEightCharactersAndRefusesAnotherObjectsName) {
  NameList names;
  names.Build();
  const int tableEntry = 2;
  ASSERT_EQ(names.Name(tableEntry), "Table");
  platform::user::SetMessageBoxHandler(nullptr);
  struct Case {
    const char* typed;
    int result;
    const char* name;
    int boxes;
  } cases[] = {
      {"Tablecloths", IDOK, "Tableclo", 0},
      {"Table", IDOK, "Table", 0},
      {"Group", 0, "", 1},
      {"chair", IDOK, "chair", 0},
      {"Chair-and-more", IDOK, "Chair-an", 0},
  };
  for (const Case& c : cases) {
    platform::user::ClearMessageBoxRecord();
    ChangeName dialog(
        [&](ChangeName& d) {
          char shown[64] = {};
          ::GetDlgItemTextA(d.m_hWnd, IDC_NAME_EDIT, shown, sizeof shown);
          EXPECT_STREQ(shown, "Table");
          ::SetDlgItemTextA(d.m_hWnd, IDC_NAME_EDIT, "");
          d.Command(IDC_NAME_EDIT, EN_CHANGE);
          EXPECT_FALSE(d.Enabled(IDOK));
          ::SetDlgItemTextA(d.m_hWnd, IDC_NAME_EDIT, c.typed);
          d.Command(IDC_NAME_EDIT, EN_CHANGE);
          EXPECT_TRUE(d.Enabled(IDOK));
          d.Command(IDOK);
          if (c.result == 0) {
            DWORD from = 1, to = 0;
            ::SendMessageA(d.Item(IDC_NAME_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(from, 0u) << c.typed;
            EXPECT_EQ(to, std::strlen(c.typed)) << c.typed;
            d.Command(IDCANCEL);
          }
        },
        names, tableEntry, nullptr);
    EXPECT_EQ(dialog.DoModal(), c.result ? c.result : IDCANCEL) << c.typed;
    if (c.result == IDOK) {
      EXPECT_EQ(dialog.name(), c.name) << c.typed;
    }
    const auto boxes = platform::user::RecordedMessageBoxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes) << c.typed;
    if (c.boxes) {
      EXPECT_EQ(boxes[0].text, "The name entered is already in use.  Please try another name.");
    }
  }
}

}  // namespace
