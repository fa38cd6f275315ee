// bxCListWnd: items shown as a grid of equal cells, each a picture with an
// optional caption below, scrolled by rows, with single or multiple
// selection and the keys. Derived classes draw the pictures in DrawItem;
// drawn pictures are kept in a cache of 16 bitmaps of the cell size.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// WM_COMMAND codes to the parent.
#define BX_LWN_SELCHANGE 1
#define BX_LWN_DBLCLK 2

// bxCListWnd::SetSel modes.
#define BX_LWS_ONLY 0
#define BX_LWS_SELECT 1
#define BX_LWS_DESELECT 2
#define BX_LWS_TOGGLE 3

#define BX_LISTWND_CACHE 16

class QNDUL_API bxCListWnd : public CWnd {
  DECLARE_DYNAMIC(bxCListWnd)
 public:
  bxCListWnd();
  ~bxCListWnd() override;

  // Settings, set before the window is sized.
  int m_nColumns = 1;
  int m_nVisibleRows = 1;
  BOOL m_bCaptions = TRUE;
  int m_nCaptionLines = 1;
  BOOL m_bCachePictures = TRUE;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Index -1 appends.
  BOOL InsertItem(int index, LPCSTR text, LONG value);
  BOOL DeleteItem(int index);
  void ResetContent();
  // Either output may be null.
  BOOL GetItem(int index, CString* text, LONG* value) const;
  // Changes what is given; the cached picture stays.
  BOOL SetItem(int index, LPCSTR text, const LONG* value);
  // The first item whose text and/or value equal the given ones (null: not
  // compared); -1 for none.
  int FindItem(LPCSTR text, const LONG* value) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL SetSel(int index, int mode);
  BOOL GetSel(int index) const;
  int GetFirstSel() const;
  void EnsureVisible(int index);
  void InvalidateItem(int index, BOOL dropPicture);
  void FlushCache();

  int GetTopRow() const { return m_nTopRow; }
  int GetCellWidth() const { return m_nCellWidth; }
  int GetCellHeight() const { return m_nCellHeight; }
  // The item under a client point, -1 for none.
  int HitTest(POINT point) const;
  // How many cached pictures hold a bitmap.
  int GetCachedCount() const;

  // Draws the item's picture; TRUE when the result may be cached. The base
  // fills the cell with the window colour.
  virtual BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text);
  virtual void DrawLabel(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text);
  virtual BOOL CreateFont();
  // The previous font, null when there is no font.
  virtual CFont* SelectFont(CDC* dc);
  virtual void RestoreFont(CDC* dc, CFont* font);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CFont m_font;

 private:
  struct Item {
    LONG value;
    CString text;
    BOOL selected;
  };
  struct CacheEntry {
    HBITMAP bitmap = 0;
    const Item* item = nullptr;
    int age = 0;
  };

  bool IsVisible(int index) const;
  // The cell's rectangle and its picture and text parts, in client
  // coordinates.
  RECT CellRect(int index) const;
  void Parts(const RECT& cell, RECT* picture, RECT* text) const;
  int RowCount() const;
  int LastTopRow() const;
  void UpdateScrollBar();
  void ScrollTo(int row);
  void RepaintFrom(int index);
  void ToggleFocusRect();
  void Notify(UINT code);
  void DropPicture(const Item* item);
  void ClearCache();
  // The cached bitmap of the item, drawing it when needed; 0 when it could
  // not be cached (`transient` then holds a bitmap for this paint only).
  HBITMAP Picture(int index, HBITMAP* transient);
  void Paint();
  void OnSized(int width, int height);
  void OnScroll(UINT code, int position);
  void OnKey(UINT key);
  void OnButtonDown(POINT point, bool focus);
  void OnDoubleClick(POINT point);
  void MoveTo(int target);

  int m_nCellWidth = 0;
  int m_nCellHeight = 0;
  SIZE m_lastClient{0, 0};
  int m_nTopRow = 0;
  std::vector<std::unique_ptr<Item>> m_items;
  std::array<CacheEntry, BX_LISTWND_CACHE> m_cache{};
  int m_nAge = 0;
};
