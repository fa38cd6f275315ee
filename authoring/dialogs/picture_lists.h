// Picture lists of pages to choose from: the master list (the
// presentation's master slides, then a blank choice) and the layout list
// (the print-master layouts of handouts, speaker notes and slides). Each
// item shows a small white page with a shadow and the page's picture.
#pragma once

#include <qndul50/gridlist.h>
#include <qnden50/objects.h>

#include <vector>

// The item data of the layout list's blank entry (no layout).
constexpr LONG kBlankLayout = 100;

class bxCPageListWnd : public bxCListWnd {
 public:
  explicit bxCPageListWnd(qxObject* presentation);

  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override;
  // Creates the list where the dialog's placeholder control stands, with a
  // client edge, its id and its place in the tab order, and destroys the
  // placeholder; FALSE when there is none or the list cannot be made.
  BOOL CreateInPlaceOf(CWnd* dialog, UINT placeholderId);
  // The page rectangle of the proportions fitted into the picture area
  // (4 pixels less each way) and centred.
  static RECT FitPage(const RECT& area, LONG width, LONG height);

 protected:
  // The proportions the pictures take (numerators of base 1000); FALSE when
  // there are none.
  virtual BOOL PageProportions(LONG* width, LONG* height) = 0;
  // Draws the item's page into the rectangle.
  virtual void DrawPage(HDC dc, int index, const RECT& page) = 0;

  qxObject* m_pPresentation;
};

// Item data cannot hold an engine object: each master item holds its
// number in the list's table of masters (from 1), the blank item 0.
class bxCMasterListWnd : public bxCPageListWnd {
 public:
  explicit bxCMasterListWnd(qxObject* presentation);

  // The item data's master; null for the blank item or an unknown value.
  qxObject* MasterOf(LONG data) const;
  // The item data of a master: 0 for none, -1 when it is not listed.
  LONG DataOf(qxObject* master) const;
  // Selects the master's item (the blank one for none); FALSE when the
  // master is not listed.
  BOOL SelectMaster(qxObject* master);
  // The first selected item's master (null for the blank item); FALSE with
  // nothing selected.
  BOOL GetSelectedMaster(qxObject** master) const;

 protected:
  BOOL PageProportions(LONG* width, LONG* height) override;
  void DrawPage(HDC dc, int index, const RECT& page) override;

 private:
  std::vector<qxObject*> m_masters;
};

class bxCLayoutListWnd : public bxCPageListWnd {
 public:
  explicit bxCLayoutListWnd(qxObject* presentation);

  // Selects the item of the layout; FALSE when there is none.
  BOOL SelectLayout(LONG layout);
  // The first selected item's layout, kBlankLayout with nothing selected.
  LONG GetSelectedLayout() const;

 protected:
  BOOL PageProportions(LONG* width, LONG* height) override;
  void DrawPage(HDC dc, int index, const RECT& page) override;

 private:
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
};

// Selects the item whose data is the value; a null or -1 value clears the
// selection. FALSE when the value is not in the list.
BOOL SelectListItemData(bxCListWnd* list, LONG value);
// The item data of the first selected item, -1 when none.
LONG GetFirstSelItemData(const bxCListWnd* list);
