/*
 * Keeps a strip's current thumb, its colour button and its percent edit in step, in both
 * directions. Both methods raise the showing flag around their writes, and both return at once
 * while it is up, so a notice sent back by a write cannot start another one.
 */
#include "fills/strip_stop_controls.h"

#include "controls/formatted_edit.h"

#include <platform/user.h>

void bxStripStopControls::ShowCurrent() {
  // A move the user typed keeps the typed text where it is.
  if (showing || strip == nullptr) return;
  const bxCSliderThumb* thumb = strip->GetCurrentThumb();
  showing = TRUE;
  if (thumb == nullptr) {
    ::SetWindowTextA(edit, "");
    ::EnableWindow(edit, FALSE);
  } else {
    if (button != nullptr) button->SetColor(bxCGradEdit::GetThumbColor(thumb), FALSE);
    CString shown;
    shown.Format("%.0f", ShownStripPosition(thumb->m_nValue, strip->m_nMin, strip->m_nMax));
    ::SetWindowTextA(edit, shown);
    ::EnableWindow(edit, !strip->IsEndThumb(thumb));
  }
  showing = FALSE;
}

bool bxStripStopControls::MoveCurrent() {
  if (showing || strip == nullptr) return false;
  bxCSliderThumb* thumb = strip->GetCurrentThumb();
  // Null when the handle has no permanent window object or its object is of another class; the
  // typed text is then not read and nothing moves.
  auto* typed = dynamic_cast<bxCFormattedEdit*>(CWnd::FromHandlePermanent(edit));
  if (thumb == nullptr || typed == nullptr || strip->IsEndThumb(thumb)) return false;
  double percent = 0.0;
  if (!typed->ParseText(percent)) return false;
  showing = TRUE;
  strip->MoveThumb(thumb, TypedStripPosition(percent, strip->m_nMin, strip->m_nMax), TRUE, TRUE);
  showing = FALSE;
  return true;
}

DWORD bxStripStopControls::ButtonColor() const {
  bxColor color = 0;
  if (button != nullptr) button->GetColor(&color);
  return color & kColorBits;
}
