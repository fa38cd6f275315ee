// Message boxes and beeps.
//
// MessageBoxA goes to a replaceable handler; tests install their own to
// script answers. Without one, a real display (the sdl backend) shows the
// box as a modal dialog over its owner and answers the button pressed; the
// headless display records the box and answers its default button (the
// first unless MB_DEFBUTTON2/3/4 says otherwise), as pressing Enter would.
//
// Unattended runs (QND_UNATTENDED=1) have nobody to answer: every box prints
// its caption and text on standard error and takes its default button, and a
// modal dialog that no input drives ends with IDCANCEL at once.
#pragma once

#include <platform/types.h>

#include <functional>
#include <string>
#include <vector>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

extern "C" {

// The answer (IDOK...), or 0 when the handler refuses.
PLATFORM_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
PLATFORM_API int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language);
PLATFORM_API BOOL MessageBeep(UINT type);

}  // extern "C"

#define MessageBox MessageBoxA
#define MessageBoxEx MessageBoxExA

namespace platform::user {

struct MessageBoxRequest {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// Answers a message box; returns the button id.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Whether the process runs unattended (QND_UNATTENDED=1), asked each time.
PLATFORM_API bool Unattended();

// Replaces the handler (null restores the default) and returns the old one.
PLATFORM_API MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The button id the default handler gives for a box type.
PLATFORM_API int DefaultMessageBoxAnswer(UINT type);
// Boxes the default handler has answered, oldest first, and the beeps
// (their types) since the last clear.
PLATFORM_API std::vector<MessageBoxRequest> RecordedMessageBoxes();
PLATFORM_API std::vector<UINT> RecordedBeeps();
PLATFORM_API void ClearMessageBoxRecord();
// Whether a box with the error icon is among those recorded since the last
// clear: an unattended run that showed one ends with a failure.
PLATFORM_API bool RecordedErrorBox();

}  // namespace platform::user
