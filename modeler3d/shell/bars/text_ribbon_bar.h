// The text ribbon: the font face list, the size box, Bold and Italic.
#pragma once

#include <platform/afx/control_bars.h>

#include "shell/bars/font_size_combo_box.h"
#include "shell/controls/combo_boxes.h"

inline constexpr UINT kTextRibbonBarId = 40013;
inline constexpr UINT kFaceListId = 1001;
inline constexpr UINT kSizeBoxId = 1002;

class TextRibbonBar : public CToolBar {
 public:
  // The bar in `parent` with its two boxes, filled by the Text tool; 1 when
  // made, else 0.
  int Create(CWnd* parent);

  CommitComboBox& GetFaceList() { return faces_; }
  FontSizeComboBox& GetSizeBox() { return sizes_; }

 protected:
  // A face chosen in the list restyles the Text tool's text.
  afx_msg void OnFaceChosen();
  // The face list closed: the model view takes the keys again.
  afx_msg void OnFaceListClosed();
  DECLARE_MESSAGE_MAP()

 private:
  CommitComboBox faces_;
  FontSizeComboBox sizes_;
};
