// Key-downs become characters on the US layout.
#include "user/input_state.h"

#include <platform/user.h>

#include <cstring>

namespace {

// The character a key makes with shift up and down; 0 for none.
struct KeyChars {
  UINT vk;
  char plain;
  char shifted;
};

constexpr KeyChars kKeys[] = {
    {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},    {VK_RETURN, '\r', '\r'},   {VK_BACK, '\b', '\b'},   {VK_TAB, '\t', '\t'},
    {VK_ESCAPE, 0x1B, 0x1B},
};

// Indexed by the digit, so ')' stands first for 0. VkKeyScanA searches it the other way, from
// character to digit.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Works from a 256-byte key state: bit 0x80 of an entry means the key is held, bit 0x01 of
// VK_CAPITAL that caps lock is on. Returns 0 when the key makes no character, which the callers
// take as nothing to deliver.
int CharOf(UINT vk, const BYTE* keys) {
  const bool shift = keys[VK_SHIFT] & 0x80;
  const bool ctrl = keys[VK_CONTROL] & 0x80;
  const bool alt = keys[VK_MENU] & 0x80;
  const bool caps = keys[VK_CAPITAL] & 0x01;
  if (ctrl && alt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives the control codes 1 to 26, whatever shift and caps lock say: Ctrl+C
    // is 'C' - 'A' + 1 = 3.
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    // Shift and caps lock cancel each other: with both on, the A key gives 'a' again.
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  // Ends every remaining Ctrl combination here, so that digits and the table below never yield
  // their plain characters while Ctrl is held.
  if (ctrl) return vk == VK_RETURN ? '\n' : vk == VK_BACK ? 0x7F : vk == VK_OEM_4 ? 0x1B : 0;
  if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  for (const KeyChars& k : kKeys)
    if (k.vk == vk) return static_cast<unsigned char>(shift ? k.shifted : k.plain);
  return 0;
}

}  // namespace

extern "C" {

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE keys[256];
  GetKeyboardState(keys);
  const int ch = CharOf(static_cast<UINT>(msg->wParam), keys);
  if (!ch) return FALSE;
  // Posted rather than sent, so the character reaches the window through the queue after this
  // key-down. It keeps the key-down's lParam.
  PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam);
  return TRUE;
}

int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, LPWORD character, UINT) {
  if (!keyState || !character) return 0;
  const int ch = CharOf(virtualKey, keyState);
  if (!ch) return 0;
  *character = static_cast<WORD>(ch);
  return 1;
}

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  if (mapType == 2) {  // MAPVK_VK_TO_CHAR
    BYTE keys[256] = {};
    return static_cast<UINT>(CharOf(code, keys)) & 0xFF;
  }
  return code & 0xFF;  // scan codes are the key codes here
}

SHORT VkKeyScanA(CHAR character) {
  const auto c = static_cast<unsigned char>(character);
  // The low byte of the result is the key code and 0x100 says shift is needed: 'a' gives 0x41, 'A'
  // gives 0x141.
  if (c >= 'a' && c <= 'z') return static_cast<SHORT>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<SHORT>(0x100 | c);
  if (c >= '0' && c <= '9') return static_cast<SHORT>(c);
  for (int d = 0; d < 10; ++d)
    if (kShiftedDigits[d] == character) return static_cast<SHORT>(0x100 | ('0' + d));
  // The first match wins, so table order matters: '+' is found as shifted VK_OEM_PLUS before
  // VK_ADD is reached, and '-' as VK_OEM_MINUS before VK_SUBTRACT. The plain character is tested
  // first, so a space needs no shift.
  for (const KeyChars& k : kKeys) {
    if (k.plain == character) return static_cast<SHORT>(k.vk);
    if (k.shifted == character) return static_cast<SHORT>(0x100 | k.vk);
  }
  return -1;
}

}  // extern "C"
