/*
 * Offers the patterns as owner-drawn cells, with two colour buttons and an invert button, for a
 * fill, a line or a shadow alike. The helpers at the top choose the style fields by kind, which
 * keeps that choice out of most of the page. QueryPatternAttrs supplies the current style and a
 * prepared change: UpdateFromAttrs shows the first in the controls, while the handlers for a
 * pattern, a colour and Invert complete the second and pass it to ApplyParentAttrs. The cells are
 * copied from a bitmap strip that is redrawn when the two colours change.
 */
#include "tunepad/pattern_page.h"

#include "controls/mixed_state.h"
#include "editor/slide_edit_view.h"
#include "objdlg/style_attrs.h"
#include "tunepad/style_models.h"

#include <platform/user.h>
#include <qnden50/drawing.h>

namespace {

// The pattern number a style keeps for the kind: the fill's data, the
// line's or the shadow's mode.
WORD* PatternState(qxStyleAttrs* a, WORD kind) {
  // Any kind other than line and shadow is treated as a fill, here and in the helpers below.
  if (kind == bxStyleKindLine) return &a->lineModeState;
  if (kind == bxStyleKindShadow) return &a->shadowModeState;
  return &a->fillDataState;
}
LONG PatternOf(const qxStyleAttrs& a, WORD kind) {
  if (kind == bxStyleKindLine) return a.lineMode;
  if (kind == bxStyleKindShadow) return a.shadowMode;
  // For a fill the number itself is kept in the pointer field fillData; it points to nothing and
  // must not be dereferenced.
  return static_cast<LONG>(reinterpret_cast<LONG_PTR>(a.fillData));
}
// Sets the state together with the value, so that the field counts as given when the change is
// applied.
void SetPattern(qxStyleAttrs* a, WORD kind, LONG pattern) {
  *PatternState(a, kind) = bxStateValue;
  if (kind == bxStyleKindLine)
    a->lineMode = pattern;
  else if (kind == bxStyleKindShadow)
    a->shadowMode = pattern;
  else
    a->fillData = reinterpret_cast<void*>(static_cast<LONG_PTR>(pattern));
}
// The second colour entry of the kind (the pattern's background).
WORD* SecondColorState(qxStyleAttrs* a, WORD kind) {
  if (kind == bxStyleKindLine) return &a->lineColor2State;
  if (kind == bxStyleKindShadow) return &a->shadowColor2State;
  return &a->fillColor2State;
}
DWORD SecondColorOf(const qxStyleAttrs& a, WORD kind) {
  if (kind == bxStyleKindLine) return a.lineColor2;
  if (kind == bxStyleKindShadow) return a.shadowColor2;
  return a.fillColor2;
}
void SetSecondColor(qxStyleAttrs* a, WORD kind, DWORD color) {
  *SecondColorState(a, kind) = bxStateValue;
  if (kind == bxStyleKindLine) a->lineColor2 = color;
  else if (kind == bxStyleKindShadow) a->shadowColor2 = color;
  else a->fillColor2 = color;
}
DWORD FirstColorOf(qxStyleAttrs* a, WORD kind) { return *ColorEntryValue(a, kind); }
void SetFirstColor(qxStyleAttrs* a, WORD kind, DWORD color) {
  *ColorEntryState(a, kind) = bxStateValue;
  *ColorEntryValue(a, kind) = color;
}

}  // namespace

bxCPatternListBox::~bxCPatternListBox() {
  // The list box owns the strip; Rebuild likewise deletes the old one before making another.
  if (m_hStrip) DeleteObject(m_hStrip);
}

void bxCPatternListBox::SetColors(COLORREF foreground, COLORREF background, BOOL force) {
  // Redrawing every pattern is skipped when the colours are the same. The strip also contains the
  // system's button face colour, so a change of that alone needs `force`.
  if (!force && m_hStrip && foreground == m_foreground && background == m_background) return;
  m_foreground = foreground;
  m_background = background;
  Rebuild();
}

void bxCPatternListBox::Rebuild() {
  if (m_hStrip) DeleteObject(m_hStrip);
  HDC screen = GetDC(0);
  // One cell for each number from 0, so pattern n starts at kCell * n without an offset. The
  // bitmap is made from the screen DC because one made from a new memory DC would be monochrome.
  m_hStrip = CreateCompatibleBitmap(screen, kCell * (kLastPattern + 1), kCell);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(0, screen);
  const HGDIOBJ previous = SelectObject(dc, m_hStrip);
  RECT all{0, 0, kCell * (kLastPattern + 1), kCell};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  for (int n = kFirstPattern; n <= kLastPattern; ++n) {
    // One pixel short on the right, which leaves a thin gap between neighbouring patterns.
    RECT cell{kCell * n, 0, kCell * n + kCell - 1, kCell};
    DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT);
    // A sunken edge is two pixels thick; the pattern is drawn inside it.
    InflateRect(&cell, -2, -2);
    qxPrinterDC target{nullptr, dc};
    const qxShapePreviewTarget where{&target, cell, nullptr};
    qxShapePreviewStyle style{};
    style.fill.kind = 2;
    style.fill.mode = static_cast<BYTE>(n);
    style.fill.colors[0] = m_foreground;
    style.fill.colors[1] = m_background;
    style.noShadow = 1;
    qxDrawShapePreview(1, &where, &style);
  }
  // The strip must be out of this DC before DrawItem can select it into another, since a bitmap
  // can be in only one DC at a time.
  SelectObject(dc, previous);
  DeleteDC(dc);
}

void bxCPatternListBox::DrawItem(const DRAWITEMSTRUCT* item, BOOL enabled) {
  // Windows sends item -1 when an empty list has the focus; there is no cell to draw then.
  if (item->itemID == static_cast<UINT>(-1) || m_hStrip == 0) return;
  const RECT& r = item->rcItem;
  HDC strip = CreateCompatibleDC(item->hDC);
  const HGDIOBJ previous = SelectObject(strip, m_hStrip);
  // The item's data is its pattern number and so gives the source position: pattern 3 is copied
  // from x = 3 * kCell.
  BitBlt(item->hDC, r.left, r.top, kCell, kCell, strip, kCell * static_cast<int>(item->itemData), 0, SRCCOPY);
  SelectObject(strip, previous);
  DeleteDC(strip);
  // Three one-pixel frames, black, white and black, one inside the other, stay visible on dark and
  // light patterns alike. A disabled list shows no selection.
  if ((item->itemState & ODS_SELECTED) && enabled) {
    RECT frame = r;
    FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&frame, -1, -1);
    FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    InflateRect(&frame, -1, -1);
    FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  if (item->itemState & ODS_FOCUS) {
    RECT focus = r;
    // Four pixels in, the focus rectangle clears the three pixels taken by the selection frames.
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item->hDC, &focus);
  }
}

bxCTunepadPatternPage::bxCTunepadPatternPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                             bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector) {
  // The kind that choosing a pattern gives the item, one for each sort of style this page can
  // serve.
  m_nFillKind = bxFillPattern;
  m_nLineKind = 2;
  m_nShadowKind = 2;
}

// Asks for the pattern and both colours on top of what the base page needs, as UpdateFromAttrs
// reads all three.
void bxCTunepadPatternPage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  *PatternState(attrs, m_nKind) = bxStateValue;
  *ColorEntryState(attrs, m_nKind) = bxStateValue;
  *SecondColorState(attrs, m_nKind) = bxStateValue;
}

// When the prepared change already sets the kind, it also gets the first pattern, so that choosing
// just a colour still writes a complete pattern. OnPatternChosen puts its own number over it.
LONG bxCTunepadPatternPage::QueryPatternAttrs(qxStyleAttrs* request, qxStyleAttrs* change) {
  const LONG status = QueryParentAttrs(request, change);
  if (status == qxOK && *KindEntryState(change, m_nKind) == bxStateValue)
    SetPattern(change, m_nKind, bxCPatternListBox::kFirstPattern);
  return status;
}

BOOL bxCTunepadPatternPage::OnInitDialog() {
  const BOOL result = bxCTunepadStylePage::OnInitDialog();
  for (bxCQndColorButton* button : {&m_foreground, &m_background}) button->SetDrawCallback(&DrawColorButtonSwatch);
  m_foreground.SubclassDlgItem(kForeground, this);
  m_background.SubclassDlgItem(kBackground, this);
  if (CWnd* list = GetDlgItem(kList)) {
    list->SendMessage(LB_SETCOLUMNWIDTH, bxCPatternListBox::kCell, 0);
    for (int n = bxCPatternListBox::kFirstPattern; n <= bxCPatternListBox::kLastPattern; ++n) {
      const auto at = list->SendMessage(LB_ADDSTRING, 0, 0);
      // The number is kept as item data, so the rest of the page never has to derive it from the
      // position in the list.
      list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), n);
    }
    // Whole cells: one row of them above the scroll bar the patterns need.
    RECT outer{}, inner{};
    list->GetWindowRect(&outer);
    list->GetClientRect(&inner);
    // The height taken by borders and scroll bar: an outer height of 50 with a client height of 29
    // gives 21, and the list becomes kCell + 21 high.
    const int chrome = (outer.bottom - outer.top) - inner.bottom;
    list->SetWindowPos(nullptr, 0, 0, outer.right - outer.left, bxCPatternListBox::kCell + chrome,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The buttons need colours before TakeButtonColors, which reads them to draw the first strip.
  m_foreground.SetColor(RGB(0, 0, 0), FALSE);
  m_background.SetColor(RGB(255, 255, 255), FALSE);
  TakeButtonColors();
  return result;
}

void bxCTunepadPatternPage::TakeButtonColors() {
  bxColor foreground = 0, background = 0;
  // The mask drops the top byte of a bxColor and leaves the plain RGB value GDI expects. If either
  // button has no single colour, the patterns are drawn white on black.
  if (m_foreground.GetColor(&foreground) && m_background.GetColor(&background))
    m_strip.SetColors(foreground & 0xFFFFFF, background & 0xFFFFFF);
  else
    m_strip.SetColors(RGB(255, 255, 255), RGB(0, 0, 0));
  // A new strip does not repaint the list by itself.
  if (CWnd* list = GetDlgItem(kList)) list->Invalidate();
}

void bxCTunepadPatternPage::UpdateFromAttrs() {
  if (m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryPatternAttrs(&request, &change) == qxOK) {
      CWnd* list = GetDlgItem(kList);
      const WORD state = *PatternState(&request, m_nKind);
      // Stays -1, which clears the selection, unless the style matches this page's kind and has
      // one pattern number found in the list.
      int selected = -1;
      if (list != nullptr && MatchesAttrs(&request) && state == bxStateValue) {
        const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
          if (static_cast<LONG>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
              PatternOf(request, m_nKind))
            selected = i;
      }
      if (list != nullptr) list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      const WORD first = *ColorEntryState(&request, m_nKind), second = *SecondColorState(&request, m_nKind);
      SetColorButtonValue(&m_foreground, first, FirstColorOf(&request, m_nKind));
      SetColorButtonValue(&m_background, second, SecondColorOf(request, m_nKind));
      // Both colours must be single ones to swap them.
      if (CWnd* invert = GetDlgItem(kInvert)) invert->EnableWindow(first == bxStateValue && second == bxStateValue);
      // Comes after both buttons are set, since the strip takes its colours from them and not from
      // the style.
      TakeButtonColors();
    }
  }
  // The base class updates even without a window or after a failed query.
  bxCTunepadStylePage::UpdateFromAttrs();
}

void bxCTunepadPatternPage::OnColorChosen(UINT id) {
  // The cells take the new colour first, even if the style cannot be queried afterwards.
  TakeButtonColors();
  bxCStyleAttrs request, change;
  if (QueryPatternAttrs(&request, &change) != qxOK) return;
  bxColor color = 0;
  if (!(id == kForeground ? m_foreground : m_background).GetColor(&color)) return;
  // The whole bxColor is written, unmasked, so its top byte reaches the style; only the strip is
  // limited to plain RGB.
  if (id == kForeground)
    SetFirstColor(&change, m_nKind, color);
  else
    SetSecondColor(&change, m_nKind, color);
  ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
}

void bxCTunepadPatternPage::OnPatternChosen() {
  CWnd* list = GetDlgItem(kList);
  const auto at = list != nullptr ? list->SendMessage(LB_GETCURSEL, 0, 0) : LB_ERR;
  // Covers both a missing list and LB_ERR, the answer when nothing is selected.
  if (at < 0) return;
  bxCStyleAttrs request, change;
  if (QueryPatternAttrs(&request, &change) != qxOK) return;
  *KindEntryState(&change, m_nKind) = bxStateValue;
  *KindEntryValue(&change, m_nKind) = IsFillKind() ? m_nFillKind : m_nKind == bxStyleKindLine ? m_nLineKind : m_nShadowKind;
  // Must follow QueryPatternAttrs, which may have put the first pattern into the change.
  SetPattern(&change, m_nKind, static_cast<LONG>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
  ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
}

void bxCTunepadPatternPage::OnInvert() {
  bxColor foreground = 0, background = 0;
  // Both colours must be single ones; a button showing mixed colours has none to hand over.
  if (!m_foreground.GetColor(&foreground) || !m_background.GetColor(&background)) return;
  bxCStyleAttrs request, change;
  if (QueryPatternAttrs(&request, &change) != qxOK) return;
  // Each button's colour goes to the other's field in one change. The buttons are not touched
  // here; UpdateFromAttrs sets them from the style.
  SetFirstColor(&change, m_nKind, background);
  SetSecondColor(&change, m_nKind, foreground);
  ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
}

LRESULT bxCTunepadPatternPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // An owner-drawn list asks for its item size while it is being created, before OnInitDialog
    // runs, so the answer may use only constants.
    case WM_MEASUREITEM:
      if (wParam == kList) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measure->itemWidth = measure->itemHeight = bxCPatternListBox::kCell;
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      if (wParam == kList) {
        CWnd* list = GetDlgItem(kList);
        m_strip.DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), list != nullptr && list->IsWindowEnabled());
        return TRUE;
      }
      break;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam), code = HIWORD(wParam);
      if ((id == kForeground || id == kBackground) && code == BX_CBN_COLORCHANGED) {
        OnColorChosen(id);
        return 0;
      }
      if (id == kList && code == LBN_SELCHANGE) {
        OnPatternChosen();
        return 0;
      }
      if (id == kInvert && code == BN_CLICKED) {
        OnInvert();
        return 0;
      }
      break;
    }
    // A parent gets WM_DESTROY before its children are destroyed, so the buttons can still be
    // released here. The handles are checked because they are set only once OnInitDialog has
    // subclassed the buttons.
    case WM_DESTROY:
      if (m_foreground.m_hWnd) m_foreground.UnsubclassWindow();
      if (m_background.m_hWnd) m_background.UnsubclassWindow();
      break;
    default:
      break;
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
