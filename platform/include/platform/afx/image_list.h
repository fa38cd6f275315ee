// CImageList: the framework's object over an image list handle. It owns
// the list it holds and destroys it when destroyed, unless detached first;
// FromHandle wraps a list nobody attached in a temporary object that lives
// until the thread's loop goes idle.
#pragma once

#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/object.h>
#include <platform/user/image_list.h>

class PLATFORM_API CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = 0;

  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  static CImageList* FromHandle(HIMAGELIST list);
  static void DeleteTempMap();
  // FALSE when the object already holds a list, or list is not a live one.
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  BOOL DeleteImageList();

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // From a bitmap resource cut into cx-wide images; mask (not CLR_NONE) is
  // the transparent colour.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask);

  int GetImageCount() const;
  BOOL SetImageCount(UINT count);
  BOOL GetIconSize(int* cx, int* cy) const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  BOOL GetImageInfo(int index, IMAGEINFO* info) const;

  // The index of the first image added, -1 on failure.
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF mask);
  int Add(HICON icon);
  BOOL Replace(int index, CBitmap* image, CBitmap* mask);
  int Replace(int index, HICON icon);
  BOOL Remove(int index);
  BOOL Copy(int destination, int source, UINT flags = ILCF_MOVE);
  HICON ExtractIcon(int index);

  BOOL Draw(CDC* dc, int index, POINT point, UINT style);
  BOOL DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground, UINT style);
};
