// The Image Map dialog (template 337): a picture's clickable areas drawn
// with the select, rectangle, oval and polygon tools of its tool bar over
// the picture at a zoom, each with an interaction. The slide editor adds
// the picture's hot spots before the run and reads the areas after OK.
#pragma once

#include <qnden50/objects.h>
#include <qndul50/dlgutils.h>
#include <qndul50/displayctl.h>
#include <qndul50/uidialog.h>

#include <vector>

#include "app/neighbours.h"
#include "web/image_map_areas.h"

// The area editor: the picture, the areas over it, and the tools' mouse.
class bxCImageMapWnd : public bxCDisplayCtl {
 public:
  void Attach(bxCImageMapAreaList* list) { m_pList = list; }
  // Reads the picture's size (pixels at 100 %); without one the editor
  // shows an empty 32 x 32 image.
  void SetPicture(qxObject* picture, LONG value);
  void SetTool(int tool);
  int GetTool() const { return m_nTool; }
  // A zoom in per mille (0 fits), taken over into the area list.
  void SetZoom(int scale);
  // The display control's scale and the image's offsets into the list.
  void SyncList();

  void Draw(HDC dc, BOOL enabled, const RECT* clip) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint();
  void SelectionChanged();
  // The rubber band or moving outline, drawn exclusive-or on the window.
  void DrawBand();
  std::vector<POINT> BandPoints() const;
  void FinishPolygon();

  bxCImageMapAreaList* m_pList = nullptr;
  qxObject* m_pPicture = nullptr;
  LONG m_nValue = 0;
  int m_nTool = 0;
  int m_nDrag = 0;
  WORD m_nMovingShape = kMapShapeNone;
  POINT m_ptPress{0, 0};
  POINT m_ptCurrent{0, 0};
  std::vector<POINT> m_points;
  int m_nPrevSelected = -2;
};

class bxCImageMapDlg : public bxCDialog {
 public:
  bxCImageMapDlg();

  void SetPicture(qxObject* picture, LONG value);
  void AddRectArea(LONG left, LONG top, LONG right, LONG bottom, const qxActionProps& interaction);
  void AddOvalArea(LONG left, LONG top, LONG right, LONG bottom, const qxActionProps& interaction);
  void AddPolygonArea(std::vector<POINT> points, const qxActionProps& interaction);
  int GetAreaCount() const { return m_areas.GetCount(); }
  WORD GetAreaShape(int index) const;
  std::vector<POINT> GetAreaPoints(int index) const;
  const qxActionProps* GetAreaInteraction(int index) const;
  // The slide editor's hot spots as areas, and the areas as hot spots.
  void AddHotSpots(const std::vector<qndImageMapHotSpot>& spots);
  std::vector<qndImageMapHotSpot> GetHotSpots() const;

  bxCImageMapWnd& Editor() { return m_editor; }
  bxCImageMapAreaList& Areas() { return m_areas; }
  // Enables "&Interaction..." exactly while an area is selected.
  void UpdateInteractionButton();
  afx_msg void OnInteraction();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The tool bar's tips.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The Object Interaction dialog over the record and the active view's
  // current page, through the application's object properties: IDOK with
  // the record edited.
  virtual INT_PTR EditInteraction(qxActionProps& interaction);
  afx_msg void OnTool(UINT id);
  afx_msg void OnDeleteArea();
  afx_msg void OnBringToFront();
  afx_msg void OnSendToBack();
  afx_msg void OnFit();
  afx_msg void OnActualSize();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  void AreaCommandDone();

  qxObject* m_pPicture = nullptr;
  LONG m_nValue = 0;
  bxCImageMapAreaList m_areas;
  bxCImageMapWnd m_editor;
  bxCToolBarCtrl m_toolBar;
};
