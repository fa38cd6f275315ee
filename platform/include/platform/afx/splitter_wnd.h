// CSplitterWnd: a child window that shows up to its maximum rows and
// columns of panes with split bars between them. A dynamic splitter makes
// the panes of a new row or column itself, from the view class and the
// document of its creation context, and deletes them again when a bar is
// dragged to close a pane (under the minimum size) or the row or column is
// deleted. Pane ids are AFX_IDW_PANE_FIRST + 16 x row + column. With
// WS_HSCROLL and WS_VSCROLL the splitter keeps the scroll bars: one under
// each column, one beside each row, shared by that column's or row's panes,
// and a split box at the start of the first bar while another row or
// column may still be made; dragging a split box splits there.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/geometry.h>

#include <memory>
#include <vector>

#define SPLS_DYNAMIC_SPLIT 0x0001
#define ID_WINDOW_SPLIT 0xE135
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10

class CScrollBar;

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
  // A static splitter of rows x cols panes (up to 16 each), which the
  // caller makes with CreateView; its panes never split or close. A bar
  // dragged moves between the two panes beside it only, and stops where
  // either would go below its minimum.
  BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = 0xE900);
  BOOL IsStatic() const { return static_; }
  // The pane at (row, col) made from `viewClass`, attached to the
  // context's document; it deletes itself when destroyed. In a static
  // splitter `initSize` is the pane's ideal width and height.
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
  // The shared bar under column `index` (SB_HORZ) or beside row `index`
  // (SB_VERT); null without that bar.
  CScrollBar* GetScrollBar(int bar, int index) const;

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
  // A shared bar's request goes to one pane of its column or row: the
  // active pane when it is there, else the first.
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  struct Track {
    int ideal;
    int minimum;
    int current;
  };
  // Which bars lie under a point: bit 1 a row bar, bit 2 a column bar,
  // with the index of the row above it and of the column left of it.
  int HitBars(POINT point, int* row = nullptr, int* col = nullptr) const;
  // Where the bar after track `index` starts.
  int BarStart(const std::vector<Track>& tracks, int index, int bar) const;
  // The tracked bar after track `index` moved by `delta` from where the
  // drag began.
  void MoveBar(bool row, int index, int delta);
  // Which split box lies under a point: the row box (beside the first row)
  // or the column box (under the first column), else 0.
  int HitSplitBoxes(POINT point) const;
  RECT SplitBoxRect(bool row) const;
  // Width of the vertical bars and height of the horizontal ones, 0 when
  // the splitter has none.
  int SharedBarWidth() const;
  int SharedBarHeight() const;
  // One shared bar per column and per row, ids by place.
  void SyncScrollBars();
  void ForwardScroll(UINT message, UINT code, UINT pos, CScrollBar* scrollBar);
  // A split box dragged far enough into the panes makes the split there,
  // which then follows the mouse like its bar.
  void TrackSplitBox(POINT point);
  BOOL MakePane(int row, int col, const CRuntimeClass* viewClass, CDocument* doc);
  // A second row (or column) with its panes; the row (or column) at
  // `index` removed with its panes.
  BOOL AddTrack(bool row, int before);
  void RemoveTrack(bool row, int index);
  CDocument* PaneDocument() const;
  void EndTracking(bool keep);
  // Lets the mouse go and gives the keyboard back.
  void StopCapture();

  int max_rows_ = 1;
  int max_columns_ = 1;
  bool static_ = false;
  CSize size_min_;
  bool shared_horizontal_ = false;
  bool shared_vertical_ = false;
  std::vector<std::unique_ptr<CScrollBar>> column_bars_;
  std::vector<std::unique_ptr<CScrollBar>> row_bars_;
  const CRuntimeClass* view_class_ = nullptr;
  std::vector<Track> rows_;
  std::vector<Track> columns_;
  int tracking_ = 0;
  // The bars being dragged: after this row and after this column.
  int track_row_ = 0;
  int track_column_ = 0;
  // The split box being dragged before it has split; whether the tracked
  // bar was made from a split box (cancelling it removes the new panes).
  int box_tracking_ = 0;
  bool box_split_ = false;
  POINT track_start_{};
  // The splitter takes the keyboard while a bar is dragged (Escape puts it
  // back) and returns it to this window afterwards.
  HWND focus_before_ = 0;
  std::vector<Track> saved_rows_, saved_columns_;
};
