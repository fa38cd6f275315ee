// The Shadow tab's Offset page (template 608): the horizontal and vertical
// shadow offsets of the selection, typed into two edits (-75 to 75) or
// dragged in the offset box; a change switches an absent shadow on.
#pragma once

#include "objdlg/shadow_offset_ctrl.h"
#include "tunepad/tunepad_page.h"

class bxCShadowPage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kTemplate = 608;
  static constexpr UINT kHorizontal = 1060;
  static constexpr UINT kVertical = 1062;
  static constexpr UINT kOffsetBox = 1120;

  bxCShadowPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* selector);

  // The registered message "ShadowNotify": wParam x, lParam y.
  static UINT NotifyMessage();

  bxCShadowOffsetCtrl& GetOffsetBox() { return m_offset; }
  // Writes the offset to the selection, switching its shadow on when it
  // has none; an engine status.
  LONG ApplyOffset(int x, int y);

  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;
  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnEditChanged(UINT id);
  // The edit's number when its text is a valid offset.
  BOOL EditValue(UINT id, int* value);

  bxCShadowOffsetCtrl m_offset;
  // 1 except while the page itself changes its edits.
  int m_bUpdating = TRUE;
};
