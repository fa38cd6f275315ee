// The thumbnail renderer and the tooltips of the cells.
#include <platform/afx/dc.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <string>

#include "controls/transitions.h"
#include "sorter/sorter_view.h"

namespace {

// Status of a page whose media data cannot be had yet.
constexpr LONG kMediaNotReady = 23;

}  // namespace

// Renders at most one thumbnail a call, for the first cell marked stale, so that each timer tick
// stays short. The thumbnail size is -1 until OnDraw has measured it, and nothing is rendered
// before that.
void bxCSorterView::RenderNextThumbnail() {
  if (m_hWnd == 0 || !IsWindowVisible() || m_nThumbWidth <= 0 || m_nThumbHeight <= 0) return;
  m_lock.Lock();
  int index = 0;
  while (index < GetCellCount() && (GetCell(index)->m_dwStale & qndStaleThumbnail) == 0) ++index;
  // When no cell is stale the index equals the cell count, for which GetCell gives null.
  bxCSorterCell* cell = GetCell(index);
  if (cell == nullptr) {
    m_lock.Unlock();
    return;
  }
  const uint64_t start = bxSorterTrace::Now();
  const uint64_t processor = bxSorterTrace::ProcessorTime();
  // A page whose media is not there yet holds back the cells after it.
  qxDrawRequest probe{};
  probe.viewPort = m_pViewPort;
  probe.flags = 3;
  // The cell keeps its stale mark, so the next tick tries the same page again.
  if (m_pPageEngine->DrawObject(cell->m_pPage, &probe) == kMediaNotReady) {
    m_lock.Unlock();
    return;
  }
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  geometry.announce = m_pViewPort;
  double w = 0;
  double h = 0;
  if (m_pPageEngine->GetObjectGeometry(cell->m_pPage, &geometry) == qxOK) {
    w = geometry.frame[2].value;
    h = geometry.frame[3].value;
  }
  bxPackedDib dib = nullptr;
  if (w > 0 && h > 0) {
    // The smaller ratio keeps the page's proportions inside the box: a page of 640 by 480 in a box
    // of 80 by 70 has the ratios 0.125 and 0.146, and becomes 80 by 60.
    const double scale = std::min(m_nThumbWidth / w, m_nThumbHeight / h);
    const int width = static_cast<int>(w * scale);
    const int height = static_cast<int>(h * scale);
    CClientDC windowDC(this);
    CBitmap bitmap;
    CDC memory;
    if (width > 0 && height > 0 && bitmap.CreateCompatibleBitmap(&windowDC, width, height) &&
        memory.CreateCompatibleDC(&windowDC)) {
      CBitmap* old = memory.SelectObject(&bitmap);
      const RECT all{0, 0, width, height};
      memory.FillSolidRect(&all, RGB(255, 255, 255));
      qxContext context{qxTypeContext, m_hWnd, memory.GetSafeHdc()};
      // The drawing may fill in a palette through the request; it is needed for the conversion
      // below and deleted here afterwards.
      HPALETTE palette = 0;
      qxDrawRequest request{};
      request.viewPort = m_pViewPort;
      request.context = &context;
      request.right = width;
      request.bottom = height;
      request.palette = &palette;
      const LONG status = m_pPageEngine->DrawObject(cell->m_pPage, &request);
      // GDI wants a bitmap out of its device context before its bits are read, so it is deselected
      // ahead of the conversion.
      memory.SelectObject(old);
      if (status == qxOK) dib = bxDibFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, 0, palette, 2);
      if (palette != 0) DeleteObject(palette);
    }
  }
  if (dib != nullptr) {
    cell->SetThumbnail(dib);
    // This function frees the block itself; GlobalHandle gets the handle back from the pointer.
    GlobalFree(GlobalHandle(dib));
    // A cell without rectangles is not on screen and shows the new thumbnail when it is next
    // painted.
    if (IsKnownRect(cell->m_rects.cell)) InvalidateRect(&cell->m_rects.cell, FALSE);
  }
  m_trace.Render(index, start, bxSorterTrace::Now(), bxSorterTrace::ProcessorTime() - processor);
  m_lock.Unlock();
}

// An empty answer means that the area has no tip, and RebuildTips then adds none when the
// information rows are shown.
CString bxCSorterView::TipText(int index, int area) const {
  const bxCSorterCell* cell = GetCell(index);
  CString text;
  if (cell == nullptr) return text;
  switch (area) {
    case 0: text = "Name : " + cell->m_name; break;
    case 1: text = "Duration : " + cell->FormatDuration(); break;
    case 2:
      if (cell->m_nTransition != 0) {
        CString name;
        LoadTransitionName(cell->m_nTransition, name);
        text = "Transition : " + name;
      }
      break;
    case 3:
      if (cell->m_pSound != nullptr) {
        qxNameAttrs name{};
        name.nameState = qxStateValid;
        if (qxGetObjectName(cell->m_pSound, &name) == qxOK && !name.name.IsEmpty())
          text = "Background Sound : " + name.name;
      }
      break;
    case 4:
      // m_nNextSlide has several meanings: 0 leaves the choice to a marker if there is one, -1
      // stops, and any other value is the address of the next page.
      if (cell->m_nNextSlide == 0 && cell->m_pMarker != nullptr) {
        qxNameAttrs name{};
        name.nameState = qxStateValid;
        if (qxGetObjectName(cell->m_pMarker, &name) == qxOK) text = "Goto Marker : " + name.name;
      } else if (cell->m_nNextSlide == -1) {
        text = "Stop Current Slide";
      } else if (cell->m_nNextSlide != 0) {
        // If that page has no cell, the search gives a negative index, GetCell gives null and the
        // text stays empty.
        const int next = FindObArrayItemByObject(m_cells, reinterpret_cast<qxObject*>(cell->m_nNextSlide));
        if (const bxCSorterCell* target = GetCell(next)) text = "Next Slide : " + target->m_name;
      }
      break;
    case 5:
      if (cell->m_bHidden != 0) text = "Hidden During Playback";
      break;
    default: break;
  }
  // The label counts towards the limit: "Name : " takes 7 characters and leaves 72 for the name.
  return text.Left(79);
}

void bxCSorterView::RebuildTips() {
  if (m_tips.m_hWnd == 0 || !IsActiveTab()) return;
  // Old tools are removed by their recorded ids, since the cells may have moved or changed in
  // number since they were added.
  for (const UINT_PTR id : m_tipIds) m_tips.DelTool(this, id);
  m_tipIds.clear();
  const auto add = [this](const CString& text, const RECT* rect, UINT_PTR id) {
    if (m_tips.AddTool(this, text, rect, id)) m_tipIds.push_back(id);
  };
  for (int i = m_grid.firstVisible; i < GetCellCount(); ++i) {
    const bxCSorterCell* cell = GetCell(i);
    // Cells get their rectangles when painted, from the first visible one on, so the first cell
    // without one ends the walk.
    if (!IsKnownRect(cell->m_rects.cell)) break;
    if (!m_bShowInfo) {
      // Each cell owns six ids: cell 2 has 18 to 23 and cell 3 starts at 24, so no two areas share
      // one and 0 is not used.
      add(TipText(i, 0), &cell->m_rects.cell, static_cast<UINT_PTR>(6 * i + 6));
      continue;
    }
    const RECT* areas[] = {&cell->m_rects.name,       &cell->m_rects.duration, &cell->m_rcTransitionIcon,
                           &cell->m_rcSoundIcon,      &cell->m_rcNextIcon,     &cell->m_rcHiddenIcon};
    for (int area = 0; area < 6; ++area) {
      if (!IsKnownRect(*areas[area])) continue;
      const CString text = TipText(i, area);
      if (!text.IsEmpty()) add(text, areas[area], static_cast<UINT_PTR>(6 * i + 6 + area));
    }
  }
}
