// One cell of a gallery: an owner-drawn button showing one picture of a
// strip (laid out column by column) with an optional caption, raised or
// pressed. The cells of a dialog group act as radio buttons, and a
// double-click presses the nearest OK button.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/msg_map.h>

// Sent to every other button of the group when one is chosen.
inline constexpr UINT kReleaseCellMessage = WM_USER + 101;

class ThumbnailButton : public CButton {
 public:
  ThumbnailButton() = default;
  ~ThumbnailButton() override;

  using CButton::Create;
  BOOL Create(const RECT& rect, CWnd* parent, UINT id, bool firstOfGroup);
  void SetImage(CBitmap* strip, int stripWidth, int stripHeight, int cellIndex);
  bool SetCaption(LPCSTR caption, const COLORREF& color);
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // Where picture `index` lies in the strip.
  POINT CellOrigin(int index) const;
  // Draws the cell's look into `dc` at (0, 0).
  void DrawCell(HDC dc, bool pressed) const;

  CPalette* palette = nullptr;

 protected:
  afx_msg LRESULT OnRelease(WPARAM, LPARAM);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseGroup();
  // The off-screen cell and the memory DCs, made at the first paint and
  // kept (a gallery repaints its cells often); remade for another format.
  struct Offscreen {
    HDC cell = 0;
    HDC strip = 0;
    HBITMAP bitmap = 0;
    HPEN dark = 0;
    HGDIOBJ old = 0;
    int bits = 0;
    void Free();
  };
  HDC CellDC(HDC target);

  int cell_width_ = 0;
  int cell_height_ = 0;
  bool selected_ = false;
  CBitmap* strip_ = nullptr;
  int cells_per_column_ = 0;
  int cell_index_ = -1;
  CString caption_;
  COLORREF caption_color_ = RGB(255, 255, 255);
  mutable Offscreen offscreen_;
};
