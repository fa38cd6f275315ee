// A strip of picture buttons: the toolbar control the tabbed view's switch
// and navigation buttons and the attribute sheet's tool bars are made of.
#pragma once

#include <platform/afx/toolbar_ctrl.h>

// Makes `bar` a toolbar child of `parent` of the given style, at 0,0,1,1
// until placed, with `count` plain buttons, the i-th showing picture i of
// `bitmap` (pictures `image` in size, the bitmap the caller's) and sending
// commands[i]. FALSE when any step fails.
BOOL bxMakeButtonBar(CToolBarCtrl& bar, CWnd* parent, UINT id, DWORD style, HBITMAP bitmap, SIZE image, SIZE button,
                     const UINT* commands, int count);
