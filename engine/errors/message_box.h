// The engine's strings, message boxes and dialog placement, and the window
// its dialogs and boxes belong to.
#pragma once

#include <platform/types.h>

#include <string>

// The engine library's module, where its strings and dialogs live.
HINSTANCE engInstance();
// The window of the engine context last opened or last given a window; the
// owner of the engine's dialogs and boxes.
HWND engCurrentWindow();
void engSetCurrentWindow(HWND window);

extern "C" {

// Loads a string of the engine's table; the length, 0 when it is missing.
int engLoadString(LPSTR buffer, UINT id, int size);
// A message box with the engine's caption (the owner's title, else the
// product name); the button pressed, or -1 when no box could be shown.
int engMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// engMessageBox with the engine string `id`; -1 when the string is missing.
int engMessageBoxId(UINT id, UINT style);
// Centres a dialog over its parent and keeps it on the desktop.
void engCenterDialog(HWND dialog);

}  // extern "C"

// The engine string `id`, empty when it is missing.
std::string engString(UINT id);
