// Handle maps and subclassing: temporary wrappers, permanent objects, and
// a window's own procedure kept behind the framework's.
#include <platform/afx/msg_map.h>
#include <platform/afx/temp_maps.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Messages from WM_USER up that reached PlainProc. It is global because a window procedure gets no
// pointer to the test, so a test that reads it clears it first.
std::vector<UINT> g_plain_log;

// The reply encodes the message, WM_USER + 2 giving 1002, so a sender can tell from the result
// that this procedure answered and not a message map.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) {
    g_plain_log.push_back(message);
    return 1000 + static_cast<LRESULT>(message - WM_USER);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND PlainWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "AfxPlainWindow";
  // The result is ignored on purpose of reuse: from the second call on the class already exists,
  // the registration fails, and the window is made from the first one.
  RegisterClassA(&wc);
  return CreateWindowExA(0, "AfxPlainWindow", "plain", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
}

// Counts what its message map receives, so the tests can tell messages handled by the object from
// those passed on to PlainProc.
class Hooked : public CWnd {
 public:
  int seen = 0;
  int destroyed = 0;

 protected:
  afx_msg LRESULT OnFirst(WPARAM, LPARAM) {
    ++seen;
    // The value 1 differs from the 1001 that PlainProc would return for the same message.
    return 1;
  }
  afx_msg void OnDestroy() {
    ++destroyed;
    CWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

// WM_USER + 2 has no entry here, so it falls through to the procedure the window had before it was
// subclassed.
BEGIN_MESSAGE_MAP(Hooked, CWnd)
  ON_MESSAGE(WM_USER + 1, OnFirst)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(HandleMap, TemporaryWrappersUntilIdle) {
  HWND hwnd = PlainWindow();
  CWnd* first = CWnd::FromHandle(hwnd);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_hWnd, hwnd);
  // While the temporary wrapper lives, the same handle yields the same object. It is not a
  // permanent one, so FromHandlePermanent finds nothing.
  EXPECT_EQ(CWnd::FromHandle(hwnd), first);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(0), nullptr);
  // This deletes the temporary wrappers, so first dangles from here on and must not be used again.
  // The next FromHandle call looks the handle up afresh.
  AfxDeleteTempMaps();
  // The window outlives its wrapper.
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd)->m_hWnd, hwnd);
  DestroyWindow(hwnd);
  // Clears the wrapper made by the look-up above, whose window is gone by now.
  AfxDeleteTempMaps();
}

TEST(HandleMap, AttachedObjectWinsOverTemporary) {
  HWND hwnd = PlainWindow();
  // Creates a temporary wrapper first, so that Attach has to take precedence over one already in
  // the map.
  CWnd::FromHandle(hwnd);
  CWnd owner;
  ASSERT_TRUE(owner.Attach(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), &owner);
  CWnd second;
  EXPECT_FALSE(second.Attach(hwnd));  // one object per window
  EXPECT_FALSE(second.Attach(0));
  // Detach returns the handle without destroying the window. Without it the CWnd destructor would
  // destroy the window, as ObjectGoingAwayDestroysItsWindow shows.
  EXPECT_EQ(owner.Detach(), hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  DestroyWindow(hwnd);
  AfxDeleteTempMaps();
}

TEST(HandleMap, SubclassingRoutesThroughTheMapAndBack) {
  HWND hwnd = PlainWindow();
  Hooked hooked;
  ASSERT_TRUE(hooked.SubclassWindow(hwnd));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)), &AfxWndProc);
  g_plain_log.clear();
  // A reply of 1 comes from OnFirst; 1001 would mean that the message went past the map to
  // PlainProc.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 0, 0), 1);
  EXPECT_EQ(hooked.seen, 1);
  // What the map leaves goes to the window's own procedure.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 2, 0, 0), 1002);
  EXPECT_EQ(g_plain_log, (std::vector<UINT>{WM_USER + 2}));

  // Unsubclassing puts the old procedure back, frees the object from the handle and returns the
  // handle. The window itself lives on and answers 1001 again.
  EXPECT_EQ(hooked.UnsubclassWindow(), hwnd);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)), &PlainProc);
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 0, 0), 1001);
  EXPECT_EQ(hooked.seen, 1);
  EXPECT_EQ(hooked.m_hWnd, 0u);
  DestroyWindow(hwnd);
}

TEST(HandleMap, DestroyedWindowDetachesItsObject) {
  HWND hwnd = PlainWindow();
  Hooked hooked;
  ASSERT_TRUE(hooked.SubclassWindow(hwnd));
  // Destroying through the object still delivers WM_DESTROY to its map, so OnDestroy runs once
  // before the object loses its handle.
  EXPECT_TRUE(hooked.DestroyWindow());
  EXPECT_EQ(hooked.destroyed, 1);
  EXPECT_EQ(hooked.m_hWnd, 0u);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(HandleMap, ObjectGoingAwayDestroysItsWindow) {
  HWND hwnd = PlainWindow();
  {
    // The inner scope ends the object's life while its window still exists, which leaves the
    // cleanup to the destructor.
    Hooked hooked;
    ASSERT_TRUE(hooked.SubclassWindow(hwnd));
  }
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(HandleMap, TheObjectOfAHandleIsTheOneAttachedNow) {
  // More windows than the look-up keeps in front of the map, asked in turn.
  std::vector<HWND> windows;
  std::vector<std::unique_ptr<CWnd>> objects;
  for (int i = 0; i < 200; ++i) {
    windows.push_back(PlainWindow());
    objects.push_back(std::make_unique<CWnd>());
    ASSERT_TRUE(objects.back()->Attach(windows.back()));
  }
  // The second round asks again for handles looked up 200 queries earlier, so an answer pushed out
  // by later ones must be found again correctly.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < windows.size(); ++i) ASSERT_EQ(CWnd::FromHandlePermanent(windows[i]), objects[i].get());
  // Detached, and attached to another object.
  for (size_t i = 0; i < windows.size(); i += 2) {
    EXPECT_EQ(objects[i]->Detach(), windows[i]);
    // The handle was looked up moments ago, so a remembered answer would be stale. Detach has to
    // drop it as well as the map entry.
    EXPECT_EQ(CWnd::FromHandlePermanent(windows[i]), nullptr);
  }
  CWnd other;
  // Index 4 is even, so its window was detached above and is free to take. Index 5 is odd and must
  // still lead to its first object.
  ASSERT_TRUE(other.Attach(windows[4]));
  EXPECT_EQ(CWnd::FromHandlePermanent(windows[4]), &other);
  EXPECT_EQ(CWnd::FromHandlePermanent(windows[5]), objects[5].get());
  EXPECT_EQ(CWnd::FromHandlePermanent(0), nullptr);
  other.Detach();
  for (size_t i = 0; i < windows.size(); ++i) {
    // The even objects hold no handle any more; the odd ones let go before their windows are
    // destroyed.
    if (objects[i]->m_hWnd) objects[i]->Detach();
    DestroyWindow(windows[i]);
  }
}

TEST(HandleMap, SubclassDlgItemFindsTheControl) {
  HWND parent = PlainWindow();
  // For a child window the menu argument carries the control id, here 77.
  HWND child = CreateWindowExA(0, "AfxPlainWindow", "c", WS_CHILD, 0, 0, 5, 5, parent, static_cast<HMENU>(77), 0,
                               nullptr);
  CWnd parentWnd;
  ASSERT_TRUE(parentWnd.Attach(parent));
  Hooked hooked;
  // No child has the id 78. The failed call must leave the object unattached, or the next one
  // could not succeed.
  EXPECT_FALSE(hooked.SubclassDlgItem(78, &parentWnd));
  ASSERT_TRUE(hooked.SubclassDlgItem(77, &parentWnd));
  EXPECT_EQ(hooked.m_hWnd, child);
  EXPECT_EQ(parentWnd.GetDlgItem(77), &hooked);
  // Both objects let go first, because destroying the parent takes the child window with it.
  hooked.UnsubclassWindow();
  parentWnd.Detach();
  DestroyWindow(parent);
}

}  // namespace
