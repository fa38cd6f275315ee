// Windows: creation and destruction, the parent/owner/child tree, window
// text, window longs with subclassing, and the default window procedure.
//
// Every window belongs to the thread that created it and is used from that
// thread; other threads may post to it (platform/user/queue.h). The
// desktop window is the parent of every top-level window; a top-level's
// window rectangle is in screen coordinates, a child's in its parent's
// client coordinates.
#pragma once

#include <platform/user/classes.h>

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LTRREADING 0x00000000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_RIGHTSCROLLBAR 0x00000000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_PALETTEWINDOW (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

#define CW_USEDEFAULT ((int)0x80000000)

// Handle values with a meaning of their own.
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xFFFF)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// GetAncestor relations.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// Window long indexes; 0 and up address the window's extra bytes.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_HINSTANCE GWLP_HINSTANCE
#define GWL_HWNDPARENT GWLP_HWNDPARENT
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA

#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_INVALID_GW_COMMAND 1418L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L

typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

extern "C" {

// Sends, in order: WM_GETMINMAXINFO (windows that can be sized), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE; then WM_PARENTNOTIFY to the
// parent of a child, and shows a WS_VISIBLE window. FALSE from WM_NCCREATE or
// -1 from WM_CREATE destroys the window and returns 0. A child needs a
// parent (ERROR_TLW_WITH_WSCHILD); hMenu is a child's control id.
PLATFORM_API HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the owned windows first, then hides the window, sends WM_DESTROY
// to it and its children (parent first) and WM_NCDESTROY (children first).
PLATFORM_API BOOL DestroyWindow(HWND hwnd);
PLATFORM_API BOOL IsWindow(HWND hwnd);
PLATFORM_API BOOL IsChild(HWND parent, HWND hwnd);
// Draws the caption in the other activation state (invert) or its own;
// returns whether the window was active.
PLATFORM_API BOOL FlashWindow(HWND hwnd, BOOL invert);
PLATFORM_API HWND GetDesktopWindow();
// The parent of a child, the owner of an owned top-level window, else 0.
PLATFORM_API HWND GetParent(HWND hwnd);
PLATFORM_API HWND SetParent(HWND child, HWND newParent);
PLATFORM_API HWND GetAncestor(HWND hwnd, UINT flags);
PLATFORM_API HWND GetWindow(HWND hwnd, UINT relation);
PLATFORM_API HWND GetTopWindow(HWND hwnd);
PLATFORM_API HWND GetNextWindow(HWND hwnd, UINT relation);
PLATFORM_API HWND GetLastActivePopup(HWND hwnd);
PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
PLATFORM_API int GetDlgCtrlID(HWND hwnd);
// Every descendant, depth first, front to back; stops when proc returns FALSE.
PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// Top-level windows front to back.
PLATFORM_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
PLATFORM_API BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
// Top-level windows by class and title (either may be null).
PLATFORM_API HWND FindWindowA(LPCSTR className, LPCSTR windowName);
PLATFORM_API HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
PLATFORM_API DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

PLATFORM_API BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
PLATFORM_API int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
PLATFORM_API int GetWindowTextLengthA(HWND hwnd);

// GWL_STYLE and GWL_EXSTYLE changes send WM_STYLECHANGING/WM_STYLECHANGED.
// GWLP_WNDPROC returns the previous procedure, for CallWindowProcA.
PLATFORM_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
PLATFORM_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// 32-bit forms; pointer-sized values (GWLP_WNDPROC, GWLP_HINSTANCE,
// GWLP_HWNDPARENT) fail with ERROR_INVALID_INDEX.
PLATFORM_API LONG GetWindowLongA(HWND hwnd, int index);
PLATFORM_API LONG SetWindowLongA(HWND hwnd, int index, LONG value);
PLATFORM_API WORD GetWindowWord(HWND hwnd, int index);
PLATFORM_API WORD SetWindowWord(HWND hwnd, int index, WORD value);

PLATFORM_API LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of every message a window procedure does not handle.
PLATFORM_API LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"

#define CreateWindowA(className, windowName, style, x, y, width, height, parent, menu, instance, param) \
  CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param)
#define CreateWindow CreateWindowA
#define CreateWindowEx CreateWindowExA
#define FindWindow FindWindowA
#define FindWindowEx FindWindowExA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define CallWindowProc CallWindowProcA
#define DefWindowProc DefWindowProcA

namespace platform::user {
// Makes GetWindowThreadProcessId report `processId` for the window (0: this
// process again), so tests can meet a window of another process.
PLATFORM_API BOOL SetWindowProcessId(HWND hwnd, DWORD processId);
}  // namespace platform::user
