// The edit with a spin button inside its right edge that the unit and
// formatted edits share: keyboard and spin stepping, change notices.
#pragma once

#include <platform/afx/controls.h>

// Sent to the parent after EN_UPDATE and EN_CHANGE when a step changed the value.
#define BX_EN_STEPPED 0x9900
// Posted to itself once created: lays out the spin button.
#define BX_SEM_LAYOUT (WM_USER + 0x800)
// The spin button's control id inside the edit.
#define BX_IDC_SPIN 1

class bxCSpinEdit : public CEdit {
 public:
  bxCSpinEdit() = default;

  // TRUE when the text parses and lies within the range; with fix an
  // invalid text is replaced by the clamped value (and FALSE returned).
  virtual BOOL Validate(BOOL fix) = 0;
  // Reads the template text the window was created with.
  virtual void Configure(LPCSTR text) = 0;
  virtual void Step(SHORT kind) = 0;
  // TRUE when the text parses and lies within the range; a parsed text
  // outside it corrects the control's own text.
  virtual BOOL IsValidText(LPCSTR text) = 0;

  void SetReadOnly(BOOL readOnly);
  // Caret to the end, focus, then EN_UPDATE, EN_CHANGE and BX_EN_STEPPED.
  void NotifyStep(SHORT kind);
  HWND GetSpinButton() const { return m_hSpin; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreateSpin(LPCREATESTRUCT cs);
  void LayOut();
  void OnSpin(int position);
  BOOL OnStepKey(UINT key);
  BOOL IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }

  HWND m_hSpin = 0;
  LONG m_nLastSpin = 0;
};
