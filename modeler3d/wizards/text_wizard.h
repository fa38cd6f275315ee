// The Text Wizard: the modal wizard sheet that builds a 3D text in the open
// project step by step (Start, Enter Text, Bevel, Material, Motion, Finish).
// It keeps every choice; the pages fill them in. Leaving Enter Text forward
// builds the plain text; the Finish page builds the result (bevel,
// material, motion) and takes it apart again when it is left. Its button
// row reads Help, Cancel, Back, Next, Finish, with Finish always shown.
#pragma once

#include <platform/afx/property_sheet.h>

#include <cstdint>

#include "galleries/bevel_library.h"
#include "galleries/motion_library.h"
#include "geometry/object_settings.h"
#include "wizards/enter_text_page.h"
#include "wizards/finish_page.h"
#include "wizards/gallery_pages.h"
#include "wizards/start_page.h"
#include "wizards/text_wizard_settings.h"

class RenderDevice;

// The chosen mask.
inline constexpr int kChoseMaterial = 0x01;
inline constexpr int kChoseMotion = 0x08;
inline constexpr int kBuiltText = 0x10;

class ZTTextWizard : public CPropertySheet {
 public:
  ZTTextWizard(UINT captionId, CWnd* parent, UINT firstPage = 0);
  ~ZTTextWizard() override;

  // Points the pages at the wizard, adds them in step order, reads the
  // remembered alignment and placement and keeps the working area.
  void SetupPages();
  void SaveSettings();
  // Activates a step's page (any unknown step is the Start page).
  virtual void ShowStep(int step);
  virtual int GetStepTemplate(int step);
  int HasText() const;

  // The finished object from the plain text: bevel, material and motion in
  // turn, each skipped once AbortState is set.
  void BuildResult(int quiet);
  void RemoveTextObject();
  void ApplyBevel();
  void ApplyMaterial();

  // The buttons the pages switch.
  void EnableButtons(bool on);
  void EnableLeaving(bool on);
  void ShowFinish();
  void EnableFinish(bool on);
  // Enter presses Finish, which also takes the keyboard from the row.
  void MakeFinishDefault();
  void EnableCancel();
  void DisableNext();
  // PSM_SETWIZBUTTONS sent, first with no flags.
  void SetButtons(DWORD flags);

  // The device the program draws with while the Finish page previews
  // (null: the model view's own).
  void UseRenderDevice(RenderDevice* device);

  // Finish and Cancel as every page ends the run.
  void FinishRun();
  void CancelRun();

  TextWizardSettings& Settings() { return settings_; }
  BevelSettings& Bevel() { return bevel_; }
  ObjectTextSettings& Material() { return material_; }
  int& MotionKind() { return motionKind_; }
  MotionOptions& Motion() { return motion_; }
  int& ChosenMask() { return chosen_; }
  int& ResultBuilt() { return resultBuilt_; }
  int& BevelChosen() { return bevelChosen_; }
  std::int16_t& TextObject() { return textObject_; }
  int Cancelled() const { return cancelled_; }
  int StartWidth() const { return startWidth_; }
  int StartHeight() const { return startHeight_; }
  SIZE HelpSize() const { return helpSize_; }

  ZTTextWizard_P0& StartPage() { return start_; }
  ZTTextWizard_P1& EnterTextPage() { return enterText_; }
  ZTTextWizard_P2& BevelPage() { return bevelPage_; }
  ZTTextWizard_P3& MaterialPage() { return materialPage_; }
  ZTTextWizard_P4& MotionPage() { return motionPage_; }
  ZTTextWizard_Finish& FinishPage() { return finish_; }

  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ArrangeButtons();
  // A button disabled while it holds the keyboard leaves the keyboard
  // nowhere, where Enter and Escape do nothing: it goes to the default
  // button, else to the first of Finish, Back and Cancel that can be
  // pressed; `fromRow` also moves it off a button of the row (a new page
  // starts on its default button).
  void KeepKeyboard(bool fromRow);
  void DrawHelp(const DRAWITEMSTRUCT& item);
  void OnSheetDestroyed();

  TextWizardSettings settings_;
  BevelSettings bevel_{};
  ObjectTextSettings material_;
  int motionKind_ = 0;
  MotionOptions motion_{};
  int chosen_ = 0;
  int resultBuilt_ = 0;
  int startWidth_ = 0;
  int startHeight_ = 0;
  std::int16_t textObject_ = -1;
  ZTTextWizard_P0 start_;
  ZTTextWizard_P1 enterText_;
  ZTTextWizard_P2 bevelPage_;
  ZTTextWizard_P3 materialPage_;
  ZTTextWizard_P4 motionPage_;
  ZTTextWizard_Finish finish_;
  int bevelChosen_ = 0;
  int cancelled_ = 0;
  SIZE helpSize_{0, 0};
};

// Runs the wizard modally over `parent` as the program opens it; the
// sheet's answer (IDCANCEL when cancelled).
INT_PTR RunTextWizardSheet(CWnd* parent);
