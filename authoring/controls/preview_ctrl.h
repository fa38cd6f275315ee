// The preview control: a child window showing one engine object as a still
// (from an off-screen bitmap) and, on request, playing it, stepped by the
// control's own 50 ms timer. Dialog templates place it as class
// "bxCPreviewCtrl"; what happens reaches the parent as WM_COMMAND codes.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <qndul50/ctlclass.h>
#include <qnden50/objects.h>

// Flag bits.
#define BX_PVF_DOUBLESIZE 0x1  // the still may be up to twice the object's size
#define BX_PVF_FORGETSOUND 0x2  // a stopped sound is forgotten (a sound has no still)
#define BX_PVF_TICKS 0x4        // each tick while playing notifies the parent

// Notification codes.
#define BX_PVN_CLICK 1
#define BX_PVN_RCLICK 2
#define BX_PVN_DBLCLK 3
#define BX_PVN_RDBLCLK 4
#define BX_PVN_TICK 5
#define BX_PVN_PLAYING 6
#define BX_PVN_STOPPED 7

using qxPlayOptions = qxPlayRecord;
class bxCPreviewCtrl;
// Draws the still instead of the engine: memory DC, rectangle, held object.
typedef LONG (*bxPreviewDrawProc)(HDC dc, const RECT* rect, qxObject* object);

class bxCPreviewCtrl : public bxTRegisteredControl<bxCPreviewCtrl, CWnd> {
 public:
  static const bxControlClassInfo kClassInfo;
  static constexpr UINT kTimerId = 1;
  static constexpr UINT kTickMilliseconds = 50;

  bxCPreviewCtrl();
  ~bxCPreviewCtrl() override;

  BOOL Play(qxObject* object);
  BOOL Stop();
  // Stops, and shows the object (null: the empty frame) from frame 0.
  BOOL Restart(qxObject* object);
  BOOL SetObject(bxPreviewDrawProc callback, qxObject* object);
  BOOL Replay();
  BOOL SetFrame(int frame);
  int GetFrame() const { return m_nFrame; }
  void SetPlayData(const qxPlayOptions* options);
  void SetFlags(int flags) { m_nFlags = flags; }
  int GetFlags() const { return m_nFlags; }
  qxObject* GetObject() const { return m_pObject; }
  BOOL IsPlaying() const { return m_bPlaying; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL Render(qxObject* object);
  void DrawFrame(HDC dc, RECT rect) const;
  void Notify(WORD code);
  void OnTimerTick();
  void OnPaint();

  qxObject* m_pObject = nullptr;
  qxPlayOptions m_options{};
  HDC m_hMemDC = 0;
  HBITMAP m_hBitmap = 0;
  SIZE m_bitmapSize{};
  bxPreviewDrawProc m_pfnDraw = nullptr;
  BOOL m_bPlaying = FALSE;
  int m_nFrame = 0;
  int m_nFlags = BX_PVF_DOUBLESIZE | BX_PVF_FORGETSOUND;
};

// Registers "bxCPreviewCtrl" once; the class name.
LPCSTR RegisterPreviewCtrlClass();
// Replaces `rect` by the largest rectangle of the object's proportions
// centred in it, no larger than the object's own size (twice it with flag
// 0). FALSE, the rectangle unchanged, when the object has no size.
BOOL FitRectToObjectAspect(qxObject* object, RECT* rect, int flag);
// Draws the object through the engine into the rectangle of the device
// context: an actor at `frame`, a page item by item with `live`. The
// engine's status.
LONG DrawObjectInRect(HDC dc, qxObject* object, const RECT& rect, int frame = 0, LONG live = 0);
