// The Border tab's Line Weight page (template 606): four preset weights and
// a custom weight typed into a length edit; a weight given to an item
// without a line turns its line on, solid.
#pragma once

#include "tunepad/tunepad_page.h"

#include <array>

// The weights of 1 Point, 2 Point, 4 Point and 8 Point (16.16 inches).
using bxLineWeightPresets = std::array<LONG, 4>;
// The presets as n / 72 inch is written: 910, 1820, 3640, 7281.
bxLineWeightPresets NominalLineWeights();
// The preset button a line weight (16.16 inches) checks: the preset whose
// weight lies within 5 of it, else Custom.
UINT LineWeightButton(LONG inches, const bxLineWeightPresets& presets);
// The weight of a preset button, n / 72 inch (1 Point for any other id).
LONG PresetLineWeight(UINT id);
// The presets as the engine keeps them: it holds a weight to whole screen
// pixels, so a preset reads back as that, not as n / 72 inch.
bxLineWeightPresets StoredLineWeights();

class bxCTunepadLinePage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kTemplate = 606;
  static constexpr UINT kOnePoint = 1098;
  static constexpr UINT kTwoPoint = 1099;
  static constexpr UINT kEightPoint = 1100;
  static constexpr UINT kFourPoint = 1101;
  static constexpr UINT kCustom = 1093;
  static constexpr UINT kWeight = 1051;

  bxCTunepadLinePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* selector);

  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPreset(UINT id);
  void OnCustom();
  void OnWeightTyped();
  // Writes the weight, turning an absent line on; an engine status.
  LONG ApplyWeight(const qxMeasure& weight);

  // 0 while the page applies a typed weight, so that its refresh leaves the
  // edit alone.
  BOOL m_bRefreshAllowed = TRUE;
  bxLineWeightPresets m_presets;
};
