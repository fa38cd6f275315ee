// The Fill tab's Picture sub-page (template 604): one of the presentation's
// picture resources, loaded or chosen from a list, placed tiled, centred or
// made to fit, with a preview.
#pragma once

#include "tunepad/tunepad_page.h"

class bxCTunepadPicturePage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kTemplate = 604;
  static constexpr UINT kList = 1422;
  static constexpr UINT kLoad = 1423;
  static constexpr UINT kTile = 1440;
  static constexpr UINT kCenter = 1441;
  static constexpr UINT kMakeFit = 1442;
  static constexpr UINT kPreview = 2082;
  // Placements as the fill keeps them.
  static constexpr LONG kPlaceFit = 0;
  static constexpr LONG kPlaceCenter = 1;
  static constexpr LONG kPlaceTile = 2;

  bxCTunepadPicturePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                        bxCTunepadStyleSelector* selector);

  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;

  // A picture chosen in the list (not "[None]").
  void OnPictureChosen();
  // A placement radio clicked.
  void OnPlacement(UINT id);
  // A picture resource loaded: listed, chosen and applied.
  void TakeLoadedPicture(qxObject* picture);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillPictures();
  void PutNoneBack();
  qxObject* SelectedPicture() const;
};
