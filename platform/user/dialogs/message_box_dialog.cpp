// The message box drawn on a real display: a modal dialog with the icon of
// its style, the text and one push button per answer of the box's type, the
// default one taking the focus; Esc and the close box answer Cancel where the
// box has it (OK on a box with OK alone).
#include "message_box_dialog.h"

#include <platform/gdi.h>
#include <platform/user/buttons.h>
#include <platform/user/cursors.h>
#include <platform/user/statics.h>
#include <platform/user/dialogs.h>
#include <platform/user/messages.h>
#include <platform/user/metrics.h>
#include <platform/user/input.h>
#include <platform/user/paint.h>
#include <platform/user/queue.h>
#include <platform/user/window_pos.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform::user {
namespace {

struct Answer {
  int id;
  const char* label;
};

std::vector<Answer> AnswersOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default: return {{IDOK, "OK"}};
  }
}

// The system icon of the box's MB_ICON style, null for a box without one.
LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

struct Box {
  const MessageBoxRequest* request;
  std::vector<Answer> answers;
};

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0xFFFE;

// Lays the text and the buttons out and sizes the box around them, centred
// over its owner (the screen without one).
void Build(HWND dialog, const Box& box) {
  SetWindowTextA(dialog, box.request->caption.c_str());
  const HFONT font = static_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / 3, 0};
  if (HDC dc = GetDC(dialog)) {
    const HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
    DrawTextA(dc, box.request->text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    if (old != 0) SelectObject(dc, old);
    ReleaseDC(dialog, dc);
  }
  // The icon stands at the left, the text beside it, centred on it when shorter.
  const LPCSTR icon = IconOf(box.request->type);
  const int iconSize = icon != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
  const int textLeft = kMargin + (icon != nullptr ? iconSize + kMargin : 0);
  const int bodyHeight = std::max<int>(text.bottom, iconSize);
  const int count = static_cast<int>(box.answers.size());
  const int buttons = count * kButtonWidth + (count - 1) * kButtonGap;
  const int width = std::max<int>(textLeft + text.right + kMargin, buttons + 2 * kMargin);
  const int buttonsTop = kMargin + bodyHeight + kMargin;
  const int height = buttonsTop + kButtonHeight + kMargin;

  if (icon != nullptr)
    CreateWindowExA(0, "Static", icon, WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, iconSize, iconSize, dialog,
                    static_cast<HMENU>(kIconId), 0, nullptr);
  HWND label = CreateWindowExA(0, "Static", box.request->text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                               textLeft, kMargin + (bodyHeight - text.bottom) / 2, text.right, text.bottom, dialog,
                               static_cast<HMENU>(kTextId), 0, nullptr);
  SendMessageA(label, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  const UINT chosen = (box.request->type & MB_DEFMASK) >> 8;
  const int defaultIndex = chosen < box.answers.size() ? static_cast<int>(chosen) : 0;
  int x = (width - buttons) / 2;
  HWND focus = 0;
  for (int i = 0; i < count; ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExA(0, "Button", box.answers[i].label, style, x, buttonsTop, kButtonWidth, kButtonHeight,
                                  dialog, static_cast<HMENU>(box.answers[i].id), 0, nullptr);
    SendMessageA(button, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    if (i == defaultIndex) focus = button;
    x += kButtonWidth + kButtonGap;
  }
  SendMessageA(dialog, DM_SETDEFID, box.answers[defaultIndex].id, 0);

  const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (box.request->owner != 0 && IsWindowVisible(box.request->owner)) GetWindowRect(box.request->owner, &over);
  const int left = std::max<int>(0, over.left + (over.right - over.left - outerWidth) / 2);
  const int top = std::max<int>(0, over.top + (over.bottom - over.top - outerHeight) / 2);
  SetWindowPos(dialog, HWND_TOP, left, top, outerWidth, outerHeight, SWP_NOACTIVATE);
  if (focus != 0) SetFocus(focus);
}

// The answer of Esc and the close box, 0 when the box has none.
int CancelAnswer(const Box& box) {
  for (const Answer& answer : box.answers)
    if (answer.id == IDCANCEL) return IDCANCEL;
  return box.answers.size() == 1 ? box.answers.front().id : 0;
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      Build(dialog, *reinterpret_cast<const Box*>(lParam));
      return FALSE;
    case WM_COMMAND: {
      const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
      if (box == nullptr) return FALSE;
      int id = LOWORD(wParam);
      if (id == IDCANCEL) id = CancelAnswer(*box);
      if (std::any_of(box->answers.begin(), box->answers.end(), [id](const Answer& a) { return a.id == id; }))
        EndDialog(dialog, id);
      return TRUE;
    }
    case WM_CLOSE:
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// A template without items: the box's frame and its font, the rest made at
// WM_INITDIALOG once the text can be measured.
std::vector<BYTE> FrameTemplate() {
  std::vector<BYTE> bytes(sizeof(DLGTEMPLATE));
  DLGTEMPLATE head{};
  head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
  head.cx = 100;
  head.cy = 40;
  std::memcpy(bytes.data(), &head, sizeof head);
  const auto word = [&bytes](WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  };
  word(0);  // no menu
  word(0);  // the dialog class
  word(0);  // no title: the caption is set at WM_INITDIALOG
  word(8);  // the font's points and face
  for (const char* c = "MS Sans Serif"; *c != '\0'; ++c) word(static_cast<BYTE>(*c));
  word(0);
  return bytes;
}

}  // namespace

int ShowMessageBoxDialog(const MessageBoxRequest& request) {
  const Box box{&request, AnswersOf(request.type)};
  const std::vector<BYTE> bytes = FrameTemplate();
  const INT_PTR answer = DialogBoxIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                                 request.owner, BoxProc, reinterpret_cast<LPARAM>(&box));
  return answer > 0 ? static_cast<int>(answer) : 0;
}

}  // namespace platform::user
