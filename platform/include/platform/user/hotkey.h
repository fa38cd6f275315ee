// The hot-key control ("msctls_hotkey32"): a field that shows the key
// combination typed into it ("Ctrl + Shift + A") and gives it back as a
// virtual-key code with modifier bits.
#pragma once

#include <platform/types.h>
#include <platform/user/messages.h>

#define HOTKEY_CLASSA "msctls_hotkey32"
#define HOTKEY_CLASS HOTKEY_CLASSA

// wParam: LOBYTE the virtual key, HIBYTE the HOTKEYF_ modifiers.
#define HKM_SETHOTKEY (WM_USER + 1)
// Answers the same word.
#define HKM_GETHOTKEY (WM_USER + 2)
// wParam: the HKCOMB_ combinations the field refuses; LOWORD(lParam): the
// modifiers it uses for them instead.
#define HKM_SETRULES (WM_USER + 3)

#define HOTKEYF_SHIFT 0x01
#define HOTKEYF_CONTROL 0x02
#define HOTKEYF_ALT 0x04
#define HOTKEYF_EXT 0x08

#define HKCOMB_NONE 0x0001
#define HKCOMB_S 0x0002
#define HKCOMB_C 0x0004
#define HKCOMB_A 0x0008
#define HKCOMB_SC 0x0010
#define HKCOMB_SA 0x0020
#define HKCOMB_CA 0x0040
#define HKCOMB_SCA 0x0080
