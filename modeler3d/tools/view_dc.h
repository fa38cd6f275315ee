// A device context of a window for the length of a block: the tools draw
// their inverting feedback straight onto the model view's window.
#pragma once

#include <platform/afx.h>

class ViewDc {
 public:
  explicit ViewDc(CWnd* window) : window_(window) {
    if (window_ && window_->m_hWnd) {
      hdc_ = window_->GetDCHandle();
      if (hdc_) dc_.Attach(hdc_);
    }
  }
  ~ViewDc() {
    if (!hdc_) return;
    dc_.Detach();
    window_->ReleaseDCHandle(hdc_);
  }
  ViewDc(const ViewDc&) = delete;
  ViewDc& operator=(const ViewDc&) = delete;

  // Null when the window has no DC to give.
  CDC* Get() { return hdc_ ? &dc_ : nullptr; }

 private:
  CWnd* window_;
  HDC hdc_ = 0;
  CDC dc_;
};
