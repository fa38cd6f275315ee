// A dialog of the program's controls for the real-input test: "screen"
// waits for input on the real display (F2 prints the values, Escape ends);
// "headless <picture>" gives the same input by injection, saves what the
// dialog shows and prints the values. Exit 77 when the sdl backend is not
// the one in use for "screen".
#include "shell/controls/custom_controls.h"
#include "shell/controls/numeric_spin_edit.h"
#include "shell/controls/spinner.h"
#include "shell/controls/thumbnail_button.h"

#include <platform/afx/controls.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kEdit = 5313, kSpin = 5314, kSpinner = 5320;

class ProbeDialog : public CWnd {
 public:
  NumericSpinEdit field{kSpin, kEdit};
  ZTSpinner* spinner = nullptr;
  ThumbnailButton cells[3];
  CBitmap strip;

  bool Make() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "ControlsProbe";
    RegisterClassA(&wc);
    if (!CreateEx(0, "ControlsProbe", "Controls Probe", WS_POPUP | WS_VISIBLE, 40, 40, 240, 100, 0, 0)) return false;
    Child("EDIT", WS_BORDER, RECT{10, 10, 90, 32}, kEdit);
    Child(UPDOWN_CLASSA, 0, RECT{90, 10, 106, 32}, kSpin);
    HWND s = Child(kSpinnerClass, kSpinVertical | kSpinOwnEdit, RECT{130, 10, 200, 32}, kSpinner);
    spinner = dynamic_cast<ZTSpinner*>(CWnd::FromHandlePermanent(s));
    field.Attach(this);
    field.SetScale(10);
    field.SetRange(0.0f, 100.0f);
    field.ClearText();
    if (spinner) {
      spinner->SetStep(0.5f);
      spinner->SetValue(0.0f);
    }
    MakeStrip();
    for (int i = 0; i < 3; ++i) {
      cells[i].Create(RECT{10 + 45 * i, 45, 50 + 45 * i, 85}, this, 1500 + i, i == 0);
      cells[i].SetImage(&strip, 40, 120, i);
    }
    return spinner != nullptr && field.attached();
  }
  void Done() { field.Detach(); }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == UDN_DELTAPOS && static_cast<int>(hdr->idFrom) == kSpin) {
      field.ReadText();
      field.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta);
      *result = 0;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kEdit && HIWORD(wParam) == EN_KILLFOCUS) field.ReadText();
    return CWnd::OnCommand(wParam, lParam);
  }

  POINT Screen(HWND w, int x, int y) const {
    POINT p{x, y};
    ::ClientToScreen(w, &p);
    return p;
  }
  void PrintPlaces() const {
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    const POINT e = Screen(GetDlgItem(kEdit)->GetSafeHwnd(), 20, 10);
    const POINT t = Screen(cells[1].GetSafeHwnd(), 20, 20);
    const POINT s = Screen(spinner->GetSafeHwnd(), 64, 3);
    std::printf("PLACES %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top), static_cast<long>(e.x),
                static_cast<long>(e.y), static_cast<long>(t.x), static_cast<long>(t.y), static_cast<long>(s.x),
                static_cast<long>(s.y));
    std::fflush(stdout);
  }
  void PrintValues() {
    char edit[64] = {}, spin[64] = {};
    ::GetWindowTextA(GetDlgItem(kEdit)->GetSafeHwnd(), edit, sizeof edit);
    ::GetWindowTextA(spinner->edit().GetSafeHwnd(), spin, sizeof spin);
    std::printf("VALUES field=%.1f text=%s cells=%d%d%d spinner=%.2f spinner_text=[%s]\n", field.GetValue(), edit,
                cells[0].IsSelected(), cells[1].IsSelected(), cells[2].IsSelected(),
                static_cast<double>(spinner->GetValue()), spin);
    std::fflush(stdout);
  }

 private:
  HWND Child(const char* cls, DWORD style, RECT r, int id) {
    return ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, m_hWnd, static_cast<HMENU>(id), 0, nullptr);
  }
  void MakeStrip() {
    HDC screen = ::GetDC(0);
    strip.Attach(::CreateCompatibleBitmap(screen, 40, 120));
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, strip.GetSafeHandle());
    const COLORREF colors[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200)};
    for (int i = 0; i < 3; ++i) {
      HBRUSH brush = ::CreateSolidBrush(colors[i]);
      RECT cell{0, 40 * i, 40, 40 * i + 40};
      ::FillRect(dc, &cell, brush);
      ::DeleteObject(brush);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(0, screen);
  }
};

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void Click(POINT p) {
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, true);
  Pump();
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, false);
  Pump();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const bool screen = std::strcmp(argv[1], "screen") == 0;
  if (screen && std::strcmp(platform::display::Current().name(), "sdl") != 0) {
    std::printf("backend=%s\n", platform::display::Current().name());
    return 77;
  }
  if (!screen && argc < 3) return 2;
  WriteProfileStringA("intl", "sDecimal", ",");
  RegisterCustomControls();
  ProbeDialog dialog;
  if (!dialog.Make()) return 3;
  Pump();
  dialog.PrintPlaces();
  if (screen) {
    std::printf("READY\n");
    std::fflush(stdout);
    MSG msg;
    while (::GetMessageA(&msg, 0, 0, 0) > 0) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
        dialog.PrintValues();
        continue;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  } else {
    // The same input as the real-input test gives: into the field, a
    // thumbnail, one press on the spinner's upper arrow.
    Click(dialog.Screen(dialog.GetDlgItem(kEdit)->GetSafeHwnd(), 20, 10));
    for (char c : std::string("12,5")) platform::display::InjectChar(c);
    Pump();
    Click(dialog.Screen(dialog.cells[1].GetSafeHwnd(), 20, 20));
    Click(dialog.Screen(dialog.spinner->GetSafeHwnd(), 64, 3));
    Pump();
    ::RedrawWindow(dialog.GetSafeHwnd(), nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    if (!platform::display::SaveWindowPng(dialog.GetSafeHwnd(), argv[2])) return 4;
    dialog.PrintValues();
  }
  dialog.Done();
  dialog.DestroyWindow();
  return 0;
}
