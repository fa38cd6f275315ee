#include "frame/slide_bar.h"

#include <platform/afx/gdi_objects.h>
#include <platform/user.h>
#include <qnden50/properties.h>
#include <qndul50/libresources.h>

#include <iterator>

#include "frame/zoom_text.h"

IMPLEMENT_DYNAMIC(bxCSlideBar, bxCToolBar)

namespace {

constexpr DWORD kBarStyle = 0x5000283C;
constexpr UINT kBarBitmap = 385;
constexpr UINT kCaption = 64018;
constexpr UINT kFit = 45014;
constexpr int kPageSlot = 13;
constexpr int kZoomSlot = 15;
constexpr int kDropHeight = 150;
constexpr UINT kButtons[] = {40210,        40211, 40212,        40213, ID_SEPARATOR, 40090,
                             40091,        ID_SEPARATOR, 40707, 40425, ID_SEPARATOR, 40302,
                             ID_SEPARATOR, kPageListId,  ID_SEPARATOR, kZoomListId, ID_SEPARATOR, 57669};
// The magnifications after "Fit", in per cent.
constexpr WORD kZoomSteps[] = {33, 50, 66, 100, 200, 400, 0};

}  // namespace

BOOL bxCSlideBar::Create(CWnd* frame) {
  if (!bxCToolBar::Create(frame, kBarStyle, kSlideBarId)) return FALSE;
  {
    const bxCLibraryResources library;
    if (!LoadBitmap(kBarBitmap)) return FALSE;
  }
  if (!SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) return FALSE;
  const int screen = GetSystemMetrics(SM_CXFULLSCREEN);
  if (!PlaceList(m_pages, kPageSlot, PageListWidth(screen), kPageListId, CBS_DROPDOWNLIST)) return FALSE;
  if (!PlaceList(m_zoom, kZoomSlot, ZoomListWidth(screen), kZoomListId, CBS_DROPDOWN)) return FALSE;
  m_zoom.LimitText(7);
  FillZoomList();
  EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  CString caption;
  caption.LoadString(kCaption);
  SetWindowText(caption);
  return TRUE;
}

BOOL bxCSlideBar::PlaceList(bxCNumberCombo& list, int index, int width, UINT id, DWORD style) {
  SetButtonInfo(index, id, TBBS_SEPARATOR, width);
  CRect place;
  GetItemRect(index, &place);
  place.left += 1;
  place.bottom += kDropHeight;
  if (!list.Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL, place, this, id, 1)) return FALSE;
  list.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  return TRUE;
}

void bxCSlideBar::FillPageList(qxObject* presentation, LONG walkMode, qxObject* current) {
  if (m_pages.m_hWnd == 0) return;
  m_pages.SetRedraw(FALSE);
  m_pages.ResetContent();
  if (presentation != nullptr) {
    qxIterator walk{};
    walk.kind = walkMode;
    qxObject* page = nullptr;
    for (LONG status = qxGetFirst(presentation, &walk, &page); status == qxOK && page != nullptr;
         status = qxGetNext(&walk, &page)) {
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      qxGetObjectName(page, &name);
      const int entry = m_pages.AddString(name.name);
      m_pages.SetItemData(entry, reinterpret_cast<DWORD_PTR>(page));
      if (page == current) m_pages.SetCurSel(entry);
    }
  }
  m_pages.SetRedraw(TRUE);
  m_pages.Invalidate();
}

void bxCSlideBar::FillZoomList() {
  if (m_zoom.m_hWnd == 0) return;
  m_zoom.ResetContent();
  CString fit;
  fit.LoadString(kFit);
  m_zoom.SetItemData(m_zoom.AddString(fit.IsEmpty() ? CString("Fit") : fit), 0);
  for (const WORD* step = kZoomSteps; *step != 0; ++step) {
    CString text;
    text.Format("%d%%", *step);
    m_zoom.SetItemData(m_zoom.AddString(text), static_cast<DWORD_PTR>(*step) * 10);
  }
}

void bxCSlideBar::SelectPages(qxObject* pageList) {
  if (m_pages.m_hWnd == 0) return;
  qxObject* page = nullptr;
  LONG count = 0;
  if (pageList != nullptr) {
    qxIterator walk{};
    walk.kind = qxWalkList;
    qxCountObjects(pageList, &walk, &count);
    qxGetFirst(pageList, &walk, &page);
  }
  if (count != 1 || page == nullptr) {
    m_pages.SetCurSel(-1);
    return;
  }
  SelectPage(page);
}

void bxCSlideBar::SelectPage(qxObject* page) {
  if (m_pages.m_hWnd == 0) return;
  if (page == nullptr) {
    m_pages.SetCurSel(-1);
    return;
  }
  const int current = m_pages.GetCurSel();
  if (current >= 0 && reinterpret_cast<qxObject*>(m_pages.GetItemData(current)) == page) return;
  for (int i = 0; i < m_pages.GetCount(); ++i) {
    if (reinterpret_cast<qxObject*>(m_pages.GetItemData(i)) == page) {
      m_pages.SetCurSel(i);
      return;
    }
  }
}

void bxCSlideBar::ShowZoom(LONG perMille) {
  if (m_zoom.m_hWnd == 0) return;
  if (perMille == 0) {
    m_zoom.SetCurSel(-1);
    m_zoom.SetWindowText("");
    m_zoom.EnableWindow(FALSE);
    return;
  }
  m_zoom.EnableWindow(TRUE);
  m_zoom.SetCurSel(-1);
  m_zoom.SetWindowText(FormatZoomText(perMille).c_str());
}
