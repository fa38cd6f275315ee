// The temporary text items the formatting dialogs draw their samples on:
// each on a page of its own that the presentation knows but does not list,
// so no slide changes; the dialog disposes of the page with its item.
#pragma once

#include <platform/afx/wnd.h>
#include <qnden50/objects.h>

class bxCSampleItem {
 public:
  explicit bxCSampleItem(qxObject* presentation);
  ~bxCSampleItem();
  bxCSampleItem(const bxCSampleItem&) = delete;
  bxCSampleItem& operator=(const bxCSampleItem&) = delete;
  // Null when none could be made.
  qxObject* Get() const { return m_pItem; }
  // The item as large as the window's client area, in inches.
  void SizeTo(CWnd* area);
  // An owner-drawn sample area: a sunken edge, the button face, and the
  // item drawn by the engine when it is ready.
  void Draw(const DRAWITEMSTRUCT& area, BOOL ready, HWND window) const;

 private:
  qxObject* m_pPage = nullptr;
  qxObject* m_pItem = nullptr;
};
