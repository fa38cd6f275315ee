// The base of the transform sheet's pages: while a page is active its tool
// is the model view's current tool, hosted; an apply hides the tool's
// feedback, runs the page's transform (on a copy when the copy box is set)
// inside the undo group the series' first apply opened, and 50 ms later
// offers the undo button, which takes the last apply back.
#pragma once

#include <platform/afx.h>
#include <platform/afx/property_sheet.h>

class PreviewTool;
class ZTModelView;

class ZTTransformPage : public CPropertyPage {
 public:
  ZTTransformPage();
  explicit ZTTransformPage(UINT templateId, UINT captionId = 0);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The virtual operations the pages fill in, in slot order.
  virtual void ApplyTransform() {}
  // OnResetValues, unless the page is active and force is clear.
  virtual void ResetValues(int force);
  // The page's neutral values back in its controls.
  virtual void OnResetValues() {}
  virtual void SendValuesToTool() {}
  virtual PreviewTool* GetTool() { return nullptr; }
  virtual void DetachControls() {}

  // The series' undo group, which the sheet closes.
  static bool IsUndoGroupOpen();
  static void ClearUndoGroupOpen();

  void EndPreview();
  // The active document's model view (null when there is none).
  ZTModelView* GetModelView();
  void EnableUndoButton(BOOL enable);
  void SetButtonCheck(int id, int state);
  int GetButtonCheck(int id);
  // True when the page has the copy box and it is checked.
  bool CopyChecked();

  int feedbackIdle = 1;
  int applyGuard = 0;
  int active = 0;

 protected:
  afx_msg void OnEditChange();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnUndo();
  DECLARE_MESSAGE_MAP()

 private:
  void Apply();
  // The view's tool feedback back as it is between applies.
  void RestoreFeedback();
};
