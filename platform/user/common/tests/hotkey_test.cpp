// The hot-key control under the keyboard: the key typed with the modifiers
// held becomes its value and is told to the parent; refused combinations
// take the rules' modifiers; Backspace, Delete and Space alone clear it;
// what it shows.
#include <platform/user/hotkey.h>

#include "common_fixture.h"

namespace commontest {
namespace {

using liststest::InjectKey;

class HotKeyTest : public CommonTest {
 protected:
  // Injected keys go to the window with the focus, so the field takes it here; the pump lets the
  // focus messages run before the first key.
  HWND Field() {
    HWND field = Make(HOTKEY_CLASSA, 0, 10, 10, 160, 22, 9);
    SetFocus(field);
    Pump();
    return field;
  }
  // The modifiers go down before the key and come up after it, so the control sees them held when
  // the key arrives. With an empty list only the key is sent.
  void Chord(std::initializer_list<UINT> held, UINT key) {
    for (UINT vk : held) InjectKey(vk, true);
    Key(key);
    for (UINT vk : held) InjectKey(vk, false);
    Pump();
  }
  // The low byte of the value is the virtual key, the high byte the HOTKEYF_ bits.
  static WORD Value(HWND field) { return static_cast<WORD>(SendMessageA(field, HKM_GETHOTKEY, 0, 0)); }
};

TEST_F(HotKeyTest, TypedChordsBecomeTheValue) {
  HWND field = Field();
  EXPECT_EQ(Value(field), 0);
  // The rows share one field and run in order, so each starts from the value the row before left.
  // Space alone gives 0 right after Ctrl+Space set a value, and Backspace gives 0 after Alt+Q:
  // both clear the field.
  const struct {
    std::initializer_list<UINT> held;
    UINT key;
    WORD value;
  } kCases[] = {
      {{VK_CONTROL, VK_SHIFT}, 'A', MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT)},
      {{}, VK_F5, MAKEWORD(VK_F5, 0)},
      {{VK_CONTROL}, VK_SPACE, MAKEWORD(VK_SPACE, HOTKEYF_CONTROL)},
      {{}, VK_SPACE, 0},
      {{VK_MENU}, 'Q', MAKEWORD('Q', HOTKEYF_ALT)},
      {{}, VK_BACK, 0},
  };
  for (const auto& c : kCases) {
    Chord(c.held, c.key);
    EXPECT_EQ(Value(field), c.value) << c.key;
  }
  // On an empty list the loop below would check nothing.
  EXPECT_FALSE(Commands(9).empty());
  for (const int code : Commands(9)) EXPECT_EQ(code, EN_CHANGE);
}

TEST_F(HotKeyTest, RulesReplaceTheModifiersOfRefusedCombinations) {
  HWND field = Field();
  // K alone falls under HKCOMB_NONE and Shift+K under HKCOMB_S, so both end up with Ctrl+Alt.
  // Ctrl+K is in neither class and keeps its own modifier.
  SendMessageA(field, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, HOTKEYF_CONTROL | HOTKEYF_ALT);
  Key('K');
  EXPECT_EQ(Value(field), MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
  Chord({VK_SHIFT}, 'K');
  EXPECT_EQ(Value(field), MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
  Chord({VK_CONTROL}, 'K');
  EXPECT_EQ(Value(field), MAKEWORD('K', HOTKEYF_CONTROL));
}

TEST_F(HotKeyTest, SetValueIsReadBackAndShown) {
  HWND field = Field();
  SendMessageA(field, HKM_SETHOTKEY, MAKEWORD(VK_LEFT, HOTKEYF_SHIFT | HOTKEYF_CONTROL), 0);
  EXPECT_EQ(Value(field), MAKEWORD(VK_LEFT, HOTKEYF_SHIFT | HOTKEYF_CONTROL));
  EXPECT_TRUE(Commands(9).empty()) << "a value set by the program is not a change";
  SendMessageA(field, HKM_SETHOTKEY, 0, 0);
  EXPECT_EQ(Value(field), 0);
  EXPECT_EQ(SendMessageA(field, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_WANTARROWS);
}

}  // namespace
}  // namespace commontest
