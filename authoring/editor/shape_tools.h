// The tools that draw new shapes on the current page: bxCShapeTool drags
// out a rectangle, ellipse, line, regular polygon, star or other drawn
// shape (digits and the keypad's plus and minus change the corner count of
// polygons and stars while dragging); bxCPlacementTool drags out the area
// of an internet component for the view; bxCPathTool collects the points of
// a polygon (one per click), a freehand line or a Bezier curve, or adds
// points to the selected item.
#pragma once

#include "editor/edit_tool.h"

// The corner counts of regular polygons and stars that the keys reach.
constexpr LONG kFewestCorners = 3;
constexpr LONG kMostCorners = 50;

class bxCShapeTool : public bxCEditTool {
 public:
  bxCShapeTool(bxCSlideEditView* view, DWORD type);

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  BOOL OnKeyDown(bxCToolHost* host, UINT key) override;
  void Cancel(bxCToolHost* host) override;
  void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) override;

  DWORD GetType() const { return m_dwType; }

 protected:
  // The tracker's rectangle of the finished drag in client pixels.
  RECT FinishedRect();

  POINT m_ptDown{kNoPoint, kNoPoint};
  POINT m_ptLast{kNoPoint, kNoPoint};
  DWORD m_dwType;
};

class bxCPlacementTool : public bxCShapeTool {
 public:
  explicit bxCPlacementTool(bxCSlideEditView* view);
  // Hands the area to the view, which inserts its component there.
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
};

class bxCPathTool : public bxCEditTool {
 public:
  // With addPoints the points go to the selected item instead of a new one.
  bxCPathTool(bxCSlideEditView* view, DWORD type, BOOL addPoints);
  ~bxCPathTool() override;

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonDblClk(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void Cancel(bxCToolHost* host) override;
  void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) override;

  DWORD GetType() const { return m_dwType; }
  BOOL IsAddingPoints() const { return m_bAddPoints; }

 private:
  BOOL Collecting(bxCToolHost* host) const;
  // The point joins the bounding box and becomes the previous vertex.
  void TakeVertex(POINT point);
  // Ends the figure: the points become the new item's or the selected item's.
  void Complete(bxCToolHost* host, BOOL closed);
  void AfterCompletion(bxCToolHost* host);

  DWORD m_dwType;
  BOOL m_bAddPoints;
  POINT m_ptFirst{kNoPoint, kNoPoint};
  POINT m_ptPrevious{kNoPoint, kNoPoint};
  RECT m_rcBounds{};
};
