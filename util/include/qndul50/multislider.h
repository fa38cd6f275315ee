// bxCMultiSlider: a slider with any number of thumbs on one value range,
// kept sorted by value, one of them current. Thumbs move by mouse and keys;
// with style BX_MSS_EDITABLE the user adds them by clicking the thumb band
// and removes them by dragging them off or pressing Delete. Every change is
// first offered to the parent (queries it may refuse) and then reported.
// Usable from dialog templates as class "bxCMultiSlider".
#pragma once

#include <platform/afx/wnd.h>
#include <qndul50/ctlclass.h>

#include <memory>
#include <vector>

#define BX_MSS_VERTICAL 0x1
#define BX_MSS_EDITABLE 0x2

// WM_COMMAND codes to the parent; GetNotify() is the record of the one
// being sent.
#define BX_MSN_QUERYSELECT 0x6000
#define BX_MSN_SELCHANGED 0x6001
#define BX_MSN_QUERYMOVE 0x6002
#define BX_MSN_MOVED 0x6003
#define BX_MSN_QUERYADD 0x6004
#define BX_MSN_ADDED 0x6005
#define BX_MSN_QUERYDRAGREMOVE 0x6006
#define BX_MSN_REMOVED 0x6007

class QNDUL_API bxCSliderThumb : public CObject {
 public:
  explicit bxCSliderThumb(LONG value = 0) : m_nValue(value) {}
  LONG m_nValue;
  // The thumb's value, 0 for none.
  static LONG GetValue(const bxCSliderThumb* thumb) { return thumb ? thumb->m_nValue : 0; }
};

// A notification's record. Queries start with result 1; the parent sets 0
// to refuse.
struct bxMultiSliderNotify {
  UINT code;
  bxCSliderThumb* thumb;   // the thumb concerned (none when adding)
  LONG value;              // its value, or the proposed, new or added value
  bxCSliderThumb* other;   // the current thumb (select query), the previous one (selection change)
  LONG otherValue;         // the other thumb's value; the present value (move query)
  LONG result;
};

struct bxMultiSliderDraw {
  class bxCMultiSlider* slider;
  HDC dc;
  RECT rect;
  BOOL vertical;
  BOOL current;
  BOOL enabled;
  BOOL focused;
};

class QNDUL_API bxCMultiSlider : public bxTRegisteredControl<bxCMultiSlider, CWnd> {
  DECLARE_DYNAMIC(bxCMultiSlider)
 public:
  static const bxControlClassInfo kClassInfo;

  bxCMultiSlider();
  ~bxCMultiSlider() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  virtual bxCSliderThumb* AddThumb(LONG value, BOOL notify, BOOL redraw);
  virtual BOOL RemoveThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw);
  virtual BOOL MoveThumb(bxCSliderThumb* thumb, LONG value, BOOL notify, BOOL redraw);
  virtual std::unique_ptr<bxCSliderThumb> CreateThumb(LONG value);
  virtual void DeleteThumb(std::unique_ptr<bxCSliderThumb> thumb);
  virtual void DrawThumb(const bxMultiSliderDraw& draw);
  virtual void DrawFocus(const bxMultiSliderDraw& draw);
  virtual void DrawGroove(const bxMultiSliderDraw& draw);
  virtual BOOL OnQueryAdd(LONG value);
  virtual BOOL OnQueryDragRemove(bxCSliderThumb* thumb);
  virtual BOOL OnQueryMove(bxCSliderThumb* thumb, LONG value);
  virtual BOOL OnQuerySelect(bxCSliderThumb* thumb);
  virtual void OnThumbAdded(bxCSliderThumb* thumb);
  virtual void OnThumbRemoved(bxCSliderThumb* thumb, LONG value);
  virtual void OnThumbMoved(bxCSliderThumb* thumb);
  virtual void OnSelectionChanged(bxCSliderThumb* previous, LONG previousValue);

  // The fraction is held to 0..1.
  bxCSliderThumb* AddThumbAtFraction(double fraction, BOOL notify, BOOL redraw);
  void RemoveAllThumbs(BOOL notify, BOOL redraw);
  void SelectThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw);
  void SetThumbSize(int width, int height);
  // Cursor resource ids (0: the default) over the band, the groove, a
  // thumb and while dragging.
  void SetCursors(UINT band, UINT groove, UINT thumb, UINT drag);

  bxCSliderThumb* GetCurrentThumb() const { return m_pCurrent; }
  int GetThumbCount() const { return static_cast<int>(m_thumbs.size()); }
  bxCSliderThumb* GetThumb(int index) const;
  const bxMultiSliderNotify* GetNotify() const { return m_stack.empty() ? nullptr : m_stack.back(); }
  const RECT& GetBandRect() const { return m_band; }
  const RECT& GetGrooveRect() const { return m_groove; }
  RECT GetThumbRect(const bxCSliderThumb* thumb) const;
  LONG ValueAt(POINT point) const;

  LONG m_nMin = 1;
  LONG m_nMax = 100;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL Vertical() const { return (GetStyle() & BX_MSS_VERTICAL) != 0; }
  BOOL Editable() const { return (GetStyle() & BX_MSS_EDITABLE) != 0; }
  LONG Clamp(LONG value) const;
  // Sends the record to the parent as the top of the stack; its result.
  LONG Send(bxMultiSliderNotify record);
  size_t IndexOf(const bxCSliderThumb* thumb) const;
  // Where a thumb of `value` goes: before the first thumb with a greater one.
  size_t InsertionPoint(LONG value) const;
  bxCSliderThumb* HitTest(POINT point) const;
  void Layout();
  void Repaint(BOOL erase = FALSE);
  void Paint(HDC target);
  BOOL OutsideForRemoval(POINT point) const;
  void OnButtonDown(POINT point);
  void OnMove(POINT point, WPARAM buttons);
  void OnButtonUp(POINT point);
  BOOL OnKey(UINT key, LPARAM flags);
  void SetCursorFor(POINT point);
  HCURSOR CursorFrom(UINT id, LPCSTR fallback) const;

  std::vector<std::unique_ptr<bxCSliderThumb>> m_thumbs;
  bxCSliderThumb* m_pCurrent = nullptr;
  LONG m_nLastValue = 0;
  BOOL m_bRemovable = FALSE;
  BOOL m_bOutside = FALSE;
  int m_nThumbWidth = 10;
  int m_nThumbHeight = 15;
  RECT m_inner{};
  RECT m_band{};
  RECT m_groove{};
  HDC m_hMemDC = 0;
  HBITMAP m_hBitmap = 0;
  HGDIOBJ m_hOldBitmap = 0;
  UINT m_cursors[4]{};
  std::vector<bxMultiSliderNotify*> m_stack;
};
