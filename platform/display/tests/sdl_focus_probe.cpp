// Run by the focus tests on a virtual X server with the sdl backend, which
// drive it with xdotool alone.
//   sdl_focus_probe menu   a window with a menu bar; prints "MENU x y" (the
//                          middle of its first bar item), "CLIENT x y" (a
//                          point of its client area) and READY, "COMMAND n"
//                          for each command chosen from the menu, then
//                          CLOSED when it is closed.
//   sdl_focus_probe combo  a dialog with an edit, a drop-down list combo
//                          holding the focus, a default OK and Cancel;
//                          prints "COMBO x y" (the middle of the field),
//                          "ITEMS x y step" (the first item of the dropped
//                          list and the distance to the next) and READY,
//                          "SEL n" on each change of selection, and at the
//                          end "OK sel=n focus=id" or "CANCEL".
//   sdl_focus_probe busy   a window holding the keyboard; prints READY, then
//                          works for up to 20 s without handling a message,
//                          asking for Escape every 20 ms as a long load
//                          does; prints "ESCAPE" when it came, else
//                          "NO ESCAPE".
// Exit 0 when the window or the dialog ended as asked; 77 when the sdl
// backend is not the one in use.
#include "display/tests/probe_support.h"
#include "user/dialogs/tests/dialog_fixture.h"

#include <platform/display.h>
#include <platform/user.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr UINT kOpen = 101, kExit = 102;
constexpr int kEditId = 200, kComboId = 201;

void Print(const char* name, long x, long y) {
  std::printf("%s %ld %ld\n", name, x, y);
  std::fflush(stdout);
}

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

LRESULT CALLBACK MenuWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      std::printf("COMMAND %u\n", LOWORD(wParam));
      std::fflush(stdout);
      return 0;
    case WM_CLOSE:
      Say("CLOSED");
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunMenu() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MenuWindow;
  wc.lpszClassName = "SdlFocusProbe";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!RegisterClassA(&wc)) return 4;
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpen, "&Open");
  AppendMenuA(file, MF_STRING, kExit, "E&xit");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, static_cast<UINT_PTR>(file), "&File");
  HWND window = CreateWindowExA(0, "SdlFocusProbe", "Focus Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 50, 400,
                                300, 0, bar, 0, nullptr);
  if (!window) return 5;
  RECT item{};
  GetMenuItemRect(window, bar, 0, &item);
  Print("MENU", (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  POINT client{200, 150};
  ClientToScreen(window, &client);
  Print("CLIENT", client.x, client.y);
  sdlprobe::PumpFor(std::chrono::milliseconds(300));
  Say("READY");
  MSG msg;
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

INT_PTR CALLBACK ComboDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const HWND combo = GetDlgItem(dialog, kComboId);
      for (const char* text : {"One", "Two", "Three", "Four", "Five"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      RECT r{};
      GetWindowRect(combo, &r);
      Print("COMBO", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      const long step = static_cast<long>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
      std::printf("ITEMS %ld %ld %ld\n", static_cast<long>(r.left + 20), static_cast<long>(r.bottom + 1 + step / 2),
                  step);
      std::fflush(stdout);
      SetFocus(combo);
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kComboId:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            std::printf("SEL %ld\n", static_cast<long>(SendDlgItemMessageA(dialog, kComboId, CB_GETCURSEL, 0, 0)));
            std::fflush(stdout);
          }
          return TRUE;
        case IDOK:
          std::printf("OK sel=%ld focus=%d\n",
                      static_cast<long>(SendDlgItemMessageA(dialog, kComboId, CB_GETCURSEL, 0, 0)),
                      GetDlgCtrlID(GetFocus()));
          std::fflush(stdout);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          Say("CANCEL");
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

int RunCombo() {
  const std::vector<BYTE> bytes =
      dlgtest::TemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 90, "Combo Probe")
          .font(8, "MS Sans Serif")
          .at(60, 40)
          .item("Edit", "", kEditId, ES_LEFT | WS_BORDER | WS_TABSTOP | WS_GROUP, 8, 8, 100, 12)
          .item("ComboBox", "", kComboId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 8, 26, 100, 60)
          .item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 120, 8, 50, 14)
          .item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 120, 26, 50, 14)
          .bytes();
  // READY once the dialog's own loop runs.
  SetTimer(0, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(0, id);
    Say("READY");
  });
  const INT_PTR result =
      DialogBoxIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), 0, ComboDialog, 0);
  return result == IDOK || result == IDCANCEL ? 0 : 6;
}

int RunBusy() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SdlBusyProbe";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!RegisterClassA(&wc)) return 4;
  HWND window = CreateWindowExA(0, "SdlBusyProbe", "Busy Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 50, 400, 300,
                                0, 0, 0, nullptr);
  if (!window) return 5;
  SetFocus(window);
  sdlprobe::PumpFor(std::chrono::milliseconds(300));
  // A press before the work does not count.
  GetAsyncKeyState(VK_ESCAPE);
  Say("READY");
  for (int tick = 0; tick < 1000; ++tick) {
    if ((GetAsyncKeyState(VK_ESCAPE) & 1) != 0) {
      Say("ESCAPE");
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Say("NO ESCAPE");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::strcmp(platform::display::Current().name(), "sdl") != 0) return 77;
  if (argc == 2 && std::strcmp(argv[1], "menu") == 0) return RunMenu();
  if (argc == 2 && std::strcmp(argv[1], "combo") == 0) return RunCombo();
  if (argc == 2 && std::strcmp(argv[1], "busy") == 0) return RunBusy();
  return 2;
}
