// Drags between two windows of the process: the effect each key
// combination gives, Escape and drops outside any target; the clipboard
// through a data source; the drag image leaves the pixels it passes over.
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clipboard.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <platform/user/image_list.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

HGLOBAL TextBlock(const char* text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::strcpy(static_cast<char*>(GlobalLock(block)), text);
  GlobalUnlock(block);
  return block;
}

std::string TextOf(HGLOBAL block) {
  if (!block) return "<none>";
  std::string text = static_cast<const char*>(GlobalLock(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return text;
}

// Notes what a drag did to it.
class RecordingTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys, CPoint point) override {
    events.push_back("enter");
    return COleDropTarget::OnDragEnter(window, data, keys, point);
  }
  void OnDragLeave(CWnd* window) override {
    events.push_back("leave");
    COleDropTarget::OnDragLeave(window);
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    events.push_back("drop");
    droppedText = TextOf(data->GetGlobalData(CF_TEXT));
    droppedEffect = effect;
    droppedAt = point;
    return TRUE;
  }
  std::vector<std::string> events;
  std::string droppedText;
  DROPEFFECT droppedEffect = DROPEFFECT_NONE;
  CPoint droppedAt;
};

class DragDropTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source_.CreateEx(0, CFrameWnd::FrameClass(), "Source", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200),
                                 nullptr, 0));
    ASSERT_TRUE(target_.CreateEx(0, CFrameWnd::FrameClass(), "Target", WS_POPUP | WS_VISIBLE, CRect(300, 0, 500, 200),
                                 nullptr, 0));
    ASSERT_TRUE(drop_.Register(&target_));
    EXPECT_FALSE(RecordingTarget().Register(&target_));
    Settle();
  }
  void TearDown() override {
    drop_.Revoke();
    source_.DestroyWindow();
    target_.DestroyWindow();
    Settle();
  }
  static void Settle() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  CWnd source_;
  CWnd target_;
  RecordingTarget drop_;
};

TEST_F(DragDropTest, TheKeysChooseTheEffectAndEscapeOrNoTargetGiveNone) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;  // held during the drag
    POINT release;           // screen
    bool escape;
    DROPEFFECT effect;
  } cases[] = {
      {"plain", {}, {350, 60}, false, DROPEFFECT_MOVE},
      {"ctrl", {VK_CONTROL}, {350, 60}, false, DROPEFFECT_COPY},
      {"ctrl+shift", {VK_CONTROL, VK_SHIFT}, {350, 60}, false, DROPEFFECT_LINK},
      {"escape", {}, {350, 60}, true, DROPEFFECT_NONE},
      {"outside", {}, {250, 60}, false, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    drop_.events.clear();
    drop_.droppedText.clear();
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, TextBlock("dragged"));
    // The press that starts a drag takes the mouse, as a view's would.
    InjectMouse(50, 50, Button::Left, true);
    Settle();
    source_.SetFocus();
    source_.SetCapture();
    for (UINT key : c.keys) InjectKey(key, true);
    InjectMouse(120, 60);
    InjectMouse(340, 60);
    InjectMouse(c.release.x, c.release.y);
    if (c.escape) InjectKey(VK_ESCAPE, true);
    InjectMouse(c.release.x, c.release.y, Button::Left, false);
    const DROPEFFECT effect = data.DoDragDrop();
    for (UINT key : c.keys) InjectKey(key, false);
    if (c.escape) InjectKey(VK_ESCAPE, false);
    Settle();
    EXPECT_EQ(effect, c.effect) << c.name;
    if (c.effect != DROPEFFECT_NONE) {
      EXPECT_EQ(drop_.events, (std::vector<std::string>{"enter", "drop"})) << c.name;
      EXPECT_EQ(drop_.droppedText, "dragged") << c.name;
      EXPECT_EQ(drop_.droppedEffect, c.effect) << c.name;
      EXPECT_EQ(drop_.droppedAt, CPoint(50, 60)) << c.name;
    } else {
      // The drag passed over the target and left it without a drop.
      EXPECT_EQ(drop_.events, (std::vector<std::string>{"enter", "leave"})) << c.name;
    }
    EXPECT_EQ(GetCapture(), 0u) << c.name;
  }
}

TEST_F(DragDropTest, AllowedEffectsLimitWhatTheTargetGets) {
  COleDataSource data;
  data.CacheGlobalData(CF_TEXT, TextBlock("only copies"));
  InjectMouse(50, 50, Button::Left, true);
  Settle();
  source_.SetCapture();
  InjectMouse(350, 60);
  InjectMouse(350, 60, Button::Left, false);
  // A move the source does not allow is refused.
  EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  Settle();
}

TEST_F(DragDropTest, ADataSourceOnTheClipboardReadsBackThroughADataObject) {
  const UINT custom = RegisterClipboardFormatA("Test Drag Format");
  {
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, TextBlock("copied"));
    data.CacheGlobalData(custom, TextBlock("private"));
    data.SetClipboard();
  }
  COleDataObject object;
  ASSERT_TRUE(object.AttachClipboard());
  EXPECT_TRUE(object.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(object.IsDataAvailable(CF_DIB));
  EXPECT_EQ(TextOf(object.GetGlobalData(custom)), "private");
  std::vector<CLIPFORMAT> formats;
  object.BeginEnumFormats();
  for (FORMATETC format; object.GetNextFormat(&format);) formats.push_back(format.cfFormat);
  EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{CF_TEXT, custom}));
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DragDropTest, TheDragImageLeavesThePixelsItPassesIdentical) {
  CClientDC dc(&target_);
  for (int y = 0; y < 200; y += 10) {
    CBrush brush(RGB(y, 255 - y, (y * 7) % 255));
    dc.FillRect(CRect(0, y, 200, y + 10), &brush);
  }
  const std::string dir = std::getenv("QND_TEST_TMP") ? std::getenv("QND_TEST_TMP") : "/tmp";
  ASSERT_TRUE(platform::display::SaveWindowPng(target_.m_hWnd, dir + "/drag_before.png"));

  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(memory, image);
  const RECT all{0, 0, 16, 16};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(memory, old);
  ReleaseDC(0, screen);
  DeleteDC(memory);
  ASSERT_EQ(ImageList_Add(list, image, 0), 0);
  DeleteObject(image);

  ASSERT_TRUE(ImageList_BeginDrag(list, 0, 4, 4));
  ASSERT_TRUE(ImageList_DragEnter(target_.m_hWnd, 10, 10));
  for (int x = 10; x < 190; x += 15) {
    ASSERT_TRUE(ImageList_DragMove(x, 20 + x / 2));
    Settle();
    // The image is on top, yet the mouse reaches the window under it.
    POINT position{};
    ASSERT_NE(ImageList_GetDragImage(&position, nullptr), 0u);
    EXPECT_EQ(position.x, 300 + x);
    EXPECT_EQ(WindowFromPoint(POINT{300 + x, 20 + x / 2}), target_.m_hWnd);
  }
  ImageList_DragLeave(target_.m_hWnd);
  ImageList_EndDrag();
  ImageList_Destroy(list);
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), 0u);
  Settle();
  ASSERT_TRUE(platform::display::SaveWindowPng(target_.m_hWnd, dir + "/drag_after.png"));
  EXPECT_EQ(Bytes(dir + "/drag_before.png"), Bytes(dir + "/drag_after.png"));
}

}  // namespace
