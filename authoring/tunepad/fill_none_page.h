// The None page of the Fill, Border and Shadow tabs (template 605, 715 for
// the slide background): "None" takes the style entry of the page's kind
// away; on the Fill tab "Background Fill" lets the slide show through.
#pragma once

#include "tunepad/tunepad_page.h"

class bxCFillNonePage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kNone = 1955;
  static constexpr UINT kBackgroundFill = 1956;
  // The fill kind of an item filled with its slide's background.
  static constexpr LONG kFillBackground = 1;

  bxCFillNonePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* selector);

  // "None" and "Background Fill" clicked; engine statuses.
  LONG ApplyNone();
  LONG ApplyBackgroundFill();

  void UpdateFromAttrs() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
