// bxCNotesView: the speaker notes of the current slide in the Notes pane.
// The notes are the text item of the slide's notes page, typed in place
// through the engine's text editor; the view follows the current page of
// the active view, and the program asks it whether an edit is going on and
// has it commit.
#pragma once

#include "shell/qnd_view.h"

// Posted to itself when the editor lost the focus.
#define QND_WM_NOTES_FOCUS_LEFT 0x0900

class bxCNotesView : public bxCQndView {
  DECLARE_DYNCREATE(bxCNotesView)
 public:
  bxCNotesView();
  ~bxCNotesView() override;

  // The editor has had the focus since the last commit, and the pane shows.
  BOOL IsEditPending();
  // The editor lost the focus during the pending edit, and the pane shows.
  BOOL IsTextChanged();
  qxObject* GetEditedItem() const { return m_pEditedItem; }
  // Ends the pending edit: the keys go to the accelerators again, the undo
  // record is cleared and the selection is told about (code 5). With `end`
  // the editor closes too.
  void CommitText(BOOL end);
  // Closes the editor and lets go of the page (the document's contents go).
  void Release();

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  void OnInitialUpdate() override;

  // The flags: bit 0 edit pending, bit 1 focus left.
  WORD GetFlags() const { return m_wFlags; }
  qxObject* GetShownPage() const { return m_pPage; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The current page's notes text is edited; `arg` 1 when it starts from a click.
  void Refresh(LONG arg, BOOL force);
  void BeginEdit(qxObject* item, LONG arg);
  void EndEdit();
  LRESULT OnEditorNotice(WPARAM event);
  void OnFocusGained();
  HWND EditorWindow();

  qxObject* m_pPage = nullptr;
  qxObject* m_pEditedItem = nullptr;
  WORD m_wFlags = 0;
  BOOL m_bSavedPreTranslate = TRUE;
  // The editor opens for a page shown, not for a click.
  BOOL m_bOpening = FALSE;
};
