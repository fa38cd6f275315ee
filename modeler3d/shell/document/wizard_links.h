// The program's answers to the Text Wizard (wizards/text_wizard_host.h):
// the main window's text ribbon boxes and style buttons, the model view,
// the tool switch, and the finished text refreshed on the render device.
#pragma once

#include "wizards/text_wizard_host.h"

class ProgramWizard final : public TextWizardHost {
 public:
  CComboBox* FaceBox() override;
  CComboBox* SizeBox() override;
  ZTModelView* ModelView() override;
  void SetBold(bool on) override;
  void SetItalic(bool on) override;
  void SelectTool(UINT id) override;
  void RefreshSelection() override;
};
