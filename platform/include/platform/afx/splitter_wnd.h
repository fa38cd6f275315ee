// CSplitterWnd: a child window that shows up to its maximum rows and
// columns of panes with split bars between them. A dynamic splitter makes
// the panes of a new row or column itself, from the view class and the
// document of its creation context, and deletes them again when a bar is
// dragged to close a pane (under the minimum size) or the row or column is
// deleted. Panes carry the splitter's scroll-bar styles themselves; their
// ids are AFX_IDW_PANE_FIRST + 16 x row + column.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/geometry.h>

#include <vector>

#define SPLS_DYNAMIC_SPLIT 0x0001
#define ID_WINDOW_SPLIT 0xE135

class PLATFORM_API CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  CSplitterWnd() = default;
  ~CSplitterWnd() override;

  using CWnd::Create;
  // A dynamic splitter of at most maxRows x maxCols (1 or 2 each) with its
  // first pane made from the context's view class.
  BOOL Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
              UINT id = 0xE900);
  // The pane at (row, col) made from `viewClass`, attached to the
  // context's document; it deletes itself when destroyed.
  virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize, CCreateContext* context);

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  int GetMaxRowCount() const { return max_rows_; }
  int GetMaxColumnCount() const { return max_columns_; }
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return 0xE900 + 16 * row + col; }
  BOOL IsChildPane(const CWnd* wnd, int* row, int* col) const;
  // The frame's active view when it is a pane of this splitter.
  CWnd* GetActivePane(int* row = nullptr, int* col = nullptr) const;

  // Heights of rows and widths of columns: the ideal size and the minimum
  // below which dragging closes the pane. The last row or column takes
  // what is left.
  void SetRowInfo(int row, int ideal, int minimum);
  void GetRowInfo(int row, int& current, int& minimum) const;
  void SetColumnInfo(int col, int ideal, int minimum);
  void GetColumnInfo(int col, int& current, int& minimum) const;

  // A second row whose top is `cyBefore` below the splitter's top; the
  // new panes get their initial update. FALSE at the maximum.
  virtual BOOL SplitRow(int cyBefore);
  virtual BOOL SplitColumn(int cxBefore);
  // The row's panes destroyed and the rows below moved up; the last row
  // stays.
  virtual void DeleteRow(int row);
  virtual void DeleteColumn(int col);
  // Splits what can still be split at the middle of the splitter.
  virtual BOOL DoKeyboardSplit();
  virtual void RecalcLayout();

  // Width of a split bar.
  int m_cxSplitter = 7;
  int m_cySplitter = 7;

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnCancelMode();
  DECLARE_MESSAGE_MAP()

 private:
  struct Track {
    int ideal;
    int minimum;
    int current;
  };
  // Which bars lie under a point: bit 1 the row bar, bit 2 the column bar.
  int HitBars(POINT point) const;
  BOOL MakePane(int row, int col, const CRuntimeClass* viewClass, CDocument* doc);
  // A second row (or column) with its panes; the row (or column) at
  // `index` removed with its panes.
  BOOL AddTrack(bool row, int before);
  void RemoveTrack(bool row, int index);
  CDocument* PaneDocument() const;
  void EndTracking(bool keep);

  int max_rows_ = 1;
  int max_columns_ = 1;
  CSize size_min_;
  DWORD pane_style_ = 0;
  const CRuntimeClass* view_class_ = nullptr;
  std::vector<Track> rows_;
  std::vector<Track> columns_;
  int tracking_ = 0;
  POINT track_start_{};
  Track saved_row_{}, saved_column_{};
};
