// Command routing through the remembered message-map look-ups: each class
// answers from its own map after another class's answer for the same id
// was remembered, a class whose map changes is answered from the new one,
// a remembered answer is never given for another id or code, and a
// declining _EX handler still passes the command on every time.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/msg_map.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class Base : public CCmdTarget {
 protected:
  afx_msg void OnOpen() { g_calls.push_back("base open"); }
  afx_msg void OnRange(UINT id) { g_calls.push_back("base range " + std::to_string(id)); }
  afx_msg void OnUpdateOpen(CCmdUI*) { g_calls.push_back("base update open"); }
  afx_msg void OnTaken() { g_calls.push_back("base taken"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CCmdTarget)
  ON_COMMAND(10, OnOpen)
  ON_UPDATE_COMMAND_UI(10, OnUpdateOpen)
  ON_COMMAND_RANGE(20, 29, OnRange)
  ON_COMMAND(40, OnTaken)
END_MESSAGE_MAP()

class Derived : public Base {
 public:
  BOOL decline = TRUE;

 protected:
  afx_msg void OnOpen() { g_calls.push_back("derived open"); }
  afx_msg void OnSave() { g_calls.push_back("derived save"); }
  afx_msg BOOL OnMaybe(UINT) {
    g_calls.push_back("derived maybe");
    return !decline;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Base)
  ON_COMMAND(10, OnOpen)
  ON_COMMAND(30, OnSave)
  ON_COMMAND_EX(40, OnMaybe)
END_MESSAGE_MAP()

// A class whose map is chosen at run time: its own, or its base's.
class Switching : public Derived {
 public:
  bool own = true;

 protected:
  const AFX_MSGMAP* GetMessageMap() const override {
    return own ? Derived::GetThisMessageMap() : Base::GetThisMessageMap();
  }
};

std::vector<std::string> Command(CCmdTarget& target, UINT id) {
  g_calls.clear();
  g_calls.push_back(target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) ? "taken" : "not taken");
  return g_calls;
}

using Calls = std::vector<std::string>;

TEST(MessageMapCache, EachClassAnswersFromItsOwnMapWhateverWasAskedBefore) {
  Base base;
  Derived derived;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Command(base, 10), (Calls{"base open", "taken"}));
    EXPECT_EQ(Command(derived, 10), (Calls{"derived open", "taken"}));
    EXPECT_EQ(Command(base, 30), (Calls{"not taken"}));
    EXPECT_EQ(Command(derived, 30), (Calls{"derived save", "taken"}));
  }
}

TEST(MessageMapCache, FollowsTheMapAClassAnswersNow) {
  Switching target;
  EXPECT_EQ(Command(target, 10), (Calls{"derived open", "taken"}));
  EXPECT_EQ(Command(target, 30), (Calls{"derived save", "taken"}));
  target.own = false;
  EXPECT_EQ(Command(target, 10), (Calls{"base open", "taken"}));
  EXPECT_EQ(Command(target, 30), (Calls{"not taken"}));
  target.own = true;
  EXPECT_EQ(Command(target, 30), (Calls{"derived save", "taken"}));
}

TEST(MessageMapCache, NeverAnswersForAnotherIdOrCode) {
  Derived target;
  // The range's answer for 25 is remembered first; its neighbours stay
  // outside it.
  const std::vector<std::pair<UINT, Calls>> table = {
      {25, {"base range 25", "taken"}}, {20, {"base range 20", "taken"}}, {29, {"base range 29", "taken"}},
      {19, {"not taken"}},              {31, {"not taken"}},              {25, {"base range 25", "taken"}},
      {11, {"not taken"}},
  };
  for (const auto& [id, calls] : table) EXPECT_EQ(Command(target, id), calls) << "id " << id;
  // The command's handler is not the update handler of the same id.
  g_calls.clear();
  CCmdUI state;
  state.m_nID = 30;
  EXPECT_FALSE(target.OnCmdMsg(30, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr));
  state.m_nID = 10;
  EXPECT_TRUE(target.OnCmdMsg(10, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr));
  EXPECT_EQ(g_calls, (Calls{"base update open"}));
  // Asked only whether a handler exists, the most derived one is named.
  AFX_CMDHANDLERINFO info{};
  EXPECT_TRUE(target.OnCmdMsg(30, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &target);
  EXPECT_FALSE(target.OnCmdMsg(31, CN_COMMAND, nullptr, &info));
}

TEST(MessageMapCache, ADecliningHandlerPassesTheCommandOnEveryTime) {
  Derived target;
  for (int pass = 0; pass < 2; ++pass)
    EXPECT_EQ(Command(target, 40), (Calls{"derived maybe", "base taken", "taken"}));
  target.decline = FALSE;
  EXPECT_EQ(Command(target, 40), (Calls{"derived maybe", "taken"}));
}

// Whether a command may run when a key stands for it: enabled exactly when
// it has a handler and its update handler, if any, does not disable it.
class Gate : public CCmdTarget {
 public:
  BOOL allowed = TRUE;

 protected:
  afx_msg void OnGated() {}
  afx_msg void OnUpdateGated(CCmdUI* ui) {
    ui->SetCheck(1);
    ui->Enable(allowed);
  }
  afx_msg void OnFree() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Gate, CCmdTarget)
  ON_COMMAND(50, OnGated)
  ON_UPDATE_COMMAND_UI(50, OnUpdateGated)
  ON_COMMAND(60, OnFree)
END_MESSAGE_MAP()

TEST(TestCmdUI, AnswersWhetherACommandMayRun) {
  struct Case {
    const char* name;
    UINT id;
    BOOL allowed;
    BOOL enabled;
  };
  for (const Case& c : {Case{"update handler enables", 50, TRUE, TRUE}, Case{"update handler disables", 50, FALSE, FALSE},
                        Case{"handler without update handler", 60, TRUE, TRUE}, Case{"no handler", 70, TRUE, FALSE}}) {
    SCOPED_TRACE(c.name);
    Gate gate;
    gate.allowed = c.allowed;
    CTestCmdUI state(c.id);
    EXPECT_EQ(state.IsEnabled(&gate), c.enabled);
  }
}

}  // namespace
