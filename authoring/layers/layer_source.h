// What the layers pane edits: the sets of the page of the active slide
// editing view, kept by the engine (names) and the document (current set,
// visibility). The pane asks only through this class, so that a test can
// stand in for the program around it.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

class qndCLayerSource {
 public:
  // A set's name holds at most 30 characters.
  static constexpr int kSetNameLimit = 30;

  virtual ~qndCLayerSource() = default;
  // The current page of the main window's active view, whatever its kind.
  virtual qxObject* GetViewPage();
  // The current page of the active view while it is a slide editing view;
  // null otherwise, when the pane's commands do nothing.
  virtual qxObject* GetEditPage();
  // The page's 64 names; null without a table.
  virtual LPSTR GetNames(qxObject* page);
  // One byte per set, 1 hidden; null without a record.
  virtual BYTE* GetVisibility(qxObject* page);
  virtual LONG GetCurrentSet(qxObject* page);
  virtual void SetCurrentSet(qxObject* page, LONG set);
  // The document's answers: the new index, -1 not made, -2 name taken.
  virtual LONG AddSet(qxObject* page, LPCSTR name);
  virtual BOOL RemoveSet(qxObject* page, LPCSTR name);
  // 1 renamed, 0 not, -1 name taken.
  virtual LONG RenameSet(qxObject* page, LPCSTR oldName, LPCSTR newName);
  // The active view shows the visibility it now has.
  virtual void VisibilityChanged();
  // The prompter: TRUE on OK with the text typed.
  virtual BOOL Prompt(UINT promptId, UINT titleId, CString* text);
  virtual int ShowMessage(UINT textId, UINT type);
};
