#include "tunepad/gradient_page.h"

#include "controls/mixed_state.h"
#include "fills/custom_gradient_dlg.h"
#include "fills/gradient_stops.h"
#include "objects/walk_helpers.h"
#include "tunepad/fill_object_pages.h"
#include "tunepad/style_models.h"

#include <platform/user.h>
#include <qnden50/drawing.h>

#include <map>

namespace {

constexpr UINT kDirections = 6;
constexpr UINT IDS_FIRST_DIRECTION = 45112;
constexpr UINT kCenterBurst = 2053;
constexpr LONG kBurstCentre = 500;
constexpr COLORREF kMenuMask = RGB(192, 192, 192);
constexpr int kCells = 4;

// The wells' painter has only a cell's item data to go by: it names the
// page (by its number here) and the cell.
std::map<DWORD, const bxCGradientPage*>& Pages() {
  static std::map<DWORD, const bxCGradientPage*> pages;
  return pages;
}
DWORD NextPageNumber() {
  static DWORD next = 0;
  return ++next;
}

void CALLBACK PaintVariant(HDC dc, const RECT* rect, bxColor*, LONG, DWORD itemData) {
  const auto found = Pages().find(itemData >> 2);
  if (found == Pages().end() || rect == nullptr) return;
  qxObject* variant = found->second->GetVariant(static_cast<int>(itemData & 3));
  if (variant == nullptr) return;
  qxPrinterDC target{nullptr, dc};
  const qxShapePreviewTarget where{&target, *rect, nullptr};
  qxShapePreviewStyle style{};
  style.fill.kind = 3;
  style.fill.object = variant;
  style.noShadow = 1;
  qxDrawShapePreview(1, &where, &style);
}

// A length as thousandths of an inch.
LONG Thousandths(const qxMeasure& measure) {
  qxMeasure screen{};
  if (qxConvertMeasure(&measure, qxUnitScreen, 1000, &screen) == 0) return 0;
  return static_cast<SHORT>(screen.value & 0xFFFF);
}

}  // namespace

bxCGradientPage::bxCGradientPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                 bxCTunepadStyleSelector* parent)
    : bxCTunepadStylePage(kind, index, view, templateId, parent) {
  m_nFillKind = bxFillGradient;
  m_color.SetDrawCallback(&DrawColorButtonSwatch);
}

BOOL bxCGradientPage::OnInitDialog() {
  m_color.SubclassDlgItem(kColorButton, this);
  if (m_direction.SubclassDlgItem(kDirectionButton, this)) {
    m_direction.CreateImageList(kDirectionImages, 20, kMenuMask);
    for (UINT i = 0; i < kDirections; ++i) m_direction.AddItem(IDS_FIRST_DIRECTION + i, static_cast<int>(i), kFirstDirection + i);
  }
  if (m_well.SubclassDlgItem(kVariants, this)) {
    m_well.SetGridSize(1, kCells);
    m_well.ModifyStyle(0, BX_CWS_NODRAG);
    ResetVariants();
    m_well.SetDrawCallback(&PaintVariant);
  }
  ::SendDlgItemMessageA(m_hWnd, kShading, TBM_SETRANGEMIN, FALSE, 0);
  ::SendDlgItemMessageA(m_hWnd, kShading, TBM_SETRANGEMAX, TRUE, kShadingMaximum);
  return bxCTunepadStylePage::OnInitDialog();
}

void bxCGradientPage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  if (IsFillKind()) attrs->fillDataState = qxStateValid;
}

void bxCGradientPage::ResetVariants() {
  qxGradientProps gradient{};
  gradient.multiColorState = gradient.baseColorState = gradient.intensityState = gradient.kindState =
      gradient.kindValuesState = qxStateValid;
  gradient.multiColor = 0;
  const qxStyleAttrs* defaults = GetView() != nullptr ? GetView()->GetDefaultStyle() : nullptr;
  gradient.baseColor = defaults != nullptr ? defaults->fillColor1 : 0;
  gradient.intensity = 0;
  gradient.kind = 0;
  for (int i = 0; i < 4; ++i) gradient.kindValues[i] = kBurstCentre;
  for (auto& variant : m_variants) variant = MakeOwnedObject(qxTypeDataPair);
  RefreshVariants(gradient);
  if (m_well.m_hWnd == 0) return;
  DWORD pageNumber = 0;
  for (const auto& [key, page] : Pages())
    if (page == this) pageNumber = key;
  if (pageNumber == 0) {
    pageNumber = NextPageNumber();
    Pages()[pageNumber] = this;
  }
  for (int cell = 0; cell < kCells; ++cell) {
    m_well.SetCellColor(cell, 0);
    m_well.SetItemData(cell, (pageNumber << 2) | static_cast<DWORD>(cell));
  }
}

void bxCGradientPage::RefreshVariants(const qxGradientProps& gradient) {
  for (int i = 0; i < kCells; ++i) {
    if (!m_variants[static_cast<size_t>(i)]) continue;
    qxGradientProps variant{};
    CopyGradient(gradient, variant);
    variant.all = 0;
    variant.variantState = qxStateValid;
    variant.variant = i;
    qxSetObjectProperties(m_variants[static_cast<size_t>(i)].get(), &variant);
  }
  if (m_well.m_hWnd) m_well.Invalidate(FALSE);
}

LONG bxCGradientPage::ReadGradient(bxCStyleAttrs& request, bxCStyleAttrs& changes, qxGradientProps& gradient) {
  const LONG read = QueryParentAttrs(&request, &changes);
  // A read fill object the record does not own goes with the next read.
  m_readFill = UnownedReadFill(request);
  if (read != qxOK) return read;
  static_cast<qxGradientFields&>(gradient) = qxGradientFields{};
  gradient.stopColors.RemoveAll();
  gradient.stopPositions.RemoveAll();
  gradient.all = 1;
  if (HasPageFill(*this, request, changes)) return ReadCollectedFills(*this, gradient);
  const int cell = m_well.m_hWnd && m_well.GetCurSel() >= 0 ? m_well.GetCurSel() : 0;
  bxOwnedObject fresh = CopyOwnedObject(m_variants[static_cast<size_t>(cell)].get());
  if (!fresh) return qxOutOfMemory;
  changes.fillDataState = qxStateValid;
  changes.fillData = fresh.release();
  if (m_nKind == bxStyleKindBackground) {
    changes.fillKindState = qxStateValid;
    changes.fillKind = bxFillGradient;
  }
  if (WORD* state = SemiTransparentState(&changes, m_nKind)) {
    *state = qxStateValid;
    *SemiTransparentValue(&changes, m_nKind) = 0;
  }
  return qxGetObjectProperties(static_cast<qxObject*>(changes.fillData), &gradient);
}

LONG bxCGradientPage::ApplyGradient(bxCStyleAttrs& changes, qxGradientProps& props) {
  return WriteFillObjects(*this, changes, props);
}

void bxCGradientPage::ApplyFields(qxGradientProps& props, bool burstAfter) {
  bxCStyleAttrs request, changes;
  qxGradientProps read{};
  if (ReadGradient(request, changes, read) != qxOK) return;
  ApplyGradient(changes, props);
  if (burstAfter && HasBurstBox()) ApplyBurst(IsDlgButtonChecked(kBurst) == BST_CHECKED);
}

void bxCGradientPage::UpdateFromAttrs() {
  bxCStyleAttrs request, changes;
  qxGradientProps gradient{};
  if (ReadGradient(request, changes, gradient) != qxOK) return;
  if (MatchesAttrs(&request)) {
    const bool twoStop = IsGiven(gradient.multiColorState) && gradient.multiColor == 0;
    if (twoStop) SetColorButtonValue(&m_color, gradient.baseColorState, gradient.baseColor);
    else SetColorButtonValue(&m_color, qxStateMixed, 0);
    SetTrackbarState(this, kShading, twoStop ? gradient.intensityState : static_cast<WORD>(qxStateNotApplicable),
                     twoStop ? gradient.intensity : 0);
    const LONG direction = gradient.kind >= 0 && gradient.kind < static_cast<LONG>(kDirections) ? gradient.kind : 0;
    if (m_direction.m_hWnd) m_direction.SetCurSel(kFirstDirection + static_cast<UINT>(direction));
    if (m_well.m_hWnd) m_well.SetCurSel(IsGiven(gradient.variantState) ? gradient.variant : -1);
    RefreshVariants(gradient);
  } else {
    SetColorButtonValue(&m_color, qxStateMixed, 0);
    SetTrackbarState(this, kShading, qxStateMixed, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kCustom), TRUE);
    if (m_well.m_hWnd) m_well.SetCurSel(-1);
    ResetVariants();
  }
  UpdateBurstCheck();
  bxCTunepadStylePage::UpdateFromAttrs();
}

void bxCGradientPage::UpdateBurstCheck() {
  const HWND box = ::GetDlgItem(m_hWnd, kBurst);
  if (box == 0) return;
  bxCTunepadHost* view = GetView();
  qxObject* items = view != nullptr ? view->GetSelectionList() : nullptr;
  const int cell = m_well.m_hWnd ? m_well.GetCurSel() : -1;
  const bool enable = items != nullptr && !HasNoMembers(items) && m_direction.m_hWnd &&
                      m_direction.GetCurSel() == kCenterBurst && (cell == 2 || cell == 3) &&
                      view->GetCurrentPage() != nullptr;
  ::EnableWindow(box, enable);
}

BOOL bxCGradientPage::SelectionBurst(LONG rect[4]) {
  bxCTunepadHost* view = GetView();
  qxObject* page = view != nullptr ? view->GetCurrentPage() : nullptr;
  qxObject* items = view != nullptr ? view->GetSelectionList() : nullptr;
  if (page == nullptr || items == nullptr || HasNoMembers(items)) return FALSE;
  qxGeometryAttrs pageGeometry{}, itemsGeometry{};
  pageGeometry.all = itemsGeometry.all = 1;
  if (qxGetObjectGeometry(page, &pageGeometry) != qxOK || qxGetObjectGeometry(items, &itemsGeometry) != qxOK)
    return FALSE;
  const LONG width = Thousandths(pageGeometry.frame[2]), height = Thousandths(pageGeometry.frame[3]);
  if (width == 0 || height == 0) return FALSE;
  const LONG left = Thousandths(itemsGeometry.frame[0]), top = Thousandths(itemsGeometry.frame[1]);
  rect[0] = MulDiv(left, 1000, width);
  rect[1] = MulDiv(top, 1000, height);
  rect[2] = MulDiv(left + Thousandths(itemsGeometry.frame[2]), 1000, width);
  rect[3] = MulDiv(top + Thousandths(itemsGeometry.frame[3]), 1000, height);
  return TRUE;
}

void bxCGradientPage::ApplyBurst(BOOL fromSelection) {
  LONG rect[4] = {kBurstCentre, kBurstCentre, kBurstCentre, kBurstCentre};
  if (fromSelection && !SelectionBurst(rect)) return;
  qxGradientProps props{};
  props.kindValuesState = qxStateValid;
  for (int i = 0; i < 4; ++i) props.kindValues[i] = rect[i];
  bxCStyleAttrs request, changes;
  qxGradientProps read{};
  if (ReadGradient(request, changes, read) != qxOK) return;
  ApplyGradient(changes, props);
}

INT_PTR bxCGradientPage::RunCustomGradient(qxGradientProps& gradient) {
  bxCCustomGradientDlg dialog(this);
  CopyGradient(gradient, dialog.m_gradient);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) CopyGradient(dialog.m_gradient, gradient);
  return result;
}

void bxCGradientPage::OnCustom() {
  bxCStyleAttrs request, changes;
  qxGradientProps gradient{};
  if (ReadGradient(request, changes, gradient) != qxOK) return;
  gradient.all = 0;
  if (RunCustomGradient(gradient) != IDOK) return;
  if (ApplyGradient(changes, gradient) == qxOK) Refresh();
}

BOOL bxCGradientPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  qxGradientProps props{};
  if (id == kColorButton && code == BX_CBN_COLORCHANGED) {
    bxColor color = 0;
    m_color.GetColor(&color);
    props.multiColorState = props.baseColorState = props.intensityState = qxStateValid;
    props.multiColor = 0;
    props.baseColor = color;
    props.intensity = 0;
    ApplyFields(props, true);
    if (m_direction.m_hWnd) m_direction.Invalidate(FALSE);
    return TRUE;
  }
  if (id >= kFirstDirection && id < kFirstDirection + kDirections) {
    props.kindState = qxStateValid;
    props.kind = static_cast<LONG>(id - kFirstDirection);
    if (m_direction.m_hWnd) m_direction.SetCurSel(id);
    ApplyFields(props, true);
    UpdateBurstCheck();
    return TRUE;
  }
  if (id == kVariants && code == BX_CWN_SELCHANGE) {
    props.variantState = qxStateValid;
    props.variant = m_well.GetCurSel();
    ApplyFields(props, true);
    UpdateBurstCheck();
    return TRUE;
  }
  if (id == kCustom && code == BN_CLICKED) {
    OnCustom();
    return TRUE;
  }
  if (id == kBurst && code == BN_CLICKED) {
    ApplyBurst(IsDlgButtonChecked(kBurst) == BST_CHECKED);
    return TRUE;
  }
  return bxCTunepadStylePage::OnCommand(wParam, lParam);
}

LRESULT bxCGradientPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL && lParam != 0 && ::GetDlgCtrlID(static_cast<HWND>(lParam)) == kShading) {
    const UINT code = LOWORD(wParam);
    if (code != SB_THUMBPOSITION && code != SB_ENDSCROLL) {
      qxGradientProps props{};
      props.intensityState = qxStateValid;
      props.intensity = static_cast<LONG>(::SendMessageA(static_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
      ApplyFields(props, true);
    }
    return 0;
  }
  if (message == WM_DESTROY) {
    if (m_color.m_hWnd) m_color.UnsubclassWindow();
    if (m_direction.m_hWnd) m_direction.UnsubclassWindow();
    if (m_well.m_hWnd) m_well.UnsubclassWindow();
    for (auto it = Pages().begin(); it != Pages().end(); ++it) {
      if (it->second != this) continue;
      Pages().erase(it);
      break;
    }
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
