// bxCTextTool: makes text boxes and edits the text of text items and
// button labels in place, in the engine's rich-text editor opened over the
// item; while it is open the box's handles resize it, and the tool answers
// the editor's notifications.
#pragma once

#include "editor/edit_tool.h"

// The hidden first label of the dialogs that open over an edited text.
#define BX_TEXT_DIALOG_MARK "*_TXT_*"

class bxCTextTool : public bxCEditTool {
 public:
  explicit bxCTextTool(bxCSlideEditView* view);
  ~bxCTextTool() override;

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  BOOL OnSetCursor(bxCToolHost* host, LONG x, LONG y) override;
  BOOL BeginEdit(qxObject** object, LONG kind) override;
  void EndEdit() override;
  void Cancel(bxCToolHost* host) override;
  HWND GetEditWindow() override;
  void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) override;

  // The editor's notification (txNoticeMessage); the message's result.
  LRESULT OnEditorNotify(bxCToolHost* host, WPARAM code, LPARAM record);

  LONG GetRotation() const { return m_nRotation; }

  // TRUE when the focus may move to this window without ending the edit.
  BOOL KeepsEditing(HWND focus);

 private:
  void FetchHandles();
  LONG HandleAt(POINT point);
  void ResetPoints();
  void FinishResize();
  void CreateBox(bxCToolHost* host, POINT point);
  // Scrolls the view so that the caret's screen rectangle is inside it.
  void ScrollCaretIntoView(const RECT& caret);
  void EditorResized(const RECT& rect);

  bxCRubberBand m_rubberBand;
  POINT m_ptDown{kNoPoint, kNoPoint};
  POINT m_ptLast{kNoPoint, kNoPoint};
  qxObject* m_pEditedItem = nullptr;
  bxHandleArray m_handles;
  LONG m_nHandle = -1;
  LONG m_nEditKind = 0;
  LONG m_nRotation = 0;
};
