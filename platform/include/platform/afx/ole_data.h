// Data exchange inside the process without OLE servers: a data source
// holding global memory by clipboard format, put on the clipboard or
// dragged with the mouse; a data object reading from either; and drop
// targets registered per window, with the four handlers a drag calls.
// A drop source decides when a press becomes a drag and how the drag goes on.
// Formats the clipboard keeps as handles travel as blocks of their bytes:
// CF_ENHMETAFILE as the metafile's bits; CF_METAFILEPICT as the mapping
// mode and the x and y extents (32 bits each, little-endian), then the
// metafile's bits.
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/geometry.h>
#include <platform/ole.h>
#include <platform/types.h>

#include <utility>
#include <vector>

class CWnd;
class COleDataSource;
class COleDropSource;

// The key-state bit of Alt in a drag (beside MK_CONTROL, MK_SHIFT, ...).
#define MK_ALT 0x0020

typedef DWORD DROPEFFECT;
typedef UINT CLIPFORMAT;
typedef LONG SCODE;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000u

// What a drop source answers a drag's loop.
#define DRAGDROP_S_DROP ((SCODE)0x00040100L)
#define DRAGDROP_S_CANCEL ((SCODE)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((SCODE)0x00040102L)

#define DVASPECT_CONTENT 1
#define TYMED_HGLOBAL 1

// A format as a data object lists it.
struct FORMATETC {
  CLIPFORMAT cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

class PLATFORM_API COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)
 public:
  COleDataSource() = default;
  ~COleDataSource() override;

  // Takes the block; one block per format, a later one replacing it.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL data, LPFORMATETC = nullptr);
  // Frees every block.
  void Empty();
  // Copies of every format on the clipboard (text reaches the desktop's);
  // the object stays the caller's.
  void SetClipboard();

  // Drags the data with the mouse: the drop source (the framework's own
  // when none is given) first decides whether the press becomes a drag,
  // then is asked at every button and key change whether the drag goes on,
  // drops or is cancelled. Over a window with a registered drop target,
  // the target's handlers are asked with the key state and point; Ctrl
  // copies, Ctrl+Shift links, else the data moves (as far as `allowed` and
  // the target let it). A cancel, or a drop where no target takes it, gives
  // DROPEFFECT_NONE. `startRect` (screen coordinates) is the rectangle the
  // mouse must leave to start the drag; without it, a few pixels around the
  // mouse.
  DROPEFFECT DoDragDrop(DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

  BOOL HasFormat(CLIPFORMAT format) const;
  // A copy of the format's block for the caller to free; 0 when it is not held.
  HGLOBAL CopyGlobalData(CLIPFORMAT format) const;
  const std::vector<std::pair<CLIPFORMAT, HGLOBAL>>& Formats() const { return formats_; }

 private:
  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> formats_;
};

class PLATFORM_API COleDropSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDropSource)
 public:
  COleDropSource() = default;

  // Waits, holding the mouse on `window`, until the press becomes a drag:
  // TRUE once the mouse leaves the start rectangle or the press has been
  // held longer than the drag delay; FALSE when a button goes up, Escape
  // is pressed or a second button joins the first before that.
  virtual BOOL OnBeginDrag(CWnd* window);
  // Asked as the drag begins and at every change of the buttons and keys
  // while it runs:
  // Escape cancels; once no mouse button is down the drag drops (cancels
  // when it never started); else S_OK.
  virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
  // The cursor for the effect the target under the mouse would take.
  virtual SCODE GiveFeedback(DROPEFFECT effect);

  // Set while a drag runs (DoDragDrop sets it when OnBeginDrag answers TRUE).
  BOOL m_bDragStarted = FALSE;
  // Screen coordinates.
  CRect m_rectStartDrag;

  // Milliseconds a press is held before it becomes a drag, and the
  // distance in pixels the mouse moves around the press to start one.
  static UINT nDragDelay;
  static UINT nDragMinDist;
};

class PLATFORM_API COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject() = default;

  // Reads from a data source of the process (a drag's).
  void Attach(COleDataSource* source);
  // Reads from the clipboard.
  BOOL AttachClipboard();
  void Release();

  BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC = nullptr);
  // A copy of the data for the caller to free; 0 when it is not there.
  HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC = nullptr);
  void BeginEnumFormats();
  BOOL GetNextFormat(LPFORMATETC format);

 private:
  COleDataSource* source_ = nullptr;
  bool clipboard_ = false;
  std::vector<CLIPFORMAT> enumerated_;
  size_t next_ = 0;
};

class PLATFORM_API COleDropTarget : public CCmdTarget {
  DECLARE_DYNAMIC(COleDropTarget)
 public:
  COleDropTarget() = default;
  // Revokes the registration.
  ~COleDropTarget() override;

  // Drags over `window` (and its children without a target of their own)
  // ask this target. FALSE when the window already has one.
  BOOL Register(CWnd* window);
  void Revoke();
  CWnd* GetWindow() const { return window_; }

  // The defaults ask the window when it is a view (CView's handlers); other
  // windows take what the keys ask for on enter and over, and drop it.
  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);

  // The target registered for a window, or null.
  static COleDropTarget* FromWindow(HWND window);

 private:
  CWnd* window_ = nullptr;
};

// The effect the keys of a drag ask for: Ctrl+Shift links, Ctrl copies,
// else move.
PLATFORM_API DROPEFFECT AfxDropEffectOfKeys(DWORD keyState);
