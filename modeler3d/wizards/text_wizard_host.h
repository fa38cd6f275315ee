// What the text wizard asks of the program around it: the main window's
// font and size boxes (the Text tool reads its font from them), the Text
// tool's style switches, the active model view, and the Selection tool made
// current. The program installs its answers; without them there are no
// boxes and no view, and the style and tool requests do nothing.
#pragma once

#include <platform/afx/controls.h>

class ZTModelView;

class TextWizardHost {
 public:
  virtual ~TextWizardHost() = default;
  virtual CComboBox* FaceBox() { return nullptr; }
  virtual CComboBox* SizeBox() { return nullptr; }
  virtual ZTModelView* ModelView() { return nullptr; }
  // The ribbon's Bold and Italic, toggled where they differ from `on`.
  virtual void SetBold(bool) {}
  virtual void SetItalic(bool) {}
  virtual void SelectTool(UINT) {}
  // Every selected object that is not a group refreshed on the render
  // device with its motion, the device redrawn.
  virtual void RefreshSelection() {}

  // The face selected in the font box (when it lists it) and the size shown
  // in the size box.
  void ShowFont(const char* face, const char* size);
};

// Null puts the stand-in back.
void InstallTextWizardHost(TextWizardHost* host);
TextWizardHost& TheTextWizardHost();
