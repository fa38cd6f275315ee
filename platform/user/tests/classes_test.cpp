// Window classes: registration rules, look-up, class longs, superclassing.
#include "recorder.h"

#include "user/system_classes.h"

#include <platform/core.h>

namespace usertest {
namespace {

using ClassTest = UserTest;

// The fixed answer of 100 lets a test tell whether a message reached this procedure through a
// superclass.
LRESULT CALLBACK BaseProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return 100;
  return DefWindowProcA(h, m, w, l);
}

// The base procedure is looked up by name on each call and run through CallWindowProcA. WM_USER
// comes back as 100 + 1 = 101, which proves that both procedures ran.
LRESULT CALLBACK SuperProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  WNDCLASSA base{};
  GetClassInfoA(0, "TestBuiltIn", &base);
  if (m == WM_USER) return CallWindowProcA(base.lpfnWndProc, h, m, w, l) + 1;
  return CallWindowProcA(base.lpfnWndProc, h, m, w, l);
}

// The lambda is called on the spot, and the registrar is built during static initialisation, so
// the class description is in place before a test body runs.
const platform::user::SystemClassRegistrar kBuiltIn{[] {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BaseProc;
  wc.lpszClassName = "TestBuiltIn";
  wc.cbWndExtra = 4;
  return wc;
}()};

TEST_F(ClassTest, RegistrationRules) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "RulesClass";
  wc.hInstance = 0x1000;
  const ATOM atom = RegisterClassA(&wc);
  // Atoms for names start at 0xC000. The value fits in 16 bits, so MAKEINTATOM can pass it in
  // place of a name further down.
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // The module is still 0x1000, so the names differ in case alone and must collide.
  wc.lpszClassName = "RULESCLASS";
  EXPECT_EQ(RegisterClassA(&wc), 0);  // names ignore case
  wc.hInstance = 0x2000;
  EXPECT_NE(RegisterClassA(&wc), 0);  // another module may have its own
  WNDCLASSA bad = wc;
  bad.lpfnWndProc = nullptr;
  bad.lpszClassName = "NoProc";
  EXPECT_EQ(RegisterClassA(&bad), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  WNDCLASSEXA ex{};
  // A size one byte short of the structure must be refused.
  ex.cbSize = sizeof ex - 1;
  EXPECT_EQ(RegisterClassExA(&ex), 0);

  // Windows may be made by atom; the class stays while they live.
  HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x1000, nullptr);
  ASSERT_TRUE(w);
  EXPECT_FALSE(UnregisterClassA("RulesClass", 0x1000));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassA("RulesClass", 0x1000));
  // The first call removed the entry, so a repeat finds nothing. The class of the same name under
  // 0x2000 is a separate entry and has to be unregistered by itself.
  EXPECT_FALSE(UnregisterClassA("RulesClass", 0x1000));
  EXPECT_TRUE(UnregisterClassA("RulesClass", 0x2000));
}

TEST_F(ClassTest, ClassLongsAndName) {
  HWND top = Top();
  char name[64];
  EXPECT_EQ(GetClassNameA(top, name, sizeof name), static_cast<int>(strlen(kClass)));
  EXPECT_STREQ(name, kClass);
  EXPECT_EQ(GetClassLongA(top, GCL_CBWNDEXTRA), 16u);
  EXPECT_EQ(GetClassLongPtrA(top, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
  EXPECT_EQ(SetClassLongPtrA(top, 0, 77), 0u);
  EXPECT_EQ(GetClassLongPtrA(top, 0), 77u);
  // Class extra bytes are shared by all windows of the class and outlast this one, so the old
  // value of 0 is put back.
  SetClassLongPtrA(top, 0, 0);
  EXPECT_EQ(GetClassLongPtrA(top, 4), 0u);  // 8 bytes of class extra: 4 + 8 runs past
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(ClassTest, SuperclassingABuiltInClass) {
  WNDCLASSA base{};
  // The look-up uses lower case on purpose: built-in names ignore case as well.
  ASSERT_TRUE(GetClassInfoA(0, "testbuiltin", &base));
  EXPECT_EQ(base.lpfnWndProc, BaseProc);
  EXPECT_FALSE(UnregisterClassA("TestBuiltIn", 0));
  WNDCLASSA super = base;
  super.lpszClassName = "SuperBuiltIn";
  super.lpfnWndProc = SuperProc;
  super.hInstance = 0x3000;
  // The copied 4 bytes grow to 12. The 8-byte write at offset 4 below ends exactly at 12, the last
  // place where it fits.
  super.cbWndExtra += 8;
  ASSERT_TRUE(RegisterClassA(&super));
  HWND w = CreateWindowExA(0, "SuperBuiltIn", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x3000, nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 101);
  EXPECT_EQ(SetWindowLongPtrA(w, 4, 5), 0);  // room for the base class's 4 bytes and its own 8
  DestroyWindow(w);
  // A library may create windows of a class its program registered.
  HWND any = CreateWindowExA(0, "SuperBuiltIn", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x9999, nullptr);
  EXPECT_TRUE(any);
  DestroyWindow(any);
  EXPECT_TRUE(UnregisterClassA("SuperBuiltIn", 0x3000));
}

}  // namespace
}  // namespace usertest
