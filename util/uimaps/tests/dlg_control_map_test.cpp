// The dialog control map: the command dispatch and its busy guard, scroll
// routing, and the validation, refresh and exchange walks over every live
// window that lists a control.
#include <qndul50/dlgctlmap.h>

#include <platform/afx/controls.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

constexpr UINT kEdit = 101;
constexpr UINT kCombo = 102;
constexpr UINT kScroll = 103;
constexpr UINT kIds[] = {kEdit, kCombo, kScroll, 0};

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("UiMapsHost"); }

class RecordingMap : public bxCDlgControlMap {
 public:
  std::vector<std::string> calls;
  BOOL valid = TRUE;

  void OnControlClicked(CWnd*, UINT id) override { Add("clicked", id); }
  void OnControlChanged(CWnd*, UINT id) override { Add("changed", id); }
  void OnControlSelChange(CWnd*, UINT id) override { Add("selchange", id); }
  void OnControlEditChange(CWnd*, UINT id) override { Add("editchange", id); }
  void OnControlSetFocus(CWnd*, UINT id) override { Add("setfocus", id); }
  void OnControlKillFocus(CWnd*, UINT id) override { Add("killfocus", id); }
  void OnControlScroll(CWnd*, UINT id, UINT code, UINT position) override {
    Add("scroll " + std::to_string(code) + " " + std::to_string(position), id);
  }
  void OnExchangeControl(CDataExchange* dx, UINT id) override {
    Add(std::string(dx->m_bSaveAndValidate ? "save" : "load") + (IsBusy() ? " busy" : ""), id);
    // Loading text into an edit control notifies its parent.
    if (!dx->m_bSaveAndValidate && id == kEdit) dx->m_pDlgWnd->SetDlgItemText(kEdit, "loaded");
  }
  BOOL OnValidateControl(CWnd*, UINT id) override {
    Add("validate", id);
    return valid;
  }
  void OnUpdateControl(CWnd*, UINT id) override { Add("update", id); }

 private:
  void Add(const std::string& what, UINT id) { calls.push_back(what + " " + std::to_string(id)); }
};

// A window with an edit, a combo box and a scroll bar, passing its commands
// and scrolls to the map.
class MappedWindow : public CWnd {
 public:
  explicit MappedWindow(RecordingMap& map) : map_(map) {
    CreateEx(0, HostClass(), "mapped", WS_POPUP, 0, 0, 300, 200, 0, 0);
    edit_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, this, kEdit);
    combo_.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 30, 100, 130}, this, kCombo);
    scroll_.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{0, 150, 100, 166}, this, kScroll);
  }
  ~MappedWindow() override { DestroyWindow(); }
  CEdit edit_;
  CComboBox combo_;
  CScrollBar scroll_;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 1;
    if (map_.OnCommand(this, message, wParam, lParam, &result)) return result;
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  RecordingMap& map_;
};

TEST(DlgControlMapTest, CommandsReachTheirHooksButNotWhileLoading) {
  RecordingMap map;
  MappedWindow window(map);
  ASSERT_TRUE(map.SetAt(&window, kIds));
  EXPECT_TRUE(map.HasKey(&window));
  EXPECT_TRUE(map.Contains(&window, kCombo));
  EXPECT_FALSE(map.Contains(&window, 999));

  window.SendMessage(WM_COMMAND, MAKELONG(kCombo, CBN_SELCHANGE), static_cast<LPARAM>(window.combo_.m_hWnd));
  EXPECT_EQ(map.calls, (std::vector<std::string>{"selchange 102", "changed 102"}));

  map.calls.clear();
  struct Case {
    UINT code;
    const char* call;
  };
  for (const Case& c : {Case{BN_CLICKED, "clicked 101"}, Case{EN_CHANGE, "editchange 101"},
                        Case{EN_SETFOCUS, "setfocus 101"}, Case{EN_KILLFOCUS, "killfocus 101"}}) {
    map.calls.clear();
    LRESULT result = 7;
    EXPECT_TRUE(map.OnCommand(&window, WM_COMMAND, MAKELONG(kEdit, c.code), 0, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(map.calls, (std::vector<std::string>{c.call}));
  }
  EXPECT_TRUE(map.DispatchCommand(&window, kEdit, 0x400)) << "other codes are handled and call nothing";
  EXPECT_FALSE(map.DispatchCommand(&window, 999, BN_CLICKED));

  // Loading sets the edit's text: its EN_CHANGE comes while busy and calls no hook.
  map.calls.clear();
  CDataExchange load(&window, FALSE);
  map.DoDataExchange(&load);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"load busy 101", "load busy 102", "load busy 103"}));
  EXPECT_FALSE(map.IsBusy());
  map.calls.clear();
  CDataExchange save(&window, TRUE);
  map.DoDataExchange(&save);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"save 101", "save 102", "save 103"}));
}

TEST(DlgControlMapTest, ScrollsOfListedControlsAreRouted) {
  RecordingMap map;
  MappedWindow window(map);
  map.SetAt(&window, kIds);
  window.SendMessage(WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, 40), static_cast<LPARAM>(window.scroll_.m_hWnd));
  EXPECT_EQ(map.calls, (std::vector<std::string>{"scroll 4 40 103"}));
  LRESULT result = 7;
  EXPECT_FALSE(map.OnCommand(&window, WM_VSCROLL, SB_LINEDOWN, 0, &result));
  EXPECT_FALSE(map.OnCommand(&window, WM_PAINT, 0, 0, &result));
  EXPECT_EQ(result, 7);
}

TEST(DlgControlMapTest, WalksVisitEveryLiveWindowListingTheId) {
  RecordingMap map;
  MappedWindow first(map), second(map);
  CWnd unmade;
  const UINT onlyEdit[] = {kEdit, 0};
  map.SetAt(&first, kIds);
  map.SetAt(&second, onlyEdit);
  map.SetAt(&unmade, kIds);

  map.ValidateControl(kEdit);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"validate 101", "validate 101"}));
  map.calls.clear();
  map.UpdateControl(kCombo);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"update 102"}));
  map.calls.clear();
  map.ExchangeControlData(kEdit, FALSE);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"load busy 101", "load busy 101"}));
  map.calls.clear();
  map.UpdateAll();
  EXPECT_EQ(map.calls.size(), 4u);

  map.valid = FALSE;
  map.calls.clear();
  EXPECT_FALSE(map.ValidateControls(&first));
  EXPECT_EQ(map.calls, (std::vector<std::string>{"validate 101"}));
  CWnd unbound;
  EXPECT_TRUE(map.ValidateControls(&unbound));
  EXPECT_TRUE(map.RemoveKey(&second));
  EXPECT_FALSE(map.HasKey(&second));
}

}  // namespace
