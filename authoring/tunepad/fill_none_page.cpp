/*
 * Shows and writes the absence of a fill, line or shadow, plus the slide background as a fill.
 * Both clicks query the parent's attributes, set entries in the change record and hand it back to
 * be applied; UpdateFromAttrs makes the reverse trip to the two buttons.
 */
#include "tunepad/fill_none_page.h"

#include "controls/mixed_state.h"
#include "objdlg/style_attrs.h"

#include <platform/user.h>

bxCFillNonePage::bxCFillNonePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                 bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector) {
  // Kind value 0 everywhere: the page matches an absent entry, and sets
  // what it stands for itself.
  m_bAppliesKind = FALSE;
}

void bxCFillNonePage::UpdateFromAttrs() {
  // Without a window there are no buttons to set, but the base update still runs. It also runs
  // when the query fails, and the buttons then keep their last state.
  if (m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryParentAttrs(&request, &change) == qxOK) {
      const BOOL matches = MatchesAttrs(&request);
      // "None" wins over the background fill, so the two are never checked together. A selection
      // whose fill kinds are mixed leaves the second button unchecked, because its state is not
      // bxStateValue.
      const BOOL background = m_nKind == bxStyleKindFill && !matches && request.fillKindState == bxStateValue &&
                              request.fillKind == kFillBackground;
      if (CWnd* button = GetDlgItem(kBackgroundFill)) button->ShowWindow(m_nKind == bxStyleKindFill ? SW_SHOW : SW_HIDE);
      CheckDlgButton(kNone, matches ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(kBackgroundFill, background ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  bxCTunepadStylePage::UpdateFromAttrs();
}

LONG bxCFillNonePage::ApplyNone() {
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  if (IsFillKind()) {
    change.fillKindState = bxStateValue;
    change.fillKind = 0;
    // The null data is marked as given, so the fill object is cleared along with the kind instead
    // of being left out of the change.
    change.fillDataState = bxStateValue;
    change.fillData = nullptr;
  } else if (m_nKind == bxStyleKindLine) {
    change.lineKindState = bxStateValue;
    change.lineKind = 0;
  } else {
    change.shadowKindState = bxStateValue;
    change.shadowKind = 0;
    // A shadow has two entries to clear, kind and mode; a line has just its kind.
    change.shadowModeState = bxStateValue;
    change.shadowMode = 0;
  }
  return ApplyParentAttrs(&change);
}

LONG bxCFillNonePage::ApplyBackgroundFill() {
  // Other kinds have no background variant, so the call succeeds without writing anything.
  if (!IsFillKind()) return qxOK;
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  change.fillKindState = bxStateValue;
  change.fillKind = kFillBackground;
  return ApplyParentAttrs(&change);
}

LRESULT bxCFillNonePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kNone) {
      ApplyNone();
      return 0;
    }
    if (LOWORD(wParam) == kBackgroundFill) {
      ApplyBackgroundFill();
      return 0;
    }
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
