// CImageList: ownership of image list handles and the per-thread maps.
#include <platform/afx/image_list.h>
#include <platform/afx/module_state.h>
#include <platform/afx/temp_maps.h>
#include <platform/res.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

struct ImageListMaps {
  std::unordered_map<HIMAGELIST, CImageList*> permanent;
  std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
};

ImageListMaps& ThreadMaps() {
  thread_local ImageListMaps maps;
  return maps;
}

HBITMAP HandleOf(const CBitmap* bitmap) { return bitmap ? bitmap->m_hObject : 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (!list) return nullptr;
  auto& maps = ThreadMaps();
  if (auto it = maps.permanent.find(list); it != maps.permanent.end()) return it->second;
  auto& slot = maps.temporary[list];
  if (!slot) {
    AfxAddTempMapCleaner(&CImageList::DeleteTempMap);
    slot = std::make_unique<CImageList>();
    slot->m_hImageList = list;
  }
  return slot.get();
}

void CImageList::DeleteTempMap() {
  auto temporary = std::move(ThreadMaps().temporary);
  ThreadMaps().temporary.clear();
  for (auto& [list, object] : temporary) object->m_hImageList = 0;
}

BOOL CImageList::Attach(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (m_hImageList || !list || !ImageList_GetIconSize(list, &cx, &cy)) return FALSE;
  // FromHandle finds the latest object attached to a list.
  ThreadMaps().permanent[list] = this;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = std::exchange(m_hImageList, 0);
  if (list) {
    auto& permanent = ThreadMaps().permanent;
    if (auto it = permanent.find(list); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  HIMAGELIST list = m_hImageList ? 0 : ImageList_Create(cx, cy, flags, initial, grow);
  if (!list) return FALSE;
  if (Attach(list)) return TRUE;
  ImageList_Destroy(list);
  return FALSE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask) {
  if (m_hImageList) return FALSE;
  HIMAGELIST list = ImageList_LoadBitmap(AfxFindResourceHandle(bitmapName, RT_BITMAP), bitmapName, cx, grow, mask);
  if (!list) return FALSE;
  if (Attach(list)) return TRUE;
  ImageList_Destroy(list);
  return FALSE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
COLORREF CImageList::SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
  return ImageList_GetImageInfo(m_hImageList, index, info);
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, HandleOf(image), HandleOf(mask));
}
int CImageList::Add(CBitmap* image, COLORREF mask) {
  return ImageList_AddMasked(m_hImageList, HandleOf(image), mask);
}
int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
  return ImageList_Replace(m_hImageList, index, HandleOf(image), HandleOf(mask));
}
int CImageList::Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
BOOL CImageList::Copy(int destination, int source, UINT flags) {
  return ImageList_Copy(m_hImageList, destination, m_hImageList, source, flags);
}
HICON CImageList::ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style) : FALSE;
}
BOOL CImageList::DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground,
                        UINT style) {
  return dc ? ImageList_DrawEx(m_hImageList, index, dc->m_hDC, point.x, point.y, size.cx, size.cy, background,
                               foreground, style)
            : FALSE;
}
