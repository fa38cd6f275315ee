#include "shell/controls/owner_draw_buttons.h"

#include <platform/afx/frame_wnd.h>
#include <platform/afx/module_state.h>
#include <platform/afx/document.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/user.h>

BEGIN_MESSAGE_MAP(StateBitmapButton, OwnerDrawButton)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192), kDarkGrey = RGB(128, 128, 128);

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
}

// A solid one-pixel pen selected for the lifetime of the object.
class PenScope {
 public:
  PenScope(HDC dc, COLORREF color) : dc_(dc), pen_(::CreatePen(PS_SOLID, 1, color)), old_(::SelectObject(dc, pen_)) {}
  PenScope(HDC dc, int stock) : dc_(dc), pen_(0), old_(::SelectObject(dc, ::GetStockObject(stock))) {}
  ~PenScope() {
    ::SelectObject(dc_, old_);
    if (pen_) ::DeleteObject(pen_);
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

}  // namespace

void OwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const UINT action = item->itemAction, state = item->itemState;
  const bool selection = (action & ODA_SELECT) != 0, focus = (state & ODS_FOCUS) != 0;
  if (selection && focus && (state & ODS_SELECTED)) {
    if (drawn_state_ == kPressed) return;
    drawn_state_ = kPressed;
    DrawPressed(item->hDC, item->rcItem);
  } else if (selection && focus) {
    if (drawn_state_ == kRaised) return;
    drawn_state_ = kRaised;
    DrawRaised(item->hDC, item->rcItem);
  } else if ((action & ODA_DRAWENTIRE) && (state & ODS_DISABLED)) {
    drawn_state_ = kDisabled;
    DrawRaised(item->hDC, item->rcItem);
  } else if (action & ODA_DRAWENTIRE) {
    switch (drawn_state_) {
      case kPressed: DrawPressed(item->hDC, item->rcItem); break;
      case kRaised: DrawRaised(item->hDC, item->rcItem); break;
      case kDisabled:
        drawn_state_ = kRaised;
        DrawRaised(item->hDC, item->rcItem);
        break;
      default: break;
    }
  }
}

void OwnerDrawButton::PressedEdge(HDC dc, const RECT& r) {
  {
    PenScope white(dc, WHITE_PEN);
    Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom);
  }
  PenScope dark(dc, kDarkGrey);
  Line(dc, 0, 0, r.right, r.top);
  Line(dc, 0, 0, 0, r.bottom);
  Line(dc, 0, 1, r.right, 1);
  Line(dc, 1, 0, 1, r.bottom);
}

void OwnerDrawButton::RaisedEdge(HDC dc, const RECT& r) {
  {
    PenScope white(dc, WHITE_PEN);
    Line(dc, 0, 0, r.right, r.top);
    Line(dc, 0, 0, 0, r.bottom);
  }
  {
    PenScope black(dc, BLACK_PEN);
    Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom);
  }
  PenScope dark(dc, kDarkGrey);
  Line(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2);
  Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 1);
}

void OwnerDrawButton::DrawPressed(HDC dc, const RECT& r) {
  DrawFace(dc, r);
  PressedEdge(dc, r);
}

void OwnerDrawButton::DrawRaised(HDC dc, const RECT& r) {
  DrawFace(dc, r);
  RaisedEdge(dc, r);
}

void OwnerDrawButton::InvalidateAll() {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void OwnerDrawButton::SetDown() {
  if (down_ != 0) return;
  down_ = 1;
  InvalidateAll();
}

void OwnerDrawButton::SetUp() {
  if (down_ != 1) return;
  down_ = 0;
  InvalidateAll();
}

void OwnerDrawButton::Toggle() {
  down_ = 1 - down_;
  InvalidateAll();
}

void OwnerDrawButton::ToggleIfInside(UINT, POINT point) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (::PtInRect(&client, point)) down_ = 1 - down_;
  Default();
}

HBITMAP OwnerDrawButton::LoadFace(UINT id) {
  return id ? ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)) : HBITMAP{};
}

RECT OwnerDrawButton::Inside(const RECT& r) { return RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}; }

void OwnerDrawButton::FillGrey(HDC dc, const RECT& r) {
  HBRUSH grey = ::CreateSolidBrush(kGrey);
  ::FillRect(dc, &r, grey);
  ::DeleteObject(grey);
}

void OwnerDrawButton::BlitFace(HDC dc, UINT id, int x, int y, const COLORREF* bar) {
  HBITMAP face = LoadFace(id);
  if (!face) return;
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, face);
  if (bar) {
    const RECT strip{0, 12, 16, 15};
    HBRUSH brush = ::CreateSolidBrush(*bar);
    ::FillRect(memory, &strip, brush);
    ::DeleteObject(brush);
  }
  ::BitBlt(dc, x, y, 16, 15, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(face);
}

void OwnerDrawButton::SunkenSquare(HDC dc, const RECT& r) {
  {
    PenScope dark(dc, kDarkGrey);
    Line(dc, r.left, r.top, r.right, r.top);
    Line(dc, r.left, r.top, r.left, r.bottom);
  }
  PenScope white(dc, WHITE_PEN);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom);
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
}

void OwnerDrawButton::DisabledFace(HDC dc, const RECT& inside, UINT disabledBitmap) {
  if (disabledBitmap) {
    BlitFace(dc, disabledBitmap, 3, 3, nullptr);
  } else {
    SunkenSquare(dc, inside);
  }
}

void ColorBarButton::DrawFace(HDC dc, const RECT& r) {
  const RECT inside = Inside(r);
  FillGrey(dc, inside);
  if (drawn_state_ == kDisabled) {
    DisabledFace(dc, inside, disabled_bitmap_);
    return;
  }
  const COLORREF bar = mixed_ ? kGrey : color_;
  const int at = drawn_state_ == kPressed ? 4 : 3;
  BlitFace(dc, bitmap_, at, at, &bar);
}

void BitmapToggleButton::DrawRaised(HDC dc, const RECT& r) {
  DrawFace(dc, r);
  if (!IsDown()) RaisedEdge(dc, r);
}

void BitmapToggleButton::DrawFace(HDC dc, const RECT& r) {
  if (drawn_state_ == kDisabled) return;
  FillGrey(dc, Inside(r));
  const bool sunk = drawn_state_ == kPressed || IsDown();
  BlitFace(dc, bitmap_, sunk ? 4 : 3, sunk ? 4 : 3, nullptr);
  if (drawn_state_ == kRaised && IsDown()) PressedEdge(dc, r);
}

void ToggleButton::DrawFace(HDC dc, const RECT& r) {
  const RECT inside = Inside(r);
  if (drawn_state_ == kDisabled) {
    FillGrey(dc, inside);
    if (plain_disabled_ == 0) SunkenSquare(dc, inside);
    return;
  }
  if (mixed_) {
    FillGrey(dc, inside);
    return;
  }
  HBRUSH brush = ::CreateSolidBrush(color_);
  ::FillRect(dc, &inside, brush);
  ::DeleteObject(brush);
}

void ChoiceButton::DrawFace(HDC dc, const RECT& r) {
  HBRUSH brush = ::CreateSolidBrush(color_);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void StateBitmapButton::DrawFace(HDC dc, const RECT& r) {
  const RECT inside = Inside(r);
  FillGrey(dc, inside);
  if (drawn_state_ == kDisabled) {
    DisabledFace(dc, inside, disabled_bitmap_);
    return;
  }
  const COLORREF grey = kGrey;
  const int at = drawn_state_ == kPressed ? 4 : 3;
  BlitFace(dc, IsDown() ? down_bitmap_ : up_bitmap_, at, at, mixed_ ? &grey : nullptr);
}

void StateBitmapButton::OnLButtonUp(UINT flags, POINT point) {
  ToggleIfInside(flags, point);
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!frame) return;
  if (CView* view = frame->GetActiveView()) view->SetFocus();
}
