// The current stop of a gradient strip shown in its colour button and its
// position edit, and a position typed into the edit moving that stop: what
// every dialog with a strip, a button and an edit shares.
#pragma once

#include "fills/gradient_edit.h"
#include "objdlg/color_button.h"

struct bxStripStopControls {
  bxCGradEdit* strip = nullptr;
  bxCQndColorButton* button = nullptr;
  HWND edit = 0;
  // Set while the edit is being written, so that its change notices are
  // not taken for typing.
  BOOL showing = FALSE;

  // The button takes the current stop's colour and the edit its percent,
  // enabled for an interior stop only; without a stop the edit is emptied
  // and disabled.
  void ShowCurrent();
  // The current interior stop moves to the typed percent; false when
  // nothing moved.
  bool MoveCurrent();
  DWORD ButtonColor() const;
};
