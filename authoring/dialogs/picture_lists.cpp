#include "dialogs/picture_lists.h"

#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>

#include "dialogs/dialog_ids.h"
#include "objects/measures.h"
#include "objects/object_creation.h"

namespace {

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The page's width and height in pixels at 100 % (numerators of base 1000);
// FALSE when the geometry cannot be read or is empty.
BOOL PageSize(qxObject* page, LONG* width, LONG* height) {
  if (page == nullptr) return FALSE;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(page, &geometry) != qxOK) return FALSE;
  // A page's size is its natural size; its frame when that is empty.
  for (const qxMeasure* size : {&geometry.natural[0], &geometry.frame[2]}) {
    const LONG w = MeasureToPixels(size[0]);
    const LONG h = MeasureToPixels(size[1]);
    if (w <= 0 || h <= 0) continue;
    *width = w;
    *height = h;
    return TRUE;
  }
  return FALSE;
}

qxObject* FirstPage(qxObject* presentation, LONG kind) {
  qxIterator walk{};
  walk.kind = kind;
  qxObject* page = nullptr;
  if (presentation == nullptr || qxGetFirst(presentation, &walk, &page) != qxOK) return nullptr;
  return page;
}

void DrawInto(qxObject* page, HDC dc, const RECT& r) {
  qxContext context{qxTypeContext, 0, dc};
  qxDrawRequest request{};
  request.context = &context;
  request.left = r.left;
  request.top = r.top;
  request.right = r.right;
  request.bottom = r.bottom;
  qxDrawObject(page, &request);
}

}  // namespace

bxCPageListWnd::bxCPageListWnd(qxObject* presentation) : m_pPresentation(presentation) {
  m_nColumns = 2;
  m_nCaptionLines = 1;
}

RECT bxCPageListWnd::FitPage(const RECT& area, LONG width, LONG height) {
  const LONG areaWidth = area.right - area.left - 4;
  const LONG areaHeight = area.bottom - area.top - 4;
  LONG w = areaWidth, h = areaHeight;
  if (width < height) {
    w = MulDiv(areaHeight, width, height);
  } else {
    h = MulDiv(areaWidth, height, width);
  }
  const LONG left = area.left + (area.right - area.left - w) / 2;
  const LONG top = area.top + (area.bottom - area.top - h) / 2;
  return RECT{left, top, left + w, top + h};
}

BOOL bxCPageListWnd::DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) {
  bxCListWnd::DrawItem(dc, index, cell, picture, text);
  LONG width = 0, height = 0;
  if (!PageProportions(&width, &height)) return TRUE;
  RECT area = picture;
  ::InflateRect(&area, -4, -4);
  const RECT page = FitPage(area, width, height);
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  RECT shadow = page;
  ::OffsetRect(&shadow, 4, 4);
  dc->FillSolidRect(&shadow, ink);
  dc->FillSolidRect(&page, RGB(255, 255, 255));
  DrawPage(dc->GetSafeHdc(), index, page);
  CBrush frame(ink);
  dc->FrameRect(&page, &frame);
  return TRUE;
}

BOOL bxCPageListWnd::CreateInPlaceOf(CWnd* dialog, UINT placeholderId) {
  CWnd* placeholder = dialog->GetDlgItem(placeholderId);
  if (placeholder == nullptr) return FALSE;
  RECT rect{};
  placeholder->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  if (!Create(WS_TABSTOP | WS_VISIBLE, rect, dialog, 0)) return FALSE;
  ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  placeholder->DestroyWindow();
  SetDlgCtrlID(static_cast<int>(placeholderId));
  return TRUE;
}

bxCMasterListWnd::bxCMasterListWnd(qxObject* presentation) : bxCPageListWnd(presentation) {
  qxIterator walk{};
  walk.kind = qxWalkMasters;
  qxObject* master = nullptr;
  for (LONG s = presentation != nullptr ? qxGetFirst(presentation, &walk, &master) : qxNotFound;
       s == qxOK && master != nullptr; s = qxGetNext(&walk, &master)) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    if (qxGetObjectName(master, &name) != qxOK) continue;
    m_masters.push_back(master);
    InsertItem(-1, name.name, static_cast<LONG>(m_masters.size()));
  }
  InsertItem(-1, Loaded(IDS_BLANK_SLIDE), 0);
  SetSel(0, BX_LWS_ONLY);
}

qxObject* bxCMasterListWnd::MasterOf(LONG data) const {
  if (data < 1 || data > static_cast<LONG>(m_masters.size())) return nullptr;
  return m_masters[static_cast<size_t>(data - 1)];
}

LONG bxCMasterListWnd::DataOf(qxObject* master) const {
  if (master == nullptr) return 0;
  for (size_t i = 0; i < m_masters.size(); ++i)
    if (m_masters[i] == master) return static_cast<LONG>(i + 1);
  return -1;
}

BOOL bxCMasterListWnd::SelectMaster(qxObject* master) {
  const LONG data = DataOf(master);
  return data >= 0 && SelectListItemData(this, data);
}

BOOL bxCMasterListWnd::GetSelectedMaster(qxObject** master) const {
  const LONG data = GetFirstSelItemData(this);
  if (data < 0) return FALSE;
  *master = MasterOf(data);
  return TRUE;
}

BOOL bxCMasterListWnd::PageProportions(LONG* width, LONG* height) {
  return PageSize(FirstPage(m_pPresentation, qxWalkSlides), width, height);
}

void bxCMasterListWnd::DrawPage(HDC dc, int index, const RECT& page) {
  LONG data = 0;
  if (!GetItem(index, nullptr, &data)) return;
  if (qxObject* master = MasterOf(data)) DrawInto(master, dc, page);
}

bxCLayoutListWnd::bxCLayoutListWnd(qxObject* presentation) : bxCPageListWnd(presentation) {
  if (!PageSize(FirstPage(presentation, qxWalkPrintMasters), &m_nWidth, &m_nHeight)) return;
  LONG data = 1;
  for (UINT format : {IDS_LAYOUT_HANDOUTS, IDS_LAYOUT_NOTES, IDS_LAYOUT_SLIDES}) {
    const CString pattern = Loaded(format);
    for (int n = 1; n <= 6; ++n, ++data) {
      CString text;
      text.Format(pattern, n);
      InsertItem(-1, text, data);
    }
  }
  InsertItem(-1, Loaded(IDS_LAYOUT_BLANK), kBlankLayout);
  SetSel(0, BX_LWS_ONLY);
}

BOOL bxCLayoutListWnd::SelectLayout(LONG layout) {
  if (layout == -1 || FindItem(nullptr, &layout) < 0) return FALSE;
  return SelectListItemData(this, layout);
}

LONG bxCLayoutListWnd::GetSelectedLayout() const {
  const LONG data = GetFirstSelItemData(this);
  return data < 0 ? kBlankLayout : data;
}

BOOL bxCLayoutListWnd::PageProportions(LONG* width, LONG* height) {
  if (m_nWidth <= 0 || m_nHeight <= 0) return FALSE;
  *width = m_nWidth;
  *height = m_nHeight;
  return TRUE;
}

void bxCLayoutListWnd::DrawPage(HDC dc, int index, const RECT& page) {
  LONG data = 0;
  if (!GetItem(index, nullptr, &data) || data == kBlankLayout) return;
  // A print master of the layout, made for the picture and removed again.
  qxObject* sample = nullptr;
  if (AddNewPage(m_pPresentation, kPageKindPrintMaster, 2, nullptr, &sample, nullptr) != qxOK || sample == nullptr)
    return;
  qxPageProps props{};
  props.printLayoutState = qxStateValid;
  props.printLayout = data;
  if (qxSetObjectProperties(sample, &props) == qxOK) DrawInto(sample, dc, page);
  qxDeleteObject(m_pPresentation, sample);
}

BOOL SelectListItemData(bxCListWnd* list, LONG value) {
  if (list == nullptr) return FALSE;
  if (value == -1) {
    for (int i = 0; i < list->GetCount(); ++i) list->SetSel(i, BX_LWS_DESELECT);
    return TRUE;
  }
  const int index = list->FindItem(nullptr, &value);
  if (index < 0) return FALSE;
  return list->SetSel(index, BX_LWS_ONLY);
}

LONG GetFirstSelItemData(const bxCListWnd* list) {
  const int index = list != nullptr ? list->GetFirstSel() : -1;
  LONG data = -1;
  if (index < 0 || !list->GetItem(index, nullptr, &data)) return -1;
  return data;
}
