/*
 * Shows the selection's shadow offset in two edits and an offset box, and passes a change made in
 * one to the other and to the selection. Typing comes in through OnEditChanged and dragging
 * through the registered message; both end in ApplyOffset. m_bUpdating is TRUE at rest and FALSE
 * while the page writes its own edits, so that the EN_CHANGE this raises is ignored and the
 * controls don't feed each other.
 */
#include "tunepad/shadow_page.h"

#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "editor/slide_edit_view.h"
#include "objdlg/style_attrs.h"

#include <platform/afx/string.h>
#include <platform/user.h>

#include <cmath>
#include <string>

namespace {

constexpr LONG kScreenUnit = 3;
constexpr LONG kPixelBase = 1000;

// An offset as a screen measure over base 1000 (pixels).
qxMeasure PixelMeasure(int pixels) {
  // The base fills the high word and the signed offset the low word. For -5 the base gives
  // 0x03E80000 and the offset 0xFFFB, together 0x03E8FFFB. Without the mask the sign bits of a
  // negative offset would overwrite the base.
  return {kScreenUnit, static_cast<LONG>((static_cast<DWORD>(kPixelBase) << 16) |
                                         (static_cast<DWORD>(static_cast<SHORT>(pixels)) & 0xFFFF))};
}

int PixelsOf(const qxMeasure& measure) {
  qxMeasure out{};
  qxConvertMeasure(&measure, kScreenUnit, kPixelBase, &out);
  // The cast to SHORT brings the sign back: a low word of 0xFFFB reads as -5, not 65531.
  return static_cast<SHORT>(out.value & 0xFFFF);
}

}  // namespace

bxCShadowPage::bxCShadowPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                             bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector) {
  // The page switches an absent shadow on itself, with its own entries.
  m_bAppliesKind = FALSE;
  NotifyMessage();
}

UINT bxCShadowPage::NotifyMessage() {
  // Registered on the first call and then kept. Windows gives the same number to everyone who
  // registers the same string.
  static const UINT message = ::RegisterWindowMessageA("ShadowNotify");
  return message;
}

void bxCShadowPage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  if (m_nKind != bxStyleKindShadow) return;
  attrs->shadowOffsetXState = bxStateValue;
  attrs->shadowOffsetYState = bxStateValue;
}

BOOL bxCShadowPage::OnInitDialog() {
  if (m_offset.SubclassDlgItem(kOffsetBox, this)) m_offset.SetNotifyMessage(NotifyMessage());
  return bxCTunepadStylePage::OnInitDialog();
}

void bxCShadowPage::UpdateFromAttrs() {
  // OnEditChanged keeps the flag down while it applies, so a refresh arriving meanwhile doesn't
  // rewrite the text being typed.
  if (m_bUpdating && m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryParentAttrs(&request, &change) == qxOK) {
      // An absent shadow is shown as 0, 0 whatever offsets the record holds.
      const BOOL noShadow = request.shadowKindState == bxStateValue && request.shadowKind == 0;
      const int x = noShadow ? 0 : PixelsOf(request.shadowOffsetX);
      const int y = noShadow ? 0 : PixelsOf(request.shadowOffsetY);
      m_bUpdating = FALSE;
      SetEditTextState(this, kHorizontal, request.shadowOffsetXState, std::to_string(x).c_str());
      SetEditTextState(this, kVertical, request.shadowOffsetYState, std::to_string(y).c_str());
      m_bUpdating = TRUE;
      // The box has no mixed display here: an axis without a common value is put at 0, while its
      // edit gets the state itself.
      m_offset.SetPosition(request.shadowOffsetXState == bxStateValue ? x : 0,
                           request.shadowOffsetYState == bxStateValue ? y : 0, FALSE);
    }
  }
  bxCTunepadStylePage::UpdateFromAttrs();
}

// Returns FALSE and leaves *value alone when the control is missing or its text is refused. An
// accepted number is rounded to the nearest integer, halves away from zero: 12.5 gives 13 and
// -12.5 gives -13.
BOOL bxCShadowPage::EditValue(UINT id, int* value) {
  auto* edit = dynamic_cast<bxCFormattedEdit*>(GetDlgItem(id));
  if (edit == nullptr) return FALSE;
  CString text;
  edit->GetWindowText(text);
  if (!edit->IsValidText(text)) return FALSE;
  double number = 0, minimum = 0, maximum = 0;
  if (!edit->ParseText(number, text)) return FALSE;
  // A number outside the edit's range is refused, as the edit itself will.
  edit->GetRange(minimum, maximum);
  if (number < minimum || number > maximum) return FALSE;
  *value = static_cast<int>(std::lround(number));
  return TRUE;
}

void bxCShadowPage::OnEditChanged(UINT id) {
  if (!m_bUpdating) return;
  int changed = 0;
  // Only a check that the edit just changed holds a usable number; if not, the selection is left
  // as it is. Both edits are read below.
  if (!EditValue(id, &changed)) return;
  m_bUpdating = FALSE;
  int x = 0, y = 0;
  if (!EditValue(kHorizontal, &x)) x = 0;
  if (!EditValue(kVertical, &y)) y = 0;
  m_offset.SetPosition(x, y, FALSE);
  // Applying hands the focus to the slide; typing goes on in the edit.
  DWORD start = 0, end = 0;
  CWnd* edit = GetDlgItem(id);
  // The selection has to be saved before ApplyOffset, while the caret is still where the user
  // typed.
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  ApplyOffset(x, y);
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, start, end);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
  m_bUpdating = TRUE;
}

LONG bxCShadowPage::ApplyOffset(int x, int y) {
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  // Only a selection known to have no shadow is switched on; with a mixed kind just the offsets
  // are written.
  if (request.shadowKindState == bxStateValue && request.shadowKind == 0) {
    change.shadowKindState = bxStateValue;
    change.shadowKind = 1;
    change.shadowModeState = bxStateValue;
    change.shadowMode = 0;
  }
  change.shadowOffsetXState = bxStateValue;
  change.shadowOffsetX = PixelMeasure(x);
  change.shadowOffsetYState = bxStateValue;
  change.shadowOffsetY = PixelMeasure(y);
  const LONG applied = ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
  return applied;
}

LRESULT bxCShadowPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == NotifyMessage()) {
    const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
    // SetDlgItemInt raises EN_CHANGE. With the flag up, the first write would apply the new x
    // together with the old y.
    m_bUpdating = FALSE;
    SetDlgItemInt(kHorizontal, static_cast<UINT>(x), TRUE);
    SetDlgItemInt(kVertical, static_cast<UINT>(y), TRUE);
    m_bUpdating = TRUE;
    ApplyOffset(x, y);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE &&
      (LOWORD(wParam) == kHorizontal || LOWORD(wParam) == kVertical)) {
    OnEditChanged(LOWORD(wParam));
    return 0;
  }
  // The parent gets WM_DESTROY while its children still exist, so the member can let go of the box
  // before that window is destroyed.
  if (message == WM_DESTROY && m_offset.m_hWnd) m_offset.UnsubclassWindow();
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
