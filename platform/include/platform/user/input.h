// Keyboard and mouse input: focus, activation, capture and key state.
//
// Input arrives from the display backend (or from a test through
// platform/display.h) and is queued to the thread of the window it is meant
// for: the capture window or the window under the mouse, the focus window
// for keys (the active window, as WM_SYSKEYDOWN, when nothing has the
// focus). GetKeyState reports the keys as of the last input message taken
// from the queue; GetAsyncKeyState as they are now.
#pragma once

#include <platform/user/messages.h>

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// Bits of a key message's lParam.
#define KF_EXTENDED 0x0100
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000

extern "C" {

// Returns the window that had the focus. Fails for a disabled or minimised
// window (or one inside such a window); activates the window's top-level
// window first. WM_KILLFOCUS goes to the old window, WM_SETFOCUS to the new.
PLATFORM_API HWND SetFocus(HWND hwnd);
PLATFORM_API HWND GetFocus();
// Deactivates the old top-level window (WM_NCACTIVATE, WM_ACTIVATE), brings
// the new one to the top and activates it; DefWindowProcA gives it the focus.
PLATFORM_API HWND SetActiveWindow(HWND hwnd);
PLATFORM_API HWND GetActiveWindow();
PLATFORM_API BOOL SetForegroundWindow(HWND hwnd);
PLATFORM_API HWND GetForegroundWindow();
// Mouse messages go to the capture window, in its client coordinates. The
// window losing the capture gets WM_CAPTURECHANGED.
PLATFORM_API HWND SetCapture(HWND hwnd);
PLATFORM_API BOOL ReleaseCapture();
PLATFORM_API HWND GetCapture();

// 0x8000 set while down, 0x0001 toggled (for lock keys).
PLATFORM_API SHORT GetKeyState(int virtualKey);
PLATFORM_API SHORT GetAsyncKeyState(int virtualKey);
PLATFORM_API BOOL GetKeyboardState(LPBYTE keyState);
PLATFORM_API BOOL SetKeyboardState(LPBYTE keyState);
// The character of a virtual key on the US layout with the given state.
PLATFORM_API int ToAscii(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWORD character, UINT flags);
PLATFORM_API UINT MapVirtualKeyA(UINT code, UINT mapType);
PLATFORM_API SHORT VkKeyScanA(CHAR character);

PLATFORM_API BOOL GetCursorPos(LPPOINT point);
// Moves the cursor (inside the clip rectangle) and sends the mouse move it
// causes through the input path.
PLATFORM_API BOOL SetCursorPos(int x, int y);
PLATFORM_API BOOL ClipCursor(const RECT* rect);
PLATFORM_API BOOL GetClipCursor(LPRECT rect);
PLATFORM_API UINT GetDoubleClickTime();
PLATFORM_API BOOL SetDoubleClickTime(UINT milliseconds);
PLATFORM_API BOOL SwapMouseButton(BOOL swap);

}  // extern "C"

#define MapVirtualKey MapVirtualKeyA
#define VkKeyScan VkKeyScanA
