// A framework window with no behaviour of its own, for controls that make
// plain child windows (the colour well's).
#pragma once

#include <platform/afx/wnd.h>
#include <qndul50/export.h>

class QNDUL_API bxCPlainWnd : public CWnd {
  DECLARE_DYNAMIC(bxCPlainWnd)
 public:
  bxCPlainWnd() = default;
  ~bxCPlainWnd() override = default;
};
