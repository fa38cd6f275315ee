// The text ribbon's size box: a drop-down of font sizes whose field takes
// digits; a confirmed size is held to the sizes the Text tool offers and
// becomes the Text tool's font.
#pragma once

#include <cstdint>

#include "shell/controls/combo_boxes.h"

// Posted by the size box to itself when its list closes.
inline constexpr UINT kSizeListClosedMessage = WM_APP + 10;

class FontSizeComboBox : public EditableComboBox {
 public:
  // The Text tool sets these when it fills the box.
  void SetRange(std::int32_t minimum, std::int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  std::int32_t maximum() const { return maximum_; }
  std::int32_t minimum() const { return minimum_; }

  // Enter, Tab, or leaving the box: the size held to the range, shown, and
  // handed to the Text tool.
  void OnTextAccepted() override;
  // A list choice is shown and accepted, not yet applied.
  void OnSelChange() override;
  void OnCloseUpHook() override;

 protected:
  afx_msg LRESULT OnListClosed(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  std::int32_t maximum_ = 0;
  std::int32_t minimum_ = 0;
};
