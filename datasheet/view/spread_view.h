// bxCSpreadView: the editor's grid window over a sheet. It paints through
// the grid painter and turns mouse and keys into the grid's rules.
#pragma once

#include <platform/afx/document.h>

#include "document/spread_doc.h"
#include "view/grid_geometry.h"
#include "view/grid_input.h"

#include <memory>
#include <string>

// What the view asks of its frame: the edit bar and the status bar's
// cell-reference pane.
class bxCEditorSink {
 public:
  virtual ~bxCEditorSink() = default;
  // With a text: the typed characters, caret at the end; without: the
  // active cell's text, all selected.
  virtual void StartEdit(const std::string* text) = 0;
  virtual void ShowCellReference(const std::string& reference) = 0;
  // Opens the context menu at a screen point; the menu is the caller's.
  virtual void ShowContextMenu(HMENU menu, POINT screen) = 0;
};

class bxCSpreadView : public CView {
  DECLARE_DYNCREATE(bxCSpreadView)
 public:
  bxCSpreadView();
  ~bxCSpreadView() override;

  BOOL CreateGrid(CWnd* parent, const RECT& rect, UINT id, bxCSpreadsheetDoc* sheet, bxCEditorSink* sink);
  bxCSpreadsheetDoc* GetSheet() const { return static_cast<bxCSpreadsheetDoc*>(m_pDocument); }
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  // A new pane copies the scroll position of the frame's active pane.
  void OnInitialUpdate() override;
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

  // Where the pane sits in a splitter (0 by 0 outside one).
  void SetPanePlace(int paneRows, int paneColumns, int row, int column);
  const bxGridPane& Pane() const { return pane_; }
  // Scrolls to the position a scroll-bar code gives; true when it moved.
  bool ScrollTo(int code, int32_t position, bool horizontal);
  // The same scroll for the splitter pane that shares this pane's column
  // (horizontal) or row.
  void MirrorScroll(int code, int32_t position, bool horizontal);
  void MakeCellVisible(int32_t column, int32_t row);
  void ShowReference();
  // The context menu with the column or row items the selection rules out removed.
  HMENU BuildContextMenu() const;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnCancelMode();

  DECLARE_MESSAGE_MAP()

 private:
  void ButtonDown(POINT point, UINT flags);
  // A mouse position while the button is held or the mouse just moves:
  // outside the client the pane scrolls towards it (timer 200 repeating
  // that), then the running operation follows it or the cursor shows what
  // a press would start.
  void TrackMouse(POINT point);
  void StopAutoScroll();
  // A scroll of this pane and of the pane sharing its column or row.
  void ScrollBoth(int code, int32_t position, bool horizontal);
  void ButtonUp(POINT point);
  void AbandonTracking();
  void DrawXorLine(LONG position, bool vertical);
  POINT ClampToClient(POINT point) const;
  // Attaches the tracker to the document and finds the frame's edit bar.
  void Attach(bxCSpreadsheetDoc* sheet, bxCEditorSink* sink);
  // Whether this pane draws the active cell's frame.
  bool IsActivePane() const;

  bxGridPane pane_;
  bxCEditorSink* sink_ = nullptr;
  std::unique_ptr<bxCGridTracker> tracker_;
  int32_t anchorColumn_ = 0;
  int32_t anchorRow_ = 0;
  int32_t autoScrollTimerOn_ = 0;
};
