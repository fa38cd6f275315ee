// The clipboard of the process: data handles stored under standard and
// registered formats while one owner holds it open.
#pragma once

#include <platform/types.h>

#include <optional>
#include <string>
#include <string_view>

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

// Registered formats are numbered from 0xC000.
#define CF_REGISTERED_FIRST 0xC000

extern "C" {

// Opens the clipboard for `owner` (0: no window). Fails while another owner
// holds it open; opening again for the same owner succeeds.
PLATFORM_API BOOL OpenClipboard(HWND owner);
PLATFORM_API BOOL CloseClipboard();
// Frees every stored handle and makes the opener the owner.
PLATFORM_API BOOL EmptyClipboard();
// Stores `data` under `format` (replacing and freeing what was there); the
// clipboard owns it from now on. Returns `data`, or 0 when the clipboard is
// not open or the format is 0.
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE data);
// The handle stored under `format` (still the clipboard's); 0 when the
// clipboard is not open or holds no such format.
PLATFORM_API HANDLE GetClipboardData(UINT format);
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// The format after `format` in the order they were stored (0: the first);
// 0 at the end.
PLATFORM_API UINT EnumClipboardFormats(UINT format);
PLATFORM_API int CountClipboardFormats();
// Same id for the same name, compared without regard to case; 0 for an
// empty name.
PLATFORM_API UINT RegisterClipboardFormatA(LPCSTR name);
PLATFORM_API int GetClipboardFormatNameA(UINT format, LPSTR name, int size);
PLATFORM_API HWND GetClipboardOwner();
PLATFORM_API HWND GetOpenClipboardWindow();

}  // extern "C"

#define RegisterClipboardFormat RegisterClipboardFormatA
#define GetClipboardFormatName GetClipboardFormatNameA

namespace platform {

// Frees a handle of a format that is not global memory (bitmaps, palettes,
// metafiles): the drawing layer registers how, by format.
using ClipboardReleaser = void (*)(UINT format, HANDLE data);
PLATFORM_API void SetClipboardReleaser(UINT format, ClipboardReleaser releaser);

// The desktop's clipboard as a display backend offers it: UTF-8 text only.
class DesktopClipboard {
 public:
  virtual ~DesktopClipboard() = default;
  virtual void SetText(const std::string& utf8) = 0;
  // Nothing when the desktop holds no text.
  virtual std::optional<std::string> GetText() = 0;
};
// Text crosses: CF_TEXT the process puts on its clipboard goes to the
// desktop when the clipboard closes, and text another program puts on the
// desktop becomes the process's CF_TEXT (replacing what it held) the next
// time the clipboard is opened or asked for its formats. Null detaches.
PLATFORM_API void SetDesktopClipboard(DesktopClipboard* desktop);
// Desktop text (UTF-8, "\n" lines, possibly malformed) as CF_TEXT bytes:
// the ANSI page, characters it lacks and malformed bytes as '?', "\r\n"
// lines, ending at a zero. And back.
PLATFORM_API std::string DesktopTextToAnsi(std::string_view utf8);
PLATFORM_API std::string AnsiTextToDesktop(std::string_view ansi);

}  // namespace platform
