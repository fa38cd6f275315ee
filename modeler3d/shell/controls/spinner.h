// "ZTI_Spinner": two arrows with a floating-point value of their own, an
// optional edit field, keys and auto-repeat; steps go to the parent as
// WM_COMMAND codes 102 (value changed), then 100 (up) or 101 (down).
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/msg_map.h>

#include <memory>

// Style bits of a "ZTI_Spinner" window.
inline constexpr DWORD kSpinVertical = 1, kSpinFocusOnPress = 2, kSpinOwnEdit = 4, kSpinSunkenFrame = 8;
inline constexpr int kSpinSteppedUp = 100, kSpinSteppedDown = 101, kSpinChanged = 102;
inline constexpr int kSpinEditId = 1001;

class ZTSpinner : public CWnd {
  DECLARE_DYNAMIC(ZTSpinner)
 public:
  ZTSpinner();
  // The object of a window made by the class's first window procedure.
  explicit ZTSpinner(HWND window);
  ~ZTSpinner() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetValue(float value);
  float GetValue() const;
  void SetMaximum(float maximum) { maximum_ = maximum; }
  void SetMinimum(float minimum) { minimum_ = minimum; }
  void SetStep(float step) { step_ = step; }
  void SetShowDecimals(bool show) { show_decimals_ = show; }
  void SetRepeat(int interval, int delay) {
    repeat_interval_ = interval;
    repeat_delay_ = delay;
  }
  void ClearText();
  void Enable(BOOL enable);
  void Notify(int code);
  // Takes in what was typed into the own edit (run on leaving it and
  // before every step).
  void CommitText();

  // Draws both arrows into `dc` over the client rectangle.
  void DrawButtons(HDC dc);
  // The colours of the arrows: 1 light grey, 2 white, 3 dark grey, else black.
  static COLORREF ShadeColor(int kind);
  // The process-wide decimal separator, read once from "intl" "sDecimal".
  static char DecimalSeparator();
  // Forgets it, so the next spinner reads it again.
  static void ResetDecimalSeparator();

  bool has_edit() const { return has_edit_; }
  CEdit& edit() { return edit_; }
  bool owns_itself = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnNcCalcSize(BOOL validate, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnEditKillFocus();
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  DWORD Style() const;
  RECT ArrowArea() const;
  void InvalidateArrows();
  bool HitTest(POINT point);
  void Step(bool increment);
  void Send(int code);
  void Released();
  void DrawHalf(HDC dc, RECT half, bool increment);

  std::unique_ptr<CBitmap> back_buffer_;
  bool needs_redraw_ = false;
  CEdit edit_;
  float value_ = 0.0f;
  float maximum_ = -1.0f;
  float minimum_ = 0.0f;
  float step_ = 1.0f;
  bool show_decimals_ = true;
  bool has_edit_ = false;
  bool pressed_ = false;
  bool increment_pressed_ = false;
  bool decrement_pressed_ = false;
  UINT_PTR timer_id_ = 0;
  int delay_counter_ = 0;
  int repeat_delay_ = 10;
  int repeat_interval_ = 100;
};
