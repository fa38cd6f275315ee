// The base of the text wizard's pages: the road map down the left side (a
// dark panel, a picture of the steps and six square buttons that lead
// straight to a step, the page's own one green), and the same handling of
// Next, Back, Finish and Cancel around the page's Apply.
#pragma once

#include <platform/afx/property_sheet.h>

#include <array>

#include "shell/controls/owner_draw_buttons.h"

class ZTTextWizard;

inline constexpr COLORREF kRoadGrey = 0xC0C0C0;
inline constexpr COLORREF kRoadGreen = 0x00FF00;

// A font of the face (the stock variable-pitch font when it cannot be made)
// selected into a DC for text on a transparent ground, for a block.
class PageTextFont {
 public:
  PageTextFont(HDC dc, int height, int weight, const char* face, COLORREF colour);
  ~PageTextFont();
  PageTextFont(const PageTextFont&) = delete;
  PageTextFont& operator=(const PageTextFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

class ZTGenericPropertyPage : public CPropertyPage {
 public:
  // `ownStep` is the step whose road-map button is green.
  ZTGenericPropertyPage(UINT templateId, int ownStep);

  void SetWizard(ZTTextWizard* wizard) { wizard_ = wizard; }
  ZTTextWizard* Wizard() const { return wizard_; }
  int OwnStep() const { return ownStep_; }

  // Commits the page's choice to the wizard; 0 keeps the user on the page.
  virtual int Apply() { return 1; }
  virtual void DrawPageText(HDC) {}

  // The road-map button of a step (0, 1, 2, 3, 4, 8), or null.
  ChoiceButton* RoadButton(int step);
  static int StepOfRoadButton(UINT id);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  BOOL OnQueryCancel() override;

  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnRoadButton(UINT id);
  DECLARE_MESSAGE_MAP()

  // A click on a road-map button; the base applies, shows the step and
  // reposts the click while the apply fails.
  virtual void OnRoadMap(UINT id);
  // Posts the click again, as the button would send it.
  void RepostRoadButton(UINT id);
  // The panel and the road-map picture with its labels.
  void PaintRoadMap(CDC& dc);
  // A bitmap resource copied into the rectangle of a control, then `text`
  // drawing over it in the picture's coordinates.
  void PaintPicture(HDC dc, UINT bitmap, UINT control, void (ZTGenericPropertyPage::*text)(HDC));
  void DrawRoadLabels(HDC dc);

 private:
  ZTTextWizard* wizard_ = nullptr;
  int ownStep_;
  // Start, Enter Text, Apply Bevel, Apply Material, Apply Motion, Finish.
  std::array<ChoiceButton, 6> road_;
};
