// The Text Wizard tool (command 40078, the Text Tools palette's second
// button): choosing it runs the Text Wizard once as a modal wizard; it
// stays current, and choosing it again does not open the wizard again. The
// palette goes when a tool other than the text tools follows.
#pragma once

#include "tools/tool.h"

class TextWizardTool : public Tool {
 public:
  TextWizardTool() = default;
  TextWizardTool(const TextWizardTool&) = delete;
  TextWizardTool& operator=(const TextWizardTool&) = delete;

  void Activate(ZTModelView* view) override;
  void Deactivate() override;
  void Cancel() override {}
  void Restart() override {}
  HCURSOR GetCursor() override;
  void GetStatusText(CString& text) override { text.Empty(); }

  // How often the wizard has run.
  int Runs() const { return runs_; }

 private:
  int runs_ = 0;
};

// The program's Text Wizard tool.
TextWizardTool& TheTextWizardTool();
