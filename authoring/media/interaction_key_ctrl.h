// bxCInteractionKeyCtrl: the key field of the Object Interaction dialog
// (control 1890), a hot-key field that refuses the keys an interaction must
// not take: anything with Alt, Escape, Break, Backspace, Enter, Space and
// the digits 0 to 4 without Ctrl, the arrows without Shift and Ctrl. A
// refused key clears the field.
#pragma once

#include <platform/afx/hotkey_ctrl.h>

class bxCInteractionKeyCtrl : public CHotKeyCtrl {
 public:
  // The answer of the field's WM_KEYDOWN for the key.
  virtual LRESULT FilterKey(UINT key);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// TRUE when the field takes the key with the modifiers held.
BOOL InteractionKeyAccepted(UINT key, BOOL shift, BOOL control, BOOL alt);
