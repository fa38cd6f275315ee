/*
 * Keeps one page's cached details and paints them as a cell. ReadInfo refreshes the fields from
 * the page, Place turns a cell rectangle into the part rectangles, and Draw runs Place before
 * painting the parts its mask asks for. Painting takes the page's details from the cached fields,
 * so a changed page shows after ReadInfo and a new Draw. The picture is owned here: SetThumbnail
 * stores a copy, and DrawThumbnail drops it once the stale bit is set.
 */
#include "sorter/sorter_cell.h"

#include <platform/afx/gdi_objects.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include "controls/transitions.h"
#include "sorter/duration_text.h"

#include <algorithm>
#include <cstdlib>

int bxCSorterCell::s_nTextHeight = 14;

namespace {

RECT Shrunk(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

// An unknown rectangle stays untouched, since shifting its marker value could make it pass for a
// real one.
void Offset(RECT& r, int dx, int dy) {
  if (!IsKnownRect(r)) return;
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

void Sunken(CDC* dc, RECT r) { dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT); }

// One text line in a box, the box filled with the face colour first.
void BoxText(CDC* dc, const RECT& box, const CString& text, UINT align) {
  RECT inner = Shrunk(box, 2, 2);
  dc->FillSolidRect(&inner, GetSysColor(COLOR_BTNFACE));
  inner = Shrunk(box, 3, 2);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  dc->DrawText(text, &inner, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

bxCSorterCell::bxCSorterCell(qxObject* page) : bxCSorterThumbnail(page) {}

bxCSorterCell::~bxCSorterCell() { FreeThumbnail(); }

// GlobalFree needs the memory handle, so GlobalHandle finds it from the data pointer. Clearing the
// member lets the destructor, SetThumbnail and a stale redraw each call this without freeing
// twice.
void bxCSorterCell::FreeThumbnail() {
  if (m_hThumbnail != nullptr) GlobalFree(GlobalHandle(m_hThumbnail));
  m_hThumbnail = nullptr;
}

void bxCSorterCell::ForgetRects() {
  m_rects = qndCellRects{};
  m_rcTransitionIcon = m_rcSoundIcon = m_rcNextIcon = m_rcHiddenIcon = kUnknownRect;
}

// The four icon rectangles are not laid out here; DrawInformation sets them as it paints the
// icons.
void bxCSorterCell::Place(const RECT& cell, bool information) {
  m_rects = PlaceSorterCell(cell, information, s_nTextHeight);
}

void bxCSorterCell::MoveRects(int dx, int dy) {
  for (RECT* r : {&m_rects.cell, &m_rects.name, &m_rects.duration, &m_rects.icons, &m_rects.thumbnail,
                  &m_rcTransitionIcon, &m_rcSoundIcon, &m_rcNextIcon, &m_rcHiddenIcon})
    Offset(*r, dx, dy);
}

void bxCSorterCell::DrawTemplate(CDC* dc, const RECT& cell, bool information) {
  RECT face = cell;
  dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
  dc->DrawEdge(&face, EDGE_RAISED, BF_RECT);
  Place(cell, information);
  if (information) {
    Sunken(dc, m_rects.duration);
    Sunken(dc, m_rects.name);
  }
  // The thumbnail's bevel: corners cut by 4, light above and left, shadow below and right.
  const RECT& t = m_rects.thumbnail;
  CPen light(PS_SOLID, 2, GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen shadow(PS_SOLID, 2, GetSysColor(COLOR_BTNSHADOW));
  CPen* old = dc->SelectObject(&light);
  dc->MoveTo(t.left + 2, t.bottom - 2);
  for (const POINT p : {POINT{t.left, t.bottom - 4}, POINT{t.left, t.top + 4}, POINT{t.left + 4, t.top},
                        POINT{t.right - 4, t.top}, POINT{t.right - 2, t.top + 2}})
    dc->LineTo(p.x, p.y);
  dc->SelectObject(&shadow);
  for (const POINT p : {POINT{t.right, t.top + 4}, POINT{t.right, t.bottom - 4}, POINT{t.right - 4, t.bottom},
                        POINT{t.left + 4, t.bottom}, POINT{t.left + 2, t.bottom - 2}})
    dc->LineTo(p.x, p.y);
  // The old pen goes back before light and shadow are destroyed, since GDI does not delete a pen
  // still selected in a device context.
  dc->SelectObject(old);
}

void bxCSorterCell::Draw(CDC* dc, const RECT& cell, CImageList* icons, UINT mask, bool focused, bool information) {
  Place(cell, information);
  if ((mask & qndCellInformation) != 0 && information) DrawInformation(dc, icons);
  if ((mask & qndCellThumbnail) != 0) DrawThumbnail(dc);
  if ((mask & qndCellFocus) != 0) {
    // Without the focus the same frame is drawn in the face colour, which wipes out an earlier
    // dotted one.
    CPen pen(focused ? PS_DOT : PS_SOLID, 1, focused ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNFACE));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    // Transparent mode leaves the gaps between the dots unpainted, and the hollow brush keeps what
    // lies inside the frame.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const RECT r = Shrunk(m_rects.cell, 6, 6);
    dc->Rectangle(&r);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  if ((mask & qndCellSelection) != 0) {
    // Two one-pixel frames at insets 3 and 4 make a two-pixel border, clear of the focus frame at
    // 6; deselecting repaints them in the face colour.
    CBrush brush(GetSysColor(m_bSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    RECT r = Shrunk(m_rects.cell, 3, 3);
    dc->FrameRect(&r, &brush);
    r = Shrunk(r, 1, 1);
    dc->FrameRect(&r, &brush);
  }
}

void bxCSorterCell::DrawInformation(CDC* dc, CImageList* icons) {
  // An icon not drawn this time must not keep its old place, because SorterHitArea would still
  // find it there.
  m_rcTransitionIcon = m_rcSoundIcon = m_rcNextIcon = m_rcHiddenIcon = kUnknownRect;
  const bool anyIcon = m_nTransition != 0 || m_pSound != nullptr || m_nNextSlide != 0 || m_pMarker != nullptr ||
                       m_bHidden != 0;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (icons != nullptr && IsKnownRect(m_rects.icons) && anyIcon) {
    const RECT& box = m_rects.icons;
    dc->FillSolidRect(&box, face);
    int x = box.left;
    const int y = box.top + (box.bottom - box.top - 16) / 2;
    const struct {
      bool shown;
      int image;
      RECT* stored;
    } row[] = {{m_nTransition != 0, 1, &m_rcTransitionIcon},
               {m_pSound != nullptr, 0, &m_rcSoundIcon},
               {m_nNextSlide != 0 || m_pMarker != nullptr, 2, &m_rcNextIcon},
               {m_bHidden != 0, 3, &m_rcHiddenIcon}};
    // Shown icons close up to the left: with only a transition and the hidden flag, the hidden
    // icon starts at box.left + 16.
    for (const auto& icon : row) {
      if (!icon.shown) continue;
      icons->Draw(dc, icon.image, POINT{x, y}, ILD_TRANSPARENT);
      *icon.stored = RECT{x, y, x + 16, y + 16};
      x += 16;
    }
  } else {
    // Clears icons left from an earlier paint. With no icon box laid out, the duration starts at
    // the thumbnail's left edge, so the strip has no width.
    const RECT strip{m_rects.thumbnail.left, m_rects.duration.top, m_rects.duration.left, m_rects.duration.bottom};
    dc->FillSolidRect(&strip, face);
  }
  BoxText(dc, m_rects.duration, FormatDuration(), DT_RIGHT);
  if (!m_name.IsEmpty()) BoxText(dc, m_rects.name, m_name, DT_LEFT);
}

void bxCSorterCell::DrawThumbnail(CDC* dc) {
  RECT r = Shrunk(m_rects.thumbnail, 4, 4);
  // A stale picture is freed rather than shown, so the name or placeholder text stands in until
  // SetThumbnail brings a new one.
  if ((m_dwStale & qndStaleThumbnail) != 0) FreeThumbnail();
  r = Shrunk(r, 2, 2);
  BITMAPINFOHEADER info{};
  if (m_hThumbnail != nullptr && bxDibInfo(m_hThumbnail, &info)) {
    // The picture was rendered at the size it shows: centred in its place.
    const int width = std::min<int>(info.biWidth, r.right - r.left);
    // A top-down bitmap has a negative biHeight, hence the absolute value.
    const int height = std::min<int>(std::abs(info.biHeight), r.bottom - r.top);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    bxBltParams blt{};
    blt.flags = BXBLT_NATURAL | BXBLT_FIT;
    blt.dc = dc->GetSafeHdc();
    blt.x = r.left + (r.right - r.left - width) / 2;
    blt.y = r.top + (r.bottom - r.top - height) / 2;
    blt.width = width;
    blt.height = height;
    blt.dib = m_hThumbnail;
    bxBltDIB(&blt);
  } else {
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc->SetBkColor(RGB(255, 255, 255));
    const CString text = m_name.IsEmpty() ? CString("Slide Preview") : m_name;
    RECT inner = r;
    dc->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  Sunken(dc, Shrunk(r, -2, -2));
}

CString bxCSorterCell::FormatDuration() const { return CString(FormatSorterDuration(m_dwDuration).c_str()); }

void bxCSorterCell::SetSelected(qxObject* viewPort, qxObject* presentation, bool selected) {
  m_bSelected = selected ? 1 : 0;
  if (presentation == nullptr) return;
  const bool inPort = qxIsSelected(viewPort, presentation, m_pPage) == qxOK;
  if (inPort != selected) qxSelect(viewPort, presentation, m_pPage, 4);
}

// Reads name, timing, transition and page properties in that order. A failed read ends the method
// with the result so far, and the fields of the later groups keep their old values.
BOOL bxCSorterCell::ReadInfo() {
  BOOL changed = FALSE;
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  if (qxGetObjectName(m_pPage, &name) != qxOK) return changed;
  if (!name.name.IsEmpty() && name.name != m_name) {
    m_name = name.name;
    changed = TRUE;
  }
  qxTimingAttrs timing{};
  timing.durationState = qxStateValid;
  if (qxGetObjectTiming(m_pPage, &timing) != qxOK) return changed;
  if (static_cast<DWORD>(timing.duration) != m_dwDuration) {
    m_dwDuration = static_cast<DWORD>(timing.duration);
    changed = TRUE;
  }
  qxTransitionAttrs transition{};
  transition.all = 1;
  if (qxGetTransition(m_pPage, &transition) != qxOK) return changed;
  if (const LONG index = GetTransitionIndex(&transition); index != m_nTransition) {
    m_nTransition = index;
    changed = TRUE;
  }
  qxPageProps props{};
  props.soundState = props.nextSlideState = props.nextMarkerState = props.hiddenState = qxStateValid;
  if (qxGetObjectProperties(m_pPage, &props) != qxOK) return changed;
  // Compared before the assignments below, which would otherwise hide every difference.
  const bool differs = props.sound != m_pSound || props.nextSlide != m_nNextSlide ||
                       reinterpret_cast<qxObject*>(props.nextMarker) != m_pMarker || props.hidden != m_bHidden;
  m_pSound = props.sound;
  m_nNextSlide = props.nextSlide;
  m_pMarker = reinterpret_cast<qxObject*>(props.nextMarker);
  m_bHidden = props.hidden;
  return changed || differs;
}

void bxCSorterCell::SetThumbnail(bxPackedDib dib) {
  // The old picture goes before the copy is made, so dib must not be the pointer that GetThumbnail
  // returned.
  FreeThumbnail();
  m_hThumbnail = bxCopyDib(dib);
  m_dwStale &= ~static_cast<DWORD>(qndStaleThumbnail);
}
