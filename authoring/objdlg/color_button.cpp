#include "objdlg/color_button.h"

#include "controls/swatches.h"

#include <platform/afx/maps.h>

#include <cstdlib>
#include <new>

namespace {

constexpr int kCells = 16;

// The buttons CreateDynamic made, which own themselves.
CMapPtrToWord& dynamicButtons() {
  static CMapPtrToWord buttons(10);
  return buttons;
}

bxActivePresentationProc& activePresentationProc() {
  static bxActivePresentationProc proc = nullptr;
  return proc;
}

void CALLBACK drawWellCell(HDC dc, const RECT* rect, bxColor* color, LONG, DWORD) {
  if (color) DrawShapePreview(dc, rect, *color);
}

}  // namespace

void SetActivePresentationProc(bxActivePresentationProc proc) { activePresentationProc() = proc; }

qxObject* GetActivePresentation() { return activePresentationProc() ? activePresentationProc()() : nullptr; }

void CALLBACK DrawColorButtonSwatch(HDC dc, const RECT* rect, bxColor color) { DrawShapePreview(dc, rect, color); }

bxCQndColorFlyout::bxCQndColorFlyout(CWnd* parent, qxObject* presentation)
    : bxCColorFlyout(parent), m_pPresentation(presentation) {}

void bxCQndColorFlyout::FillColors() {
  m_well.SetDrawCallback(&drawWellCell);
  qxSchemeAttrs scheme{};
  if (m_pPresentation) {
    scheme.colorsState = qxStateValid;
    m_nSchemeStatus = qxGetColorScheme(m_pPresentation, &scheme);
  }
  const bool haveColors = m_pPresentation && m_nSchemeStatus == qxOK && scheme.colors;
  for (int i = 0; i < kCells; ++i) {
    // The top byte names the scheme entry, so the engine paints it as the scheme does.
    const bxColor color = haveColors ? (scheme.colors[i] & 0x00FFFFFFu) | (static_cast<DWORD>(i + 1) << 24)
                                     : static_cast<bxColor>(GetSysColor(COLOR_BTNFACE));
    m_well.SetCellColor(i, color);
  }
  std::free(scheme.colors);
}

bxCQndColorButton* bxCQndColorButton::CreateDynamic(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* button = new (std::nothrow) bxCQndColorButton;
  if (!button) return nullptr;
  if (!button->Create("", style, rect, parent, id)) {
    delete button;
    return nullptr;
  }
  dynamicButtons().SetAt(button, 1);
  return button;
}

BOOL bxCQndColorButton::IsDynamic() const {
  WORD mark = 0;
  return dynamicButtons().Lookup(const_cast<bxCQndColorButton*>(this), mark);
}

bxCColorFlyout* bxCQndColorButton::CreateFlyout() {
  return new (std::nothrow) bxCQndColorFlyout(GetParent(), GetActivePresentation());
}

void bxCQndColorButton::DestroyFlyout(bxCColorFlyout* flyout) { delete flyout; }

void bxCQndColorButton::PostNcDestroy() {
  bxCColorButton::PostNcDestroy();
  if (dynamicButtons().RemoveKey(this)) delete this;
}
