// The "Solid" sub-page of the Fill, Border and Shadow tabs: a 4 x 4 well of
// the presentation's scheme colours, a swatch for a custom colour and three
// ways to pick any colour (eyedropper, mixer, spectrum). A pick applies at
// once as the fill, line or shadow colour of the selection and switches the
// entry to solid. Templates 600, 710 and 830.
#pragma once

#include "objdlg/color_tools.h"

#include "tunepad/style_models.h"
#include "tunepad/tunepad_page.h"

#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/tooltip_ctrl.h>
#include <qndul50/colorwell.h>

// The page's well. A colour drag takes the focus (Escape cancels it); once
// the drag is over the focus goes back to the slide, as a Tunepad page never
// keeps it.
class bxCTunepadWell : public bxCColorWell {
 public:
  explicit bxCTunepadWell(bxCTunepadPage& page) : m_page(page) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bxCTunepadPage& m_page;
};

class bxCTunepadColorPage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kWell = 1001;
  static constexpr UINT kCustomSwatch = 1125;
  static constexpr UINT kToolBarPlace = 1540;
  static constexpr UINT kEyedropper = 257;
  static constexpr UINT kMixer = 258;
  static constexpr UINT kSpectrum = 259;
  static constexpr int kCells = 16;

  bxCTunepadColorPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* parent);
  ~bxCTunepadColorPage() override;

  CToolBarCtrl m_toolBar;
  CToolTipCtrl m_toolTip;
  bxCTunepadWell m_well{*this};
  bxColorToolTips m_tips;
  DWORD m_bCustom = FALSE;
  COLORREF m_customColor = 0;

  COLORREF GetColor();
  void SetColor(COLORREF color, BOOL mixed);
  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;
  void ApplyColor();

  // "eyedropNOTIFYMSG", registered when the first colour page is made.
  static UINT EyedropMessage();
  // The cells the well shows now.
  const bxWellCells& GetCells() const { return m_cells; }
  HWND GetEyedropper() const { return m_hEyedropper; }

  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A toolbar button's help is its command under the cursor.
  DWORD GetHelpContextId(HWND& control, int topic) override;

 private:
  void FillWell();
  void CreateToolBar();
  void StartEyedropper();
  void PickWithDialog(UINT command);
  void DrawCustomSwatch(const DRAWITEMSTRUCT* item);
  void ShowCells(const bxWellCells& cells);

  bxWellCells m_cells{};
  // The well window shows m_cells.
  BOOL m_bWellFilled = FALSE;
  HBITMAP m_hToolBitmap = 0;
  // The eyedropper frame while it is open; it deletes itself with its window.
  HWND m_hEyedropper = 0;
};
