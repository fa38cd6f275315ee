// The Gradient sub-page of the Fill selectors (602, 712, 832): the base
// colour and shading of a two-stop gradient, its direction, one of four
// variants shown in a well, a burst centre taken from the selected items
// and, through Custom..., a gradient of any number of stops. Every change
// applies at once to the selection.
#pragma once

#include "fills/owned_object.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"
#include "tunepad/tunepad_page.h"

#include <qndul50/colorwell.h>
#include <qndul50/menubutton.h>
#include <qnden50/properties.h>

#include <array>

class bxCGradientPage : public bxCTunepadStylePage {
 public:
  static constexpr int kColorButton = 1037;
  static constexpr int kDirectionButton = 1038;
  static constexpr int kCustom = 1063;
  static constexpr int kShading = 1040;
  static constexpr int kVariants = 1084;
  static constexpr int kBurst = 1042;
  static constexpr UINT kFirstDirection = 2049;
  static constexpr UINT kDirectionImages = 215;
  static constexpr LONG kShadingMaximum = 64535;

  bxCGradientPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* parent);

  BOOL OnInitDialog() override;
  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;
  // Four fresh variant objects of the default gradient.
  virtual void ResetVariants();

  // The gradient the opener hands to the Custom Gradient dialog and takes
  // back on OK; the page's hook for its tests.
  virtual INT_PTR RunCustomGradient(qxGradientProps& gradient);

  bxCQndColorButton m_color;
  bxCMenuButton m_direction;
  bxCColorWell m_well;
  qxObject* GetVariant(int cell) const { return m_variants[static_cast<size_t>(cell)].get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The selection's gradient (or the one a switch to gradient gives it).
  LONG ReadGradient(bxCStyleAttrs& request, bxCStyleAttrs& changes, qxGradientProps& gradient);
  LONG ApplyGradient(bxCStyleAttrs& changes, qxGradientProps& props);
  // Read, write the fields `props` gives, apply; then the burst again.
  void ApplyFields(qxGradientProps& props, bool burstAfter);
  void RefreshVariants(const qxGradientProps& gradient);
  void UpdateBurstCheck();
  void ApplyBurst(BOOL fromSelection);
  BOOL SelectionBurst(LONG rect[4]);
  void OnCustom();
  BOOL HasBurstBox() const { return ::GetDlgItem(m_hWnd, kBurst) != 0; }

  std::array<bxOwnedObject, 4> m_variants;
  bxOwnedObject m_readFill;
};
