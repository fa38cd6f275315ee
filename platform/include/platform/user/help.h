// Help requests: WinHelpA, WM_HELP with its HELPINFO (F1 and the "?"
// caption mode) and the help ids of windows.
//
// This platform has no help viewer of its own. WinHelpA goes to a
// replaceable handler; the default one records every request and answers
// TRUE only for HELP_QUIT (there is never a viewer to close), FALSE with
// ERROR_NOT_SUPPORTED for the rest. A program may install a handler that
// drives a real viewer.
#pragma once

#include <platform/user/messages.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_SETINDEX 0x0005L
#define HELP_SETCONTENTS 0x0005L
#define HELP_CONTEXTPOPUP 0x0008L
#define HELP_FORCEFILE 0x0009L
#define HELP_CONTEXTMENU 0x000AL
#define HELP_FINDER 0x000BL
#define HELP_WM_HELP 0x000CL
#define HELP_SETPOPUP_POS 0x000DL
#define HELP_KEY 0x0101L
#define HELP_COMMAND 0x0102L
#define HELP_PARTIALKEY 0x0105L
#define HELP_MULTIKEY 0x0201L
#define HELP_SETWINPOS 0x0203L
#define HELP_TCARD 0x8000L

#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

// Carried by WM_HELP (lParam).
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;

extern "C" {

// HELP_CONTEXTMENU and HELP_WM_HELP take a table of (control id, help id)
// pairs ending with a 0 id; HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND a
// text; the rest a number.
PLATFORM_API BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
PLATFORM_API BOOL SetWindowContextHelpId(HWND window, DWORD contextId);
PLATFORM_API DWORD GetWindowContextHelpId(HWND window);

}  // extern "C"

#define WinHelp WinHelpA

namespace platform::user {

struct HelpRequest {
  HWND window;
  std::string file;
  UINT command;
  ULONG_PTR data;                               // as given (a number, or the address of a table or text)
  std::vector<std::pair<DWORD, DWORD>> ids;     // the table of HELP_CONTEXTMENU and HELP_WM_HELP
  std::string key;                              // the text of HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND
};

// Answers a help request as WinHelpA does.
using HelpHandler = std::function<BOOL(const HelpRequest&)>;

// Replaces the handler (null restores the recording default); returns the
// old one.
PLATFORM_API HelpHandler SetHelpHandler(HelpHandler handler);
// Requests the default handler has seen, oldest first, since the last clear.
PLATFORM_API std::vector<HelpRequest> RecordedHelpRequests();
PLATFORM_API void ClearHelpRecord();

// F1: sends WM_HELP for `window` (HELPINFO_WINDOW, its id, its help id and
// the cursor position); child windows pass it on to their parents.
PLATFORM_API void SendKeyHelp(HWND window);
// The "?" mode of a window's caption (SC_CONTEXTHELP): takes the mouse
// until the next click; a click on a control of the window sends WM_HELP
// for that control with the click point, Esc, a right click or a click
// elsewhere leaves without help. Answers whether help was sent.
PLATFORM_API bool RunContextHelpMode(HWND window);

}  // namespace platform::user
