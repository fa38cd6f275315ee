// The Image Map dialog's areas: shapes in picture coordinates (pixels at
// 100 % from the picture's top-left corner), each with its interaction, in
// a list whose later areas lie over earlier ones. The list converts to and
// from window coordinates with the editor's zoom (per mille) and scroll
// offsets.
#pragma once

#include <platform/gdi.h>
#include <qnden50/properties.h>

#include <vector>

enum bxImageMapShape : WORD { kMapShapeNone = 0, kMapShapeRect = 1, kMapShapeOval = 2, kMapShapePolygon = 3 };

// The editor's zoom steps in per mille: the first step above the scale
// and the last below it; the scale itself at either end of the table.
int bxImageMapZoomIn(int scale);
int bxImageMapZoomOut(int scale);
// A drag counts once the pointer is more than 2 pixels away from the press
// point in either direction.
BOOL bxImageMapMoved(POINT press, POINT point);
// A click lands on a vertex within 2 pixels (the square's right and bottom
// edges excluded).
BOOL bxImageMapNearVertex(POINT vertex, POINT point);

class bxCImageMapArea {
 public:
  bxCImageMapArea() = default;
  // Rectangles and ovals take the first two points (their corners),
  // polygons every point; any other shape is none, with no points.
  bxCImageMapArea(WORD shape, const std::vector<POINT>& points);

  WORD m_nShape = kMapShapeNone;
  std::vector<POINT> m_points;
  qxActionProps m_interaction{};

  // Whether the picture point lies in the shape: a rectangle without its
  // right and bottom edges, an oval's elliptic region, a polygon filled
  // alternately.
  BOOL Contains(POINT picturePoint) const;
};

class bxCImageMapAreaList {
 public:
  // Insert a shape from window points at the index (-1 the end) and select
  // it; FALSE when memory runs out, the list unchanged.
  BOOL AddRect(POINT first, POINT second, int index = -1);
  BOOL AddOval(POINT first, POINT second, int index = -1);
  // The points are converted to picture coordinates in place.
  BOOL AddPolygon(std::vector<POINT>& points, int index = -1);

  // Outlines every area, exclusive-or, the selected one 3 pixels wide.
  void Draw(HDC dc) const;
  // The top-most area holding the window point, or -1.
  int HitTest(POINT windowPoint) const;
  void DeleteSelected();
  void BringToFront();
  void SendToBack();
  // The selected area becomes the shape at the window points, keeping its
  // place and its interaction.
  void ReplaceSelected(WORD shape, const std::vector<POINT>& windowPoints);
  // The previously selected index.
  int Select(int index);
  int GetSelected() const { return m_nSelected; }
  void SetScale(int perMille) { m_nScale = perMille; }
  int GetScale() const { return m_nScale; }
  void SetOffsets(int x, int y) { m_offset = {x, y}; }
  void SetSelectedInteraction(const qxActionProps& interaction);

  int GetCount() const { return static_cast<int>(m_areas.size()); }
  const bxCImageMapArea* GetArea(int index) const;

  POINT ToWindow(POINT picturePoint) const;
  POINT ToPicture(POINT windowPoint) const;
  std::vector<POINT> ToWindow(const std::vector<POINT>& picturePoints) const;

 private:
  BOOL Insert(bxCImageMapArea area, int index);

  std::vector<bxCImageMapArea> m_areas;
  int m_nSelected = -1;
  int m_nScale = 1000;
  POINT m_offset{0, 0};
};
