// What the dialog tests share: a click injected at a control's centre, keys
// injected, the state of controls, and a window's picture against its
// reviewed golden.
#pragma once

#include <platform/afx/wnd.h>

#include <string>

namespace actors_test {

void ClickOn(HWND dialog, int id);
// Injected for the dialog's own loop to take: the last step of a script.
void PressKey(UINT key);
void ClickAt(POINT screen);
// Types into an edit, as its keys would, after selecting what it holds.
void TypeInto(HWND dialog, int id, const char* text);
BOOL Checked(HWND dialog, int id);
BOOL Enabled(HWND dialog, int id);
std::string WindowText(HWND window);
// "0" when the window's picture equals the golden.
std::string Snapshot(HWND window, const char* name);

}  // namespace actors_test

namespace actors_test {

// Clicks the list box's entry.
void ClickListEntry(HWND dialog, int id, int index);

}  // namespace actors_test
