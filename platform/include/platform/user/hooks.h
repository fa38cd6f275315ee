// Hooks: procedures that see messages and window events of a thread
// before the windows do. Chains run newest first; a hook passes the call
// on with CallNextHookEx. A hook is not called again while it runs on its
// thread, and unhooking (itself or another) inside a hook is safe.
#pragma once

#include <platform/user/messages.h>

typedef HANDLE HHOOK;
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14

#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE

// WH_CBT codes; a non-zero answer refuses the event.
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

// Where a modal loop met the message it hands to WH_MSGFILTER.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_MAX 8
#define MSGF_USER 4096

#define ERROR_INVALID_HOOK_HANDLE 1404L
#define ERROR_INVALID_HOOK_FILTER 1426L
#define ERROR_INVALID_FILTER_PROC 1427L

// HCBT_CREATEWND: the window's creation record and where it goes in the
// z-order; the hook may change both.
struct CBT_CREATEWNDA {
  CREATESTRUCTA* lpcs;
  HWND hwndInsertAfter;
};
typedef CBT_CREATEWNDA* LPCBT_CREATEWNDA;

struct CBTACTIVATESTRUCT {
  BOOL fMouse;
  HWND hWndActive;
};
typedef CBTACTIVATESTRUCT* LPCBTACTIVATESTRUCT;

struct CWPSTRUCT {
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};
typedef CWPSTRUCT* LPCWPSTRUCT;

struct CWPRETSTRUCT {
  LRESULT lResult;
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};
typedef CWPRETSTRUCT* LPCWPRETSTRUCT;

struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};
typedef MOUSEHOOKSTRUCT* LPMOUSEHOOKSTRUCT;

extern "C" {

// threadId 0 hooks every thread of the process (after the thread's own
// hooks); the module is not used. Journal and low-level hooks are not
// available: 0 with ERROR_INVALID_HOOK_FILTER.
PLATFORM_API HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
PLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
// Passes the call to the next hook of the chain `hook` runs in; 0 past
// the last one.
PLATFORM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Hands a message of a modal loop to WH_SYSMSGFILTER, then WH_MSGFILTER;
// TRUE when a hook took it (the loop then leaves it alone).
PLATFORM_API BOOL CallMsgFilterA(LPMSG msg, int code);

}  // extern "C"

#define SetWindowsHookEx SetWindowsHookExA
#define CallMsgFilter CallMsgFilterA
