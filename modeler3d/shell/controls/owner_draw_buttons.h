// Owner-drawn push buttons in the flat grey look of the program's toolbars:
// the base turns owner-draw notifications into three drawn looks (pressed,
// raised, disabled) with their 3D edges and keeps a latching "down" flag;
// the derived buttons draw the face inside.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>

class OwnerDrawButton : public CButton {
 public:
  enum DrawnState { kPressed = 0, kRaised = 1, kDisabled = 2 };

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  virtual void DrawPressed(HDC dc, const RECT& r);
  virtual void DrawRaised(HDC dc, const RECT& r);
  virtual void DrawFace(HDC dc, const RECT& r) = 0;

  BOOL IsUp() const { return down_ == 0; }
  BOOL IsDown() const { return down_ == 1; }
  void SetDown();
  void SetUp();
  void Toggle();
  void Flip() { down_ = 1 - down_; }
  void ToggleIfInside(UINT flags, POINT point);

  int drawn_state() const { return drawn_state_; }

  // The edges alone, for faces that draw them over themselves.
  static void PressedEdge(HDC dc, const RECT& r);
  static void RaisedEdge(HDC dc, const RECT& r);

 protected:
  // A 16 x 15 face bitmap by resource id, or 0; the caller frees it.
  virtual HBITMAP LoadFace(UINT id);
  void InvalidateAll();
  // Grey inside the edge (the item rectangle less 3 pixels each side).
  static RECT Inside(const RECT& r);
  static void FillGrey(HDC dc, const RECT& r);
  // The face bitmap copied to (x, y), its bottom bar (rows 12-14) first
  // filled with `bar` when one is given.
  void BlitFace(HDC dc, UINT id, int x, int y, const COLORREF* bar);
  // Dark grey top and left, white right and bottom along `r`.
  static void SunkenSquare(HDC dc, const RECT& r);
  // The disabled look of the bitmap faces: their disabled bitmap, or
  // without one the sunken square.
  void DisabledFace(HDC dc, const RECT& inside, UINT disabledBitmap);
  // Stores a new value and repaints only when it differs from the old one.
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    InvalidateAll();
  }

  int drawn_state_ = kRaised;
  int down_ = 0;
};

class ColorBarButton : public OwnerDrawButton {
 public:
  ColorBarButton() = default;
  ColorBarButton(UINT bitmap, UINT disabledBitmap) : bitmap_(bitmap), disabled_bitmap_(disabledBitmap) {}
  void SetColor(COLORREF color) { Change(color_, color); }
  void SetMixed(bool mixed) { Change(mixed_, mixed); }
  COLORREF GetColor() const { return color_; }
  void DrawFace(HDC dc, const RECT& r) override;

 private:
  COLORREF color_ = 0;
  bool mixed_ = false;
  UINT bitmap_ = 0;
  UINT disabled_bitmap_ = 0;
};

class BitmapToggleButton : public OwnerDrawButton {
 public:
  BitmapToggleButton() = default;
  BitmapToggleButton(UINT bitmap, int number) : bitmap_(bitmap), number_(number) {}
  int number() const { return number_; }
  void DrawRaised(HDC dc, const RECT& r) override;
  void DrawFace(HDC dc, const RECT& r) override;

 private:
  UINT bitmap_ = 0;
  int number_ = 0;
};

class ToggleButton : public OwnerDrawButton {
 public:
  ToggleButton() = default;
  ToggleButton(int first, int plainDisabled) : first_(first), plain_disabled_(plainDisabled) {}
  void SetColor(COLORREF color) { Change(color_, color); }
  void SetMixed(bool mixed) { Change(mixed_, mixed); }
  COLORREF GetColor() const { return color_; }
  void DrawFace(HDC dc, const RECT& r) override;

 protected:
  COLORREF color_ = 0;
  bool mixed_ = false;
  int first_ = 0;
  int plain_disabled_ = 0;
};

// A fill colour and nothing else: no edge in any state.
class ChoiceButton : public ToggleButton {
 public:
  void DrawPressed(HDC dc, const RECT& r) override { DrawFace(dc, r); }
  void DrawRaised(HDC dc, const RECT& r) override { DrawFace(dc, r); }
  void DrawFace(HDC dc, const RECT& r) override;
};

class StateBitmapButton : public OwnerDrawButton {
 public:
  StateBitmapButton() = default;
  StateBitmapButton(UINT up, UINT down, UINT disabled = 0) : up_bitmap_(up), down_bitmap_(down), disabled_bitmap_(disabled) {}
  void SetMixed(bool mixed) { Change(mixed_, mixed); }
  void DrawFace(HDC dc, const RECT& r) override;

 protected:
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  bool mixed_ = false;
  UINT up_bitmap_ = 0;
  UINT down_bitmap_ = 0;
  UINT disabled_bitmap_ = 0;
};
