/*
 * Drives file drops through a real window procedure: a test injects a drop, Pump dispatches it,
 * DropProc unpacks the handle into the record Seen holds, and the test reads that record back. The
 * other tests work on drop blocks directly, with a damaged block made by hand and with desktop
 * names turned into Windows paths. The record is static and DropProc appends to it, so it has to
 * be cleared before a drop whose result is checked.
 */
#include <platform/memory.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Dropped {
  std::vector<std::string> paths;
  POINT point{};
  HWND window = 0;
};

Dropped& Seen() {
  static Dropped seen;
  return seen;
}

LRESULT CALLBACK DropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DROPFILES) return DefWindowProcA(hwnd, message, wParam, lParam);
  const HDROP drop = static_cast<HDROP>(wParam);
  Seen().window = hwnd;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length asked for with a null buffer leaves out the terminator, so the copy below passes
    // size + 1 and the closing zero lands on the string's own.
    std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
    DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    Seen().paths.push_back(path);
  }
  DragQueryPoint(drop, &Seen().point);
  // Frees the block, so the paths and the point have to be read before it.
  DragFinish(drop);
  return 0;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

TEST(DropFiles, OnlyWindowsThatAcceptFilesGetThemWithTheirPoint) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DropProc;
  wc.lpszClassName = "DropTarget";
  RegisterClassA(&wc);
  const HWND top = CreateWindowExA(0, "DropTarget", "top", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0, 0, nullptr);
  const HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 50, 50, top, 0, 0, nullptr);
  EXPECT_FALSE(platform::InjectDroppedFiles(child, {"C:\\a.qds"}, {1, 2}));

  DragAcceptFiles(top, TRUE);
  EXPECT_TRUE(GetWindowLongA(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  Seen() = {};
  ASSERT_TRUE(platform::InjectDroppedFiles(child, {"C:\\a.qds", "D:\\data\\b.xls"}, {1, 2}));
  Pump();
  EXPECT_EQ(Seen().window, top);
  EXPECT_EQ(Seen().paths, (std::vector<std::string>{"C:\\a.qds", "D:\\data\\b.xls"}));
  // The child at (20, 30) does not accept files, so the drop goes up to its parent and the point
  // moves with it: 20 + 1 and 30 + 2.
  EXPECT_EQ(Seen().point.x, 21);
  EXPECT_EQ(Seen().point.y, 32);

  DragAcceptFiles(top, FALSE);
  EXPECT_FALSE(platform::InjectDroppedFiles(top, {"C:\\a.qds"}, {0, 0}));
  DestroyWindow(top);
}

TEST(DropFiles, QueriesStayInsideTheBlock) {
  // A block whose path list has no end is read only up to its size.
  const HGLOBAL block = GlobalAlloc(GHND, 24);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  // The block's first field is the offset of the path list. At 20 the list is the last four bytes,
  // all 'x', with no zero to end it.
  bytes[0] = 20;
  for (int i = 20; i < 24; ++i) bytes[i] = 'x';
  GlobalUnlock(block);
  EXPECT_EQ(DragQueryFileA(static_cast<HDROP>(block), 0xFFFFFFFFu, nullptr, 0), 0u);
  char small[2] = {};
  EXPECT_EQ(DragQueryFileA(static_cast<HDROP>(block), 0, small, sizeof small), 0u);
  DragFinish(static_cast<HDROP>(block));
}

TEST(DropFiles, DesktopDropsBecomeWindowsPaths) {
  struct Case {
    std::vector<std::string> dropped;
    std::vector<std::string> paths;
  } cases[] = {
      {{"/tmp/a.qsd", "/tmp/b c.qsd"}, {"C:\\tmp\\a.qsd", "C:\\tmp\\b c.qsd"}},
      {{"file:///tmp/caf%C3%A9.qsd\r\n"}, {"C:\\tmp\\caf\xE9.qsd"}},  // a URI list's entry
      {{"file://localhost/x/y"}, {"C:\\x\\y"}},
      {{"file://elsewhere/x", "relative.qsd", "", "http://host/x"}, {}},
      // A name 1252 cannot spell keeps its bytes.
      {{"/tmp/\xE4\xB8\xAD.qsd"}, {"C:\\tmp\\\x81" "E4\x81" "B8\x81" "AD.qsd"}},
      {{"file:///tmp/a%00b"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DesktopDropPaths(c.dropped), c.paths) << c.dropped.front();

  const HGLOBAL drop = platform::MakeDropFiles({"C:\\one", "C:\\two"}, POINT{3, 4});
  ASSERT_NE(drop, 0u);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
  char path[32];
  DragQueryFileA(drop, 1, path, sizeof path);
  EXPECT_STREQ(path, "C:\\two");
  DragFinish(drop);
}
