// SDL scancodes and keycodes mapped to virtual keys.
#include "display/sdl_keys.h"

#include <platform/user/input.h>

#include <array>
#include <utility>

namespace platform::display {

namespace {

// Keys other than letters and digits, by their place on the keyboard.
// Modifiers come as the generic key, as key messages carry them; the input
// path keeps the left-hand key state with it.
constexpr std::array<std::pair<SDL_Scancode, UINT>, 79> kByPlace{{
    {SDL_SCANCODE_RETURN, VK_RETURN},       {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},      {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},         {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},     {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},  {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},     {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},         {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},   {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},    {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},               {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4},               {SDL_SCANCODE_F5, VK_F5},
    {SDL_SCANCODE_F6, VK_F6},               {SDL_SCANCODE_F7, VK_F7},
    {SDL_SCANCODE_F8, VK_F8},               {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10},             {SDL_SCANCODE_F11, VK_F11},
    {SDL_SCANCODE_F12, VK_F12},             {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},   {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},       {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},        {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},             {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},         {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},           {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY}, {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},         {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},        {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},        {SDL_SCANCODE_KP_4, VK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5},        {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},        {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},        {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},   {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_APPLICATION, VK_APPS},    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},       {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},  {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_CANCEL, VK_CANCEL},       {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},       {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},           {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},       {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
}};

}  // namespace

// Goes from what the key means to where it sits: the keycode, which follows the user's layout, is
// tried first for letters and digits, then the scancode, which names the physical place. The first
// match wins, so the order of the tests decides the result when both would give an answer.
UINT VirtualKeyOf(const SDL_Keysym& key) {
  // Virtual keys for letters are the uppercase ASCII codes, while SDL keycodes are lowercase:
  // SDLK_c is 2 past SDLK_a, giving 'A' + 2 = 'C'. On a French layout the key at place Q carries
  // SDLK_a and gives 'A'; testing the place first would give 'Q'.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<UINT>('A' + (key.sym - SDLK_a));
  // Keypad digits have keycodes of their own outside this range, so they fall through to the table
  // and become VK_NUMPAD0 to VK_NUMPAD9.
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<UINT>('0' + (key.sym - SDLK_0));
  // Reached when the layout yields no Latin letter or digit, as with a Cyrillic one: the key at
  // place A still gives 'A', so shortcuts keep working by position.
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    return static_cast<UINT>('A' + (key.scancode - SDL_SCANCODE_A));
  // Serves layouts whose top row gives other characters unshifted, such as French, where the key
  // at place 1 carries an ampersand and still gives '1'.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
    return static_cast<UINT>('1' + (key.scancode - SDL_SCANCODE_1));
  // SDL numbers the place of 0 after that of 9, so the arithmetic above cannot cover it.
  if (key.scancode == SDL_SCANCODE_0) return '0';
  for (const auto& [scancode, vk] : kByPlace)
    if (scancode == key.scancode) return vk;
  // No virtual key is known for this key, F13 for example; callers have to take 0 as no key.
  return 0;
}

}  // namespace platform::display
