// The message queue of each thread and message dispatch.
//
// SendMessageA calls the window procedure directly on the window's own
// thread (re-entrant); from another thread it waits while the owner
// processes it. A queue hands out messages in this order: messages sent
// from other threads, posted messages (FIFO), input, WM_QUIT, WM_PAINT for
// windows with an update region, and last WM_TIMER of due timers.
#pragma once

#include <platform/user/messages.h>

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// GetQueueStatus / MsgWaitForMultipleObjects kinds.
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)

// InSendMessageEx answers.
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001

// SendMessageTimeout flags.
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002

#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_MESSAGE_SYNC_ONLY 1159L

extern "C" {

PLATFORM_API LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                         UINT timeout, DWORD_PTR* result);
// Like SendMessageA on the window's thread; from another thread it queues
// the message and returns at once.
PLATFORM_API BOOL SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// HWND_BROADCAST posts to every top-level window; 0 posts to the thread.
PLATFORM_API BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API void PostQuitMessage(int exitCode);
// hwnd 0 takes any message of the thread, (HWND)-1 only thread messages,
// a window its messages and its descendants'. A 0, 0 filter takes all.
PLATFORM_API BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; 0 for WM_QUIT, -1 for a bad window.
PLATFORM_API BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
PLATFORM_API LRESULT DispatchMessageA(const MSG* msg);
// Posts WM_CHAR (WM_SYSCHAR) for a key-down that makes a character.
PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// A key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR) that
// matches an entry of the accelerator table (platform/res.h), with the
// modifier keys as GetKeyState reports them, is sent to `hwnd` as
// WM_COMMAND with 1 in the high word of wParam.
PLATFORM_API int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG message);
// Waits until the queue has something new.
PLATFORM_API BOOL WaitMessage();
PLATFORM_API DWORD GetQueueStatus(UINT flags);
PLATFORM_API BOOL GetInputState();
// Ids from 0xC000; the same name (compared without regard to case) gets the
// same id; 0 for an empty name.
PLATFORM_API UINT RegisterWindowMessageA(LPCSTR name);
PLATFORM_API LONG GetMessageTime();
PLATFORM_API DWORD GetMessagePos();
PLATFORM_API LPARAM GetMessageExtraInfo();
// TRUE while handling a message sent from another thread.
PLATFORM_API BOOL InSendMessage();
PLATFORM_API DWORD InSendMessageEx(LPVOID reserved);
PLATFORM_API BOOL ReplyMessage(LRESULT result);

}  // extern "C"

#define SendMessage SendMessageA
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define PeekMessage PeekMessageA
#define GetMessage GetMessageA
#define DispatchMessage DispatchMessageA
#define RegisterWindowMessage RegisterWindowMessageA
#define TranslateAccelerator TranslateAcceleratorA
