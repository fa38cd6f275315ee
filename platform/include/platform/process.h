// Processes: starting a program with an argument vector (never through a
// shell), waiting for it (WaitForSingleObject on the process handle), its
// exit code, and opening a file or address with the desktop's opener.
#pragma once

#include <platform/core.h>
#include <platform/files.h>
#include <platform/types.h>

#include <string>
#include <string_view>
#include <vector>

#define STILL_ACTIVE 259

#define CREATE_NEW_CONSOLE 0x00000010
#define CREATE_NO_WINDOW 0x08000000
#define NORMAL_PRIORITY_CLASS 0x00000020

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESTDHANDLES 0x00000100

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// ShellExecute results: above 32 is success.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOA* LPSTARTUPINFOA;

// hThread is a second handle on the process (signalled when it ends).
struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

extern "C" {

// The program is `applicationName` when given, else the command line's first
// argument: a Windows-form path, or a bare name looked up on PATH (".exe" is
// dropped when only the name without it exists). The command line is split
// into the argument vector by the platform's rules (see SplitCommandLine).
// `environment` is a block of "name=value" strings ending with an empty one.
// With STARTF_USESTDHANDLES the child's standard streams are the given file
// handles.
PLATFORM_API BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                                 LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                                 LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                                 LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while the process runs.
PLATFORM_API BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Kills the process; its exit code is then `exitCode`.
PLATFORM_API BOOL TerminateProcess(HANDLE process, UINT exitCode);
PLATFORM_API DWORD GetCurrentProcessId();

// Verb "open" (or null): an address ("scheme:...") or a document goes to the
// opener as its one argument; a program is started with `parameters`.
// Returns a value above 32, or SE_ERR_FNF, SE_ERR_NOASSOC (no opener, other
// verbs), SE_ERR_ACCESSDENIED.
// The command line split into an argument vector by the platform's rules
// (never a shell); above 31 when the program started, else 2 (file not
// found), 3 (path not found) or 0.
PLATFORM_API UINT WinExec(LPCSTR commandLine, UINT showCommand);
// The "open" verb (or none): an address goes to the opener whole; a
// program starts with its parameters; an Internet shortcut (".url") gives
// the opener only its [InternetShortcut] "URL", and only an http or https
// one (else SE_ERR_ACCESSDENIED); any other file goes to the opener.
// Above 32 on success.
PLATFORM_API HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                     INT showCommand);

}  // extern "C"

#define CreateProcess CreateProcessA
#define ShellExecute ShellExecuteA
#define STARTUPINFO STARTUPINFOA
#define LPSTARTUPINFO LPSTARTUPINFOA

namespace platform {

// The platform's command-line rules: arguments are separated by blanks;
// quotes group; 2n backslashes before a quote give n and the quote groups,
// 2n+1 give n and a literal quote; "" inside quotes is a literal quote; other
// backslashes are literal. The first argument (the program) ends at the next
// blank, or at its closing quote, without escapes.
PLATFORM_API std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// An argument quoted so that SplitCommandLine gives it back whole.
PLATFORM_API std::string QuoteArgument(std::string_view argument);
// A program's own arguments (argv[1] on) as the suite's text: the host hands
// them over in UTF-8, and each is converted here, once, as a file name is.
PLATFORM_API std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

struct ProcessStart {
  std::string currentDirectory;          // Windows form; empty: this process's
  std::vector<std::string> environment;  // "name=value"; empty: this process's
  HANDLE standardInput = 0;              // file handles; 0 keeps this process's
  HANDLE standardOutput = 0;
  HANDLE standardError = 0;
};

// Starts argv[0] (resolved as CreateProcessA resolves its program) with the
// argument vector as given, ANSI text. A process handle, or 0 with the last error.
PLATFORM_API HANDLE StartProcess(const std::vector<std::string>& argv, const ProcessStart& start = {});

// The program that opens files and addresses: $QND_OPENER, else "xdg-open".
PLATFORM_API std::string Opener();

}  // namespace platform
