// bxCToolHost: the slide editor view's keeper of its editing tools. It
// holds the current tool and the selection tool, the state of the tool
// operation in progress and the item being edited; the view hands it every
// mouse, cursor, key, scroll and in-place editor event. While an operation
// holds the mouse the host keeps the program's keyboard accelerators off.
#pragma once

#include "editor/edit_tool.h"
#include "editor/editor_hub_client.h"

#include <platform/types.h>
#include <qnden50/objects.h>

#include <memory>
#include <vector>

class bxCSlideEditView;
class bxCSelectTool;

// The tool numbers of SelectTool (the view's commands are 41000 + n).
enum bxToolNumber : int {
  bxToolSelect = 0,
  bxToolPath = 1,
  bxToolText = 2,
  bxToolBezier = 3,
  bxToolShape = 4,
  bxToolButton = 5,
  bxToolChart = 6,
  bxToolPicture = 7,
  bxToolAnimation = 8,
  bxToolSound = 9,
  bxToolMovie = 10,
  bxToolPrintMaster = 11,
  bxToolPlacement = 13,
  bxTool3DText = 14,
};

// The host's states.
enum bxToolState : LONG {
  bxStateIdle = 0,
  bxStatePressed = 1,
  bxStateMoving = 2,
  bxStateHandlePressed = 3,
  bxStateResizing = 4,
  bxStateMarquee = 5,
  bxStateEditObject = 6,
  bxStateVertexPressed = 7,
  bxStateVertexDragging = 8,
  bxStateNewTextBox = 9,
  bxStateNewShape = 10,
  bxStatePolygon = 11,
  bxStateFreehand = 12,
  bxStateNewButton = 13,
  bxStatePlaceAnimation = 14,
  bxStatePlaceMovie = 15,
  bxStatePlacePicture = 16,
  bxStateChartArea = 18,
  bxStateChartCreate = 19,
  bxStatePlacementArea = 20,
  bxStateAdjustPressed = 21,
  bxStateAdjusting = 22,
  bxStateEditing = 23,
  bxStateFinish = 24,
};

// Kinds of SetState: 1 plain, 5 capture even while editing, 6 release.
constexpr LONG kStateKindPlain = 1;
constexpr LONG kStateKindCapture = 5;
constexpr LONG kStateKindRelease = 6;

// Kinds of SetState(bxStateEditObject): how the edit of the item began.
enum bxEditKind : LONG {
  bxEditClicked = 1,        // a click on it with its own tool
  bxEditNewItem = 2,        // the tool has just made it
  bxEditDoubleClicked = 3,  // a double click with the selection tool
  bxEditCopy = 4,           // a copy on the page of a master's or a group's item
};

class bxCToolHost {
 public:
  bxCToolHost();
  ~bxCToolHost();
  bxCToolHost(const bxCToolHost&) = delete;
  bxCToolHost& operator=(const bxCToolHost&) = delete;

  // Keeps the view and makes the selection tool.
  void Attach(bxCSlideEditView* view);

  void SelectTool(int n, BOOL flag);
  void SetState(LONG state, qxObject* object, LONG kind);
  void RestoreDefaultTool() { SelectTool(bxToolSelect, FALSE); }

  // The view's events; the mouse goes to the current tool, then to the
  // selection tool when no tool is current after that call.
  void OnButtonDown(UINT flags, LONG x, LONG y);
  void OnButtonDblClk(UINT flags, LONG x, LONG y);
  void OnMouseMove(UINT flags, LONG x, LONG y);
  void OnButtonUp(UINT flags, LONG x, LONG y);
  // TRUE when a tool set the cursor.
  BOOL OnSetCursor();
  void OnKeyDown(UINT key);
  void OnScroll(LONG dx, LONG dy, BOOL before);
  HWND GetEditWindow();
  // The in-place text editor's txNoticeMessage; 0 for any other message.
  LRESULT OnTextEditorMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void RegisterHub();
  void UnregisterHub();

  LONG GetState() const { return m_nState; }
  qxObject* GetEditedObject() const { return m_pEditedObject; }
  bxCEditTool* GetCurrentTool() const { return m_pCurrentTool.get(); }
  bxCSelectTool* GetSelectTool() const { return m_pSelectTool.get(); }
  bxCEditorHubClient* GetHubClient() { return &m_hubClient; }
  BOOL IsBusy() const { return m_bBusy; }
  // The saved pre-translation values of the captures still held.
  size_t GetSavedTranslationDepth() const { return m_savedTranslation.size(); }

  // Capture for a tool operation: accelerators off, focus and mouse to the
  // view; release undoes it.
  void Capture();
  void Release();

 private:
  class DispatchScope;
  // The current tool leaves; it lives on until the outermost host call returns.
  void RetireCurrentTool();
  // The tool that gets events: the current one, else the selection tool.
  bxCEditTool* ActiveTool() const;
  // The nudge of an arrow key; FALSE when the key is not a nudge.
  BOOL Nudge(UINT key);
  // Delete without Shift or Ctrl runs the view's Clear when Clear is
  // enabled; FALSE for other keys and while a text is edited.
  BOOL ClearByKey(UINT key);
  // Keys that scroll or page the view.
  void ScrollByKey(UINT key);
  // The path-mode hand-over of SelectTool for n 0 and 1.
  void SetPathMode(int n);
  // Point-edit mode of the engine on a fresh record.
  void SetEnginePathMode(BOOL on);
  // Makes the media tool current and, unless busy, asks for its medium.
  void SelectMediaTool(int n);
  // The tool number that edits an object of this type (SetState 6).
  static int ToolForObject(qxObject* object, LONG kind);

  LONG m_nState = bxStateIdle;
  qxObject* m_pEditedObject = nullptr;
  std::vector<BOOL> m_savedTranslation;
  bxCSlideEditView* m_pView = nullptr;
  std::unique_ptr<bxCEditTool> m_pCurrentTool;
  std::unique_ptr<bxCSelectTool> m_pSelectTool;
  bxCEditorHubClient m_hubClient;
  BOOL m_bBusy = FALSE;
  std::vector<std::unique_ptr<bxCEditTool>> m_retired;
  int m_nDepth = 0;
};
