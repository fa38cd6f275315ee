// The old-style open dialog's "List files of type" box is narrower than
// names such as "3D TORVEX Projects (*.3dt)": its hook widens the box to
// its longest name, moving the Drives box beside it and, when that needs
// it, the dialog's right edge.
#pragma once

#include <platform/user.h>
#include <platform/user/commdlg.h>

// Widens the type box of an open or save dialog to show each name whole.
void FitFileTypeBox(HWND dialog);
// The hook (OFN_ENABLEHOOK) that fits the box as the dialog opens.
UINT_PTR CALLBACK FitFileTypeBoxHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
