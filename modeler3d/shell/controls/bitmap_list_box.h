// An owner-drawn list box of pictures with labels; every item takes the
// size of the first one's picture (plus a label line).
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/msg_map.h>

#include <memory>

class BitmapListBox : public CListBox {
 public:
  BitmapListBox() = default;
  ~BitmapListBox() override;

  using CListBox::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The list box owns `bitmap` from here on.
  virtual int AddItem(LPCSTR label, std::unique_ptr<CBitmap> bitmap);
  virtual void RemoveAll();
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

  int item_width() const { return item_width_; }
  int item_height() const { return item_height_; }
  bool show_labels = true;

 protected:
  virtual void DrawItemLabel(HDC dc, const RECT& r, int index);
  virtual void DrawSelectionFrame(HDC dc, const RECT& r);

 private:
  void DeleteBitmaps();

  int item_width_ = 0;
  int item_height_ = 0;
  int bitmap_width_ = 0;
  int bitmap_height_ = 0;
};
