// Mnemonic look-up over the dialog's controls in tab order.
#include "user/dialogs/mnemonics.h"

#include "user/dialogs/dialog_state.h"
#include "user/dialogs/navigation.h"

#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>
#include <string>

namespace platform::user::dialogs {

namespace {

char Upper(char c) {
  CharUpperBuffA(&c, 1);
  return c;
}

std::string TextOf(HWND control) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The next control after index `at` that takes the focus from Tab.
HWND TabStopAfter(const std::vector<HWND>& order, size_t at) {
  for (size_t i = at + 1; i < order.size(); ++i)
    if (Reachable(order[i]) && (GetWindowLongA(order[i], GWL_STYLE) & WS_TABSTOP)) return order[i];
  return 0;
}

// `shared`: another control has the same letter, so a button only takes
// the focus and the next press of the letter goes on to the next one.
void Act(HWND root, const std::vector<HWND>& order, size_t at, UINT code, bool shared) {
  const HWND control = order[at];
  if (code & DLGC_STATIC) {
    FocusControl(root, TabStopAfter(order, at));
    return;
  }
  if (!shared && (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON))) {
    FocusControl(root, control);
    SendMessageA(control, BM_CLICK, 0, 0);
    return;
  }
  FocusControl(root, control);
}

}  // namespace

char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return Upper(text[i + 1]);
  }
  return 0;
}

bool ActivateMnemonic(HWND root, HWND focus, char key) {
  if (!key) return false;
  const char wanted = Upper(key);
  const std::vector<HWND> order = ControlsInOrder(root);
  const size_t n = order.size();
  const auto found = std::find(order.begin(), order.end(), focus);
  const size_t start = found == order.end() ? n - 1 : static_cast<size_t>(found - order.begin());
  // The controls answering the letter, from the one after the focus on.
  std::vector<size_t> matches;
  for (size_t step = 1; step <= n; ++step) {
    const size_t i = (start + step) % n;
    const HWND control = order[i];
    // Disabled controls keep their letters to themselves; a disabled label
    // still names the control after it.
    const UINT code = DialogCode(control);
    if (!(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) || (!(code & DLGC_STATIC) && !Reachable(control))) continue;
    if ((code & DLGC_STATIC) && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX)) continue;
    if (MnemonicOf(TextOf(control)) != wanted) continue;
    matches.push_back(i);
  }
  if (matches.empty()) return false;
  Act(root, order, matches.front(), DialogCode(order[matches.front()]), matches.size() > 1);
  return true;
}

}  // namespace platform::user::dialogs
