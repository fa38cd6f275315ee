#include "web/image_map_areas.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>
#include <utility>

namespace {

// A region for a hit test, deleted with the test.
class ScopedRegion {
 public:
  explicit ScopedRegion(HRGN region) : m_hRegion(region) {}
  ~ScopedRegion() {
    if (m_hRegion) DeleteObject(m_hRegion);
  }
  ScopedRegion(const ScopedRegion&) = delete;
  ScopedRegion& operator=(const ScopedRegion&) = delete;
  BOOL Holds(POINT p) const { return m_hRegion && PtInRegion(m_hRegion, p.x, p.y); }

 private:
  HRGN m_hRegion;
};

constexpr int kZoomSteps[] = {100, 250, 333, 500, 666, 1000, 1500, 2000, 3000, 4000, 6000};
constexpr int kNearPixels = 2;

RECT Corners(const std::vector<POINT>& points) {
  return {std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y), std::max(points[0].x, points[1].x),
          std::max(points[0].y, points[1].y)};
}

}  // namespace

int bxImageMapZoomIn(int scale) {
  for (int step : kZoomSteps)
    if (step > scale) return step;
  return scale;
}

int bxImageMapZoomOut(int scale) {
  for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
    if (*step < scale) return *step;
  return scale;
}

BOOL bxImageMapMoved(POINT press, POINT point) {
  return std::abs(point.x - press.x) > kNearPixels || std::abs(point.y - press.y) > kNearPixels;
}

BOOL bxImageMapNearVertex(POINT vertex, POINT point) {
  const RECT square{vertex.x - kNearPixels, vertex.y - kNearPixels, vertex.x + kNearPixels, vertex.y + kNearPixels};
  return PtInRect(&square, point);
}

bxCImageMapArea::bxCImageMapArea(WORD shape, const std::vector<POINT>& points) {
  const bool twoCorners = (shape == kMapShapeRect || shape == kMapShapeOval) && points.size() >= 2;
  if (twoCorners) {
    m_nShape = shape;
    m_points.assign(points.begin(), points.begin() + 2);
  } else if (shape == kMapShapePolygon) {
    m_nShape = shape;
    m_points = points;
  }
}

BOOL bxCImageMapArea::Contains(POINT p) const {
  switch (m_nShape) {
    case kMapShapeRect: {
      const RECT box = Corners(m_points);
      return PtInRect(&box, p);
    }
    case kMapShapeOval: {
      const RECT box = Corners(m_points);
      return ScopedRegion(CreateEllipticRgn(box.left, box.top, box.right, box.bottom)).Holds(p);
    }
    case kMapShapePolygon:
      if (m_points.size() < 3) return FALSE;
      return ScopedRegion(CreatePolygonRgn(m_points.data(), static_cast<int>(m_points.size()), ALTERNATE)).Holds(p);
    default:
      return FALSE;
  }
}

POINT bxCImageMapAreaList::ToWindow(POINT p) const {
  return {p.x * m_nScale / 1000 - m_offset.x, p.y * m_nScale / 1000 - m_offset.y};
}

POINT bxCImageMapAreaList::ToPicture(POINT p) const {
  return {(p.x + m_offset.x) * 1000 / m_nScale, (p.y + m_offset.y) * 1000 / m_nScale};
}

std::vector<POINT> bxCImageMapAreaList::ToWindow(const std::vector<POINT>& points) const {
  std::vector<POINT> window;
  window.reserve(points.size());
  for (const POINT& p : points) window.push_back(ToWindow(p));
  return window;
}

BOOL bxCImageMapAreaList::Insert(bxCImageMapArea area, int index) {
  try {
    const int at = index < 0 || index > GetCount() ? GetCount() : index;
    m_areas.insert(m_areas.begin() + at, std::move(area));
    m_nSelected = at;
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL bxCImageMapAreaList::AddRect(POINT first, POINT second, int index) {
  return Insert(bxCImageMapArea(kMapShapeRect, {ToPicture(first), ToPicture(second)}), index);
}

BOOL bxCImageMapAreaList::AddOval(POINT first, POINT second, int index) {
  return Insert(bxCImageMapArea(kMapShapeOval, {ToPicture(first), ToPicture(second)}), index);
}

BOOL bxCImageMapAreaList::AddPolygon(std::vector<POINT>& points, int index) {
  for (POINT& p : points) p = ToPicture(p);
  return Insert(bxCImageMapArea(kMapShapePolygon, points), index);
}

void bxCImageMapAreaList::Draw(HDC dc) const {
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const int oldRop = SetROP2(dc, R2_XORPEN);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const HPEN thin = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  const HPEN thick = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  const HGDIOBJ oldPen = SelectObject(dc, thin);
  for (int i = 0; i < GetCount(); ++i) {
    const bxCImageMapArea& area = m_areas[static_cast<size_t>(i)];
    SelectObject(dc, i == m_nSelected ? thick : thin);
    const std::vector<POINT> window = ToWindow(area.m_points);
    if (area.m_nShape == kMapShapeRect) {
      Rectangle(dc, window[0].x, window[0].y, window[1].x, window[1].y);
    } else if (area.m_nShape == kMapShapeOval) {
      Ellipse(dc, window[0].x, window[0].y, window[1].x, window[1].y);
    } else if (area.m_nShape == kMapShapePolygon && !window.empty()) {
      BeginPath(dc);
      MoveToEx(dc, window[0].x, window[0].y, nullptr);
      for (size_t k = 1; k < window.size(); ++k) LineTo(dc, window[k].x, window[k].y);
      CloseFigure(dc);
      EndPath(dc);
      StrokePath(dc);
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(thin);
  DeleteObject(thick);
  SelectObject(dc, oldBrush);
  SetROP2(dc, oldRop);
  SetBkMode(dc, oldMode);
}

int bxCImageMapAreaList::HitTest(POINT windowPoint) const {
  const POINT p = ToPicture(windowPoint);
  for (int i = GetCount() - 1; i >= 0; --i)
    if (m_areas[static_cast<size_t>(i)].Contains(p)) return i;
  return -1;
}

void bxCImageMapAreaList::DeleteSelected() {
  if (m_nSelected < 0 || m_nSelected >= GetCount()) return;
  m_areas.erase(m_areas.begin() + m_nSelected);
  if (m_nSelected >= GetCount()) m_nSelected = GetCount() - 1;
}

void bxCImageMapAreaList::BringToFront() {
  if (GetCount() < 2 || m_nSelected < 0 || m_nSelected >= GetCount() - 1) return;
  std::rotate(m_areas.begin() + m_nSelected, m_areas.begin() + m_nSelected + 1, m_areas.end());
  m_nSelected = GetCount() - 1;
}

void bxCImageMapAreaList::SendToBack() {
  if (GetCount() < 2 || m_nSelected <= 0 || m_nSelected >= GetCount()) return;
  std::rotate(m_areas.begin(), m_areas.begin() + m_nSelected, m_areas.begin() + m_nSelected + 1);
  m_nSelected = 0;
}

void bxCImageMapAreaList::ReplaceSelected(WORD shape, const std::vector<POINT>& windowPoints) {
  if (m_nSelected < 0 || m_nSelected >= GetCount()) return;
  std::vector<POINT> picture;
  for (const POINT& p : windowPoints) picture.push_back(ToPicture(p));
  bxCImageMapArea& area = m_areas[static_cast<size_t>(m_nSelected)];
  bxCImageMapArea replaced(shape, picture);
  replaced.m_interaction = area.m_interaction;
  area = std::move(replaced);
}

int bxCImageMapAreaList::Select(int index) {
  const int previous = m_nSelected;
  m_nSelected = index >= 0 && index < GetCount() ? index : -1;
  return previous;
}

void bxCImageMapAreaList::SetSelectedInteraction(const qxActionProps& interaction) {
  if (m_nSelected >= 0 && m_nSelected < GetCount()) m_areas[static_cast<size_t>(m_nSelected)].m_interaction = interaction;
}

const bxCImageMapArea* bxCImageMapAreaList::GetArea(int index) const {
  return index >= 0 && index < GetCount() ? &m_areas[static_cast<size_t>(index)] : nullptr;
}
