// The Border tab's Arrow page (template 607): arrowheads at either end of
// lines, their length, span and inset on three sliders in thousandths, and
// a preview line in the selection's style. It never switches the line kind.
#pragma once

#include "tunepad/tunepad_page.h"

class bxCTunepadArrowPage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kTemplate = 607;
  static constexpr UINT kAtStart = 1057;
  static constexpr UINT kAtEnd = 1058;
  static constexpr UINT kPreview = 1119;
  static constexpr UINT kLength = 1101;
  static constexpr UINT kSpan = 1103;
  static constexpr UINT kInset = 1104;
  // The sliders' labels.
  static constexpr UINT kLengthLabel = 1105;
  static constexpr UINT kSpanLabel = 1106;
  static constexpr UINT kInsetLabel = 1107;

  bxCTunepadArrowPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* selector);
  ~bxCTunepadArrowPage() override;

  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;
  BOOL OnInitDialog() override;

  // Writes a slider's position (thousandths) to its entry; an engine status.
  LONG ApplySlider(UINT id, int position);
  // Turns an arrow on when the selection reads 0 for it, else off.
  LONG ToggleArrow(UINT id);
  qxObject* GetPreviewLine() const { return m_pPreviewLine; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdatePreview(const qxStyleAttrs& read);

  qxObject* m_pPreviewLine = nullptr;
};
