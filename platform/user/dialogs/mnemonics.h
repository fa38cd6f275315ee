// Mnemonics: the letter after '&' in a control's text.
#pragma once

#include <platform/types.h>

#include <string_view>

namespace platform::user::dialogs {

// The mnemonic of a text, upper-cased ("&&" is a plain '&'); 0 for none.
char MnemonicOf(std::string_view text);
// Finds the control after `focus` (wrapping) whose mnemonic is `key` and
// acts on it: buttons are clicked, a label hands the focus to the next tab
// stop after it, other controls take the focus. Whether one was found.
bool ActivateMnemonic(HWND root, HWND focus, char key);

}  // namespace platform::user::dialogs
