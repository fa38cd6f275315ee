// bxCRulerWnd: the thin measuring strip beside a view. It draws labelled
// major ticks, medium and minor ticks in inches, millimetres or pixels at
// a zoom, an optional sunken band for the page, markers of subclasses and
// a one-pixel inverted line that follows the mouse cursor; subclasses
// change the scale, add markers or report the page's extent through the
// virtual operations below.
#pragma once

#include <platform/afx/dc.h>
#include <platform/afx/wnd.h>

class bxCBitmapMenu;
class bxCMultiTimer;

// The ruler's unit menu: popup 2 of the program's context-menu resource,
// with the commands of inches, millimetres and pixels.
#define BX_IDR_CONTEXT_MENUS 551
#define BX_RULER_UNITS_POPUP 2
#define BX_ID_RULER_INCHES 42062
#define BX_ID_RULER_MILLIMETRES 42063
#define BX_ID_RULER_PIXELS 42064

class bxCRulerWnd : public CWnd {
 public:
  // Unit indices of unitIndex.
  static constexpr int kInches = 0;
  static constexpr int kMillimetres = 1;
  static constexpr int kPixels = 2;
  // The cursor mark's entry on the main window's multi-timer.
  static constexpr UINT kMarkTimerId = 0;
  static constexpr DWORD kMarkTimerInterval = 1000;

  explicit bxCRulerWnd(BOOL vertical);
  ~bxCRulerWnd() override;

  // A visible, bordered child with an empty rectangle and the control id.
  using CWnd::Create;
  BOOL Create(CWnd* parent, UINT id);
  // Without a class of its own, the window class of the rulers (double
  // clicks, the arrow cursor, no background brush: the paint fills it).
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  static int GetThickness() { return 16; }
  // With `move`, places the ruler along its edge of the parent's client
  // area; always repaints and recomputes the tick spacing.
  void RecalcLayout(BOOL move);
  void SetZoom(int perMille);
  // Unit codes 1 inches, 5 millimetres, 3 pixels; another code is ignored.
  void SetUnits(LONG code);
  void ScrollBy(int delta);
  void ComputeTickSpacing();
  void Paint(CDC* dc, const RECT& rect, BOOL drawMarks, BOOL drawBackground, BOOL drawCursorMark);
  // Moves the one-pixel mark; without a dc the old one is erased first.
  void MoveCursorMark(int position, CDC* dc);
  // The mark to where the mouse cursor is.
  void TrackCursor();

  BOOL IsVertical() const { return m_bVertical; }
  int GetZoom() const { return m_nZoom; }
  int GetOrigin() const { return m_nOrigin; }
  int GetFirstTick() const { return m_nFirstTick; }
  int GetLabelStep() const { return m_nLabelStep; }
  int GetMediumDivisor() const { return m_nMediumDivisor; }
  int GetSubdivisions() const { return m_nSubdivisions; }
  int GetMarkPos() const { return m_nMarkPos; }
  int GetUnitIndex() const { return m_nUnitIndex; }
  // The command of the unit menu's item of a unit index, 0 for none.
  static UINT CommandOfUnit(int unitIndex);
  // Loads the unit menu with the current unit's item marked.
  BOOL PrepareUnitMenu(bxCBitmapMenu* menu);

  virtual void SetScrollPos(int position);
  virtual void GetPageRange(int* low, int* high);
  virtual int GetMarkCount();
  virtual BOOL GetMarkRect(const RECT& ruler, int index, RECT* rect);
  // Answers the row count; the arrays stay the ruler's.
  virtual int GetStepTables(const int** steps, const int** mediumLimits, const int** minimumSubdivisions);
  virtual int UnitsToPixels(int value);
  virtual int PixelsToUnits(int pixel);
  virtual void DrawLabel(CDC* dc, int x, int y, int value);
  virtual void DrawMark(CDC* dc, const RECT& ruler, int index);
  virtual int GetUnitsPerLabel();

 protected:
  // The width of the text "9.9" in the GUI font on the screen, which no
  // two labels may come closer than.
  virtual int MeasureLabelWidth();
  // The screen's logical pixels per inch across the ruler's length.
  int PixelsPerInch() const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // The multi-timer of the parent's frame, the main window's else.
  static bxCMultiTimer* FindTimers(CWnd* wnd);
  void InvertMarkLine(CDC* dc, int position, int low, int high);

  BOOL m_bVertical;
  int m_nZoom = 1000;
  int m_nOrigin = 0;
  int m_nFirstTick = 0;
  int m_nLabelStep = -1;
  int m_nMediumDivisor = 1;
  int m_nSubdivisions = 1;
  int m_nMarkPos = -1;
  int m_nUnitIndex = -1;
  bxCMultiTimer* m_pTimers = nullptr;
};
