// bxCDisplayCtl: one picture (a bitmap or a packed DIB) scaled in a sunken
// frame, dragged around with the right mouse button. bxCImageButton: a push
// button that toggles up and down and shows an image of an image list.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/image_list.h>
#include <qndul50/export.h>

// Image kinds.
#define BX_DISPLAY_NONE 0
#define BX_DISPLAY_BITMAP 1
#define BX_DISPLAY_DIB 2
// SetScaleMode's anchor: keep the point at the display centre.
#define BX_DISPLAY_KEEPCENTRE (reinterpret_cast<const POINT*>(1))

class QNDUL_API bxCDisplayCtl : public CWnd {
  DECLARE_DYNAMIC(bxCDisplayCtl)
 public:
  bxCDisplayCtl() = default;
  ~bxCDisplayCtl() override;

  static LPCSTR RegisterClass();
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetImage(int kind, HANDLE handle);
  int GetImage(HANDLE* handle) const;
  void SetImageSize(SIZE size);
  // Scale in thousandths, 0 to fit; the anchor is null (centre), the
  // BX_DISPLAY_KEEPCENTRE value, or a point of the image.
  void SetScaleMode(int scale, const POINT* anchor);
  int GetScale() const { return m_nScale; }
  void Relayout();
  RECT GetImageRect() const { return m_rcImage; }
  RECT GetDisplayRect() const;

  virtual void Draw(HDC dc, BOOL enabled, const RECT* clip);

 protected:
  void Layout(int scale, const POINT* anchor);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

  SIZE m_szImage{0, 0};
  RECT m_rcImage{0, 0, 0, 0};
  int m_nScale = 0;
  HANDLE m_hImage = 0;
  int m_nKind = BX_DISPLAY_NONE;
  POINT m_ptAnchor{0, 0};
  RECT m_rcAnchor{0, 0, 0, 0};
};

class QNDUL_API bxCImageButton : public CButton {
  DECLARE_DYNAMIC(bxCImageButton)
 public:
  // Loads the image list from the bitmap, images `imageWidth` wide, light
  // grey the transparent colour.
  bxCImageButton(LPCSTR bitmap, int imageWidth);
  bxCImageButton(UINT bitmap, int imageWidth);

  // Attaches the dialog's button and sizes it to the first image plus 8.
  BOOL SubclassDlgItem(UINT id, CWnd* dialog);
  void SetState(int state);
  int GetState() const { return m_nState; }
  CImageList& GetImageList() { return m_images; }

 protected:
  // The image painted: image 1 while the button has the focus (and the list
  // holds two), else image 0.
  virtual int ShownImage() const;
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnPaint();
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  DECLARE_MESSAGE_MAP()

  CImageList m_images;
  int m_nState = 0;
  int m_nSavedState = 0;
  BOOL m_bAttached = FALSE;
};
