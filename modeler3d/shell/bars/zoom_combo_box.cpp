/*
 * Connects the zoom box's events to the zoom functions. A confirmed text goes through
 * ApplyZoomText, which may write the view's own percentage back into the field; the box then
 * accepts whatever stands there. Initialize needs the window to exist already.
 */
#include "shell/bars/zoom_combo_box.h"

#include <platform/user.h>

#include <cmath>

#include "geometry/camera_view.h"
#include "shell/bars/bar_string_ids.h"
#include "shell/bars/zoom_text.h"

void ZoomComboBox::FillList() {
  for (const CString& entry : ZoomListEntries()) AddString(entry);
}

void ZoomComboBox::Initialize() {
  CString fit;
  fit.LoadString(IDS_FIT_TO_WINDOW);
  if (HDC dc = ::GetDC(m_hWnd)) {
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, fit, fit.GetLength(), &extent);
    ::ReleaseDC(m_hWnd, dc);
    SetDroppedWidth(static_cast<UINT>(extent.cx));
  }
  SubclassEdit();
  SetFont(static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT)));
  FillList();
  CString shown;
  // Rounds to the nearest percent, unlike ZoomPercentText: 0.875 shows as 88%.
  shown.Format("%d%%", static_cast<int>(std::trunc(GetViewZoom() * 100 + 0.5)));
  SetText(shown);
}

void ZoomComboBox::OnTextAccepted() {
  CString fit;
  fit.LoadString(IDS_FIT_TO_WINDOW);
  CString text = last_text();
  // ApplyZoomText drops the last character, so "50" without its "%" would be read as 5.
  if (text.Compare(fit) != 0 && text.Find('%') < 0) {
    text += '%';
    SetText(text);
  }
  ApplyZoomText(text, TRUE);
  // The view has written its percentage (or the current one is back).
  AcceptText();
}

void ZoomComboBox::OnSelChange() {
  // With no selection the field stays as the base class leaves it.
  const bool chosen = GetCurSel() != CB_ERR;
  EditableComboBox::OnSelChange();
  if (chosen) SetText(ZoomPercentText(GetViewZoom()));
}
