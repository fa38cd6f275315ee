// The text wizard's Enter Text page: the text with its face, size, bold and
// italic, the alignment of its lines and the placement of the block, and
// the working area. The text box is a live preview in the working area's
// proportions, in the chosen face scaled to that frame. Leaving the page
// forward builds the 3D text with the Text tool.
#pragma once

#include <array>
#include <string>

#include "shell/bars/font_size_combo_box.h"
#include "shell/controls/validating_edit.h"
#include "wizards/text_wizard_settings.h"
#include "wizards/wizard_page.h"

class ZTTextWizard_P1;

// The page's size box: an accepted size is held to the list's range,
// stored and shown in the preview (smaller when it does not fit).
class WizardSizeBox : public FontSizeComboBox {
 public:
  void SetPage(ZTTextWizard_P1* page) { page_ = page; }
  void OnTextAccepted() override;
  void OnCloseUpHook() override;

 private:
  ZTTextWizard_P1* page_ = nullptr;
};

// The width and height fields: Enter, Tab and leaving with a change set the
// working area.
class WorkingAreaEdit : public ValidatingEdit {
 public:
  void SetPage(ZTTextWizard_P1* page, bool height) {
    page_ = page;
    height_ = height;
  }
  int OnTab() override;
  int OnEnter() override;
  void OnLeaveModified() override;

 private:
  ZTTextWizard_P1* page_ = nullptr;
  bool height_ = false;
  // The height field skips the validation that follows its own Enter or Tab.
  bool skipNext_ = false;
};
class WorkingAreaWidthEdit : public WorkingAreaEdit {};
class WorkingAreaHeightEdit : public WorkingAreaEdit {};

// An owned font handle.
class PreviewFont {
 public:
  PreviewFont() = default;
  PreviewFont(const PreviewFont&) = delete;
  PreviewFont& operator=(const PreviewFont&) = delete;
  ~PreviewFont() { Reset(0); }
  void Reset(HFONT font);
  HFONT Get() const { return font_; }

 private:
  HFONT font_ = 0;
};

class ZTTextWizard_P1 : public ZTGenericPropertyPage {
 public:
  ZTTextWizard_P1();

  int Apply() override;
  // Types the page's text with the Text tool as lines, grouped and aligned
  // in the frame; the wizard's text object is -1 when nothing was made.
  void BuildTextObject();
  // The Text tool takes the page's face, size and style.
  void SyncTextTool();

  // A working-area side from a field or an up-down control.
  void SetWorkingAreaSide(bool height, int value);
  // The field's text taken as the side (Enter, Tab, or leaving it).
  void ValidateAreaField(bool height);
  // The size box's accepted size.
  void AcceptSize();
  void PostFocusText();

  int HasText() const { return hasText_; }
  int VisibleLineCount() const { return visibleLines_; }
  double Scale() const { return scale_; }
  UINT VisibleEditId() const;
  CEdit* VisibleEdit();
  std::string VisibleText();
  HFONT PreviewFontHandle() const { return font_.Get(); }
  WizardSizeBox& SizeBox() { return sizeBox_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnRoadMap(UINT id) override;

  afx_msg void OnAlignment(UINT id);
  afx_msg void OnPlacement(UINT id);
  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnFaceChanged();
  afx_msg void OnTextChanged(UINT id);
  afx_msg LRESULT OnFocusText(WPARAM, LPARAM);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void LayOutTextArea();
  // FALSE when no size gives a font (the edits keep theirs).
  bool RebuildPreviewFont(bool shrink);
  HFONT MakePreviewFont(int pointSize) const;
  int CountVisibleLines(HFONT font);
  void PlaceText(BlockPlacement placement);
  void UpdateButtons();
  void StoreStyle();

  int hasText_ = 0;
  CComboBox faces_;
  // Left, centre, right: an edit's alignment is fixed when it is made.
  std::array<CEdit, 3> edits_;
  BitmapToggleButton bold_;
  BitmapToggleButton italic_;
  WorkingAreaWidthEdit width_;
  WorkingAreaHeightEdit height_;
  WizardSizeBox sizeBox_;
  int w0_ = 0;
  int h0_ = 0;
  RECT area_{0, 0, 0, 0};
  double scale_ = 1.0;
  int visibleLines_ = 0;
  // Left, centre, right; top, middle, bottom.
  std::array<BitmapToggleButton, 3> align_;
  std::array<BitmapToggleButton, 3> place_;
  PreviewFont font_;
};
