// bxCSlideBar: the main window's "Slide" toolbar: the floating windows,
// playback, the Animation Wizard, image maps and new slides, the page list
// (1010) naming the page being edited and the magnification list (1011).
// The main window handles the lists' notifications; the bar fills them.
#pragma once

#include <platform/afx/controls.h>
#include <qnden50/objects.h>
#include <qndul50/numbercombo.h>
#include <qndul50/toolbar.h>

constexpr UINT kSlideBarId = 100;
constexpr UINT kPageListId = 1010;
constexpr UINT kZoomListId = 1011;

class bxCSlideBar : public bxCToolBar {
  DECLARE_DYNAMIC(bxCSlideBar)
 public:
  virtual BOOL Create(CWnd* frame);
  // The names of the pages of the walk (slides, masters or print masters)
  // with the page as item data; `current` chosen.
  void FillPageList(qxObject* presentation, LONG walkMode, qxObject* current);
  // "Fit" (item data 0) and 33 to 400 %, each entry's item data its zoom
  // in per mille, which the main window hands to the view.
  void FillZoomList();
  // The list's page chosen when the live list holds exactly one page;
  // none chosen for no list, no page or several pages.
  void SelectPages(qxObject* pageList);
  // One page chosen unless it is already; nothing changes when the list
  // does not hold it.
  void SelectPage(qxObject* page);
  // A zoom in per mille as "%d%%" or "%.1f%%"; 0 empties and disables.
  void ShowZoom(LONG perMille);
  bxCNumberCombo& GetSlideList() { return m_pages; }
  bxCNumberCombo& GetZoomList() { return m_zoom; }

  // The width of the page and magnification lists on a screen of that width.
  static int PageListWidth(int screenWidth) { return screenWidth <= 640 ? 90 : 110; }
  static int ZoomListWidth(int screenWidth) { return screenWidth <= 640 ? 50 : 60; }

 private:
  BOOL PlaceList(bxCNumberCombo& list, int index, int width, UINT id, DWORD style);

  bxCNumberCombo m_pages;
  bxCNumberCombo m_zoom;
};
