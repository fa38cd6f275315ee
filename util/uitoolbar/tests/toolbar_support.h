// A frame with the programs' toolbar for the toolbar tests: the bar's hooks
// and the frame's commands recorded, input injected at buttons, messages
// pumped on a virtual clock.
#pragma once

#include <qndul50/toolbar.h>

#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <memory>
#include <vector>
#include <qndtest/framework_windows.h>

namespace toolbartest {

constexpr UINT kCut = 200, kCopy = 201, kPaste = 202, kDrop = 203, kMixed = 204;

class RecordingBar : public bxCToolBar {
 public:
  std::vector<int> holds, doubles;
  void OnButtonHold(int index) override { holds.push_back(index); }
  void OnButtonDblClk(int index) override { doubles.push_back(index); }
};

class Frame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  // Copy is checked, Mixed half so, Paste disabled; every command but
  // Paste has a handler.
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    if (code == CN_COMMAND && info) return id != kPaste;
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra) {
      auto* ui = static_cast<CCmdUI*>(extra);
      if (id == kCopy) ui->SetCheck(1);
      if (id == kMixed) ui->SetCheck(2);
      if (id == kPaste) ui->Enable(FALSE);
      if (id == kCopy || id == kMixed || id == kPaste) return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }
};

inline void Pump() { qndtest::PumpMessages(); }

// Solid 16 x 15 cells side by side in the given colours, on the face colour
// at their edges so that the face shows through there.
inline HBITMAP Strip(const std::vector<COLORREF>& colors, int cellWidth = 16) {
  HDC screen = GetDC(0);
  HBITMAP strip = CreateCompatibleBitmap(screen, cellWidth * static_cast<int>(colors.size()), 15);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, strip);
  RECT all{0, 0, cellWidth * static_cast<int>(colors.size()), 15};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  for (size_t i = 0; i < colors.size(); ++i) {
    HBRUSH brush = CreateSolidBrush(colors[i]);
    RECT cell{static_cast<int>(i) * cellWidth + 2, 2, static_cast<int>(i + 1) * cellWidth - 2, 13};
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return strip;
}

class Fixture {
 public:
  Fixture() {
    frame.Create(nullptr, "tools", WS_POPUP | WS_VISIBLE, RECT{20, 20, 260, 120});
    bar.Create(&frame);
    const UINT ids[] = {kCut, kCopy, ID_SEPARATOR, kDrop, kPaste, kMixed};
    bar.SetButtons(ids, 6);
    bar.SetBitmap(Strip({RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(255, 0, 255)}));
    frame.RecalcLayout();
    frame.SetActiveWindow();
    Pump();
  }
  ~Fixture() {
    bar.DestroyWindow();
    frame.DestroyWindow();
  }
  POINT ButtonCentre(int index) const {
    RECT r{};
    bar.GetItemRect(index, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    bar.ClientToScreen(&p);
    return p;
  }
  Frame frame;
  RecordingBar bar;
};

}  // namespace toolbartest
