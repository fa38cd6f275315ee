/*
 * Gives the pages their common behaviour: when they refresh, how focus goes back to the slide, and
 * how style pages reach the selection. A style page does not touch the selection itself; it fills
 * in a request or a change and hands it to its selector, which reads or applies it. After a change
 * is applied through the page, its controls are updated from the selection again.
 */
#include "tunepad/tunepad_page.h"

#include "controls/mixed_state.h"
#include "objdlg/style_attrs.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"

#include <platform/afx/frame_wnd.h>

IMPLEMENT_DYNAMIC(bxCTunepadPage, bxCTabPage)

bxCTunepadPage::bxCTunepadPage(bxCTunepadHost* view, UINT templateId, bxCPagedDialog* parent)
    : bxCTabPage(templateId, parent), m_pView(view) {}

void bxCTunepadPage::Refresh() {
  // Setting controls in OnRefresh can lead back here; the inner call returns at once and the outer
  // one finishes.
  if (m_bRefreshing) return;
  m_bRefreshing = TRUE;
  OnRefresh();
  m_bRefreshing = FALSE;
}

void bxCTunepadPage::OnPageNotice(DWORD) {}
void bxCTunepadPage::OnItemNotice(DWORD) {}
void bxCTunepadPage::OnResourceNotice(DWORD) {}
void bxCTunepadPage::OnRefresh() {}

qxObject* bxCTunepadPage::GetPresentation() { return m_pView ? m_pView->GetPresentation() : nullptr; }

void bxCTunepadPage::ReturnFocusToSlide() {
  if (m_pView) m_pView->ReturnFocusToSlide();
}

LRESULT bxCTunepadPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW: {
      const LRESULT result = bxCTabPage::WindowProc(message, wParam, lParam);
      // Refreshes only when the page is being shown and a slide view has a page; the base class
      // has handled the message by then.
      if (wParam && m_pView && m_pView->GetCurrentPage()) Refresh();
      return result;
    }
    case WM_SETFOCUS: {
      const LRESULT result = bxCTabPage::WindowProc(message, wParam, lParam);
      // The page does not keep the keyboard focus: it passes it on as soon as it gets it.
      ReturnFocusToSlide();
      return result;
    }
    case BX_WM_TUNEPAD_REFRESH:
      Refresh();
      return 0;
    case WM_HELPHITTEST: {
      POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      ::ClientToScreen(m_hWnd, &point);
      const HWND child = ChildFromPoint(m_hWnd, point);
      if (!child) return 0;
      // Topic in the high word, control id in the low one: topic 5 and control 1062 give 328742.
      return static_cast<LRESULT>((static_cast<DWORD>(GetHelpTopic()) << 16) |
                                  static_cast<DWORD>(::GetDlgCtrlID(child) & 0xFFFF));
    }
    default:
      return bxCTabPage::WindowProc(message, wParam, lParam);
  }
}

bxCTunepadStylePage::bxCTunepadStylePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* parent)
    : bxCTunepadPage(view, templateId, parent), m_nKind(kind), m_nIndex(index), m_pSelector(parent) {}

bxCTunepadStyleSelector* bxCTunepadStylePage::GetSelector() const { return m_pSelector; }

// Asks for the kind alone; a derived page overrides this to ask for more of its own fields.
void bxCTunepadStylePage::InitAttrRequest(qxStyleAttrs* attrs) {
  ClearStyleStates(attrs);
  if (WORD* state = KindEntryState(attrs, m_nKind)) *state = bxStateValue;
}

// Reads the selection into request and prepares change to go with it. A page that applies its kind
// also puts the switch to that kind into change, worked out from what was just read; otherwise
// change comes back with its states cleared.
LONG bxCTunepadStylePage::QueryParentAttrs(qxStyleAttrs* request, qxStyleAttrs* change) {
  InitAttrRequest(request);
  ClearStyleStates(change);
  if (!m_pSelector) return qxBadArgument;
  if (const LONG status = m_pSelector->ReadStyle(request)) return status;
  if (!m_bAppliesKind) return qxOK;
  const LONG value = IsFillKind() ? m_nFillKind : m_nKind == bxStyleKindLine ? m_nLineKind : m_nShadowKind;
  PrepareKindSwitch(m_nKind, value, *request, change);
  return qxOK;
}

BOOL bxCTunepadStylePage::MatchesAttrs(const qxStyleAttrs* attrs) const {
  // The cast is there because the lookup helpers take a writable record; nothing is written here.
  auto* record = const_cast<qxStyleAttrs*>(attrs);
  const WORD* state = KindEntryState(record, m_nKind);
  // A mixed kind matches no page.
  if (!state || *state != bxStateValue) return FALSE;
  const LONG value = IsFillKind() ? m_nFillKind : m_nKind == bxStyleKindLine ? m_nLineKind : m_nShadowKind;
  return *KindEntryValue(record, m_nKind) == value;
}

LONG bxCTunepadStylePage::ApplyParentAttrs(qxStyleAttrs* change) {
  if (!m_pSelector) return qxBadArgument;
  const LONG status = m_pSelector->ApplyStyle(change);
  // A virtual call, so a derived page brings its own controls up to date; after a failure they
  // stay as they were.
  if (status == qxOK) UpdateFromAttrs();
  return status;
}

// The check box belongs to the selector's window, not to the page, so nothing can be done until
// that window exists. The selection is read only when kind and index do not already settle the
// box.
void bxCTunepadStylePage::UpdateFromAttrs() {
  if (!m_pSelector || !m_pSelector->m_hWnd) return;
  bxSemiTransparentBox box{};
  if (!FixedSemiTransparentBox(m_nKind, m_nIndex, &box)) {
    bxCStyleAttrs read;
    *KindEntryState(&read, m_nKind) = bxStateValue;
    *SemiTransparentState(&read, m_nKind) = bxStateValue;
    if (m_pSelector->ReadStyle(&read) != qxOK) return;
    box = SemiTransparentBoxFor(m_nKind, read);
  }
  SetCheckBoxState(m_pSelector, BX_IDC_SEMITRANSPARENT, box.state, box.value);
  // Without this, a tick from an earlier selection could stay on a box that no longer applies.
  if (box.state == bxStateNotApplicable) m_pSelector->CheckDlgButton(BX_IDC_SEMITRANSPARENT, BST_UNCHECKED);
  if (CWnd* check = m_pSelector->GetDlgItem(BX_IDC_SEMITRANSPARENT)) check->ShowWindow(box.shown ? SW_SHOW : SW_HIDE);
}

void bxCTunepadStylePage::OnRefresh() {
  if (m_nKind != bxStyleKindBackground && m_pSelector) m_pSelector->UpdateToolBar();
  UpdateFromAttrs();
}

qxObject* bxCTunepadStylePage::CollectSubObjects() {
  return m_pSelector ? m_pSelector->CollectObjects(m_nKind) : nullptr;
}

LONG bxCTunepadStylePage::ApplySubObjects(qxObject* list) {
  if (!m_pSelector) return qxBadArgument;
  return m_pSelector->ApplyToObjects(m_nKind, m_nFillKind, m_nLineKind, m_nShadowKind, list);
}

// Line styles are passed over. Only the semi-transparent field is marked in the change, so the
// rest of the style is not named in it; any box state other than checked is written as 0.
void bxCTunepadStylePage::OnSemiTransparent() {
  if (!m_pSelector || m_nKind == bxStyleKindLine) return;
  bxCStyleAttrs change;
  *SemiTransparentState(&change, m_nKind) = bxStateValue;
  *SemiTransparentValue(&change, m_nKind) =
      m_pSelector->IsDlgButtonChecked(BX_IDC_SEMITRANSPARENT) == BST_CHECKED ? 1 : 0;
  m_pSelector->ApplyStyle(&change);
}
