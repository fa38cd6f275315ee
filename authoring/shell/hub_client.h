// bxCHubClient: a window's side of the hub exchange with the media
// catalogue. It registers the window with the hub library, negotiates the
// render formats of what is offered, pulls the pieces in, watches a drag
// that leaves the window and pushes the dragged objects out, and starts the
// catalogue through the hub. Without the hub library nothing registers and
// every path ends as a refused hub call.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/objects.h>

#include <optional>
#include <vector>

// One delivered piece: a file path as text (kind kHubModeFile, `first` 0),
// or the data in global memory with the object's name as text (kind
// kHubModeMemory). The receiver frees both handles.
struct bxHubDelivery {
  LONG kind = 0;
  CString text;
  HGLOBAL first = 0;
  HGLOBAL second = 0;
};

// Data classes and the render formats of the exchange.
constexpr WORD kHubClassPages = 64;
constexpr WORD kHubClassItems = 128;
constexpr WORD kHubFormatEnd = 499;
constexpr WORD kHubFormatSlide = 801;
constexpr WORD kHubFormatMaster = 802;
constexpr WORD kHubFormatPrintMaster = 803;
constexpr WORD kHubFormatItem = 901;
constexpr WORD kHubFormatPlainText = 1101;
constexpr WORD kHubFormatRichText = 1102;
constexpr WORD kHubFormatSkip = 0xFFFF;
constexpr WORD kHubModeMemory = 0x4000;
constexpr WORD kHubModeFile = 0x8000;
constexpr DWORD kHubCancelDrag = 0xFFFF;
// Messages of the hub's callback and the one the client posts.
constexpr UINT kHubMsgTarget = 0x35BF;
constexpr UINT kHubMsgArrived = 0x35C0;
constexpr UINT kHubMsgOffered = 0x6051;
constexpr UINT kHubMsgReady = 0x6053;
// The drag watch's window timer and period.
constexpr UINT_PTR kHubDragTimer = 6292;
constexpr UINT kHubDragPeriod = 100;
// The launch mode in which the catalogue is started for a choice.
constexpr LONG kHubLaunchChoose = 5;

// TRUE for the render formats that travel as a file name when the receiver may choose.
BOOL IsFileFormat(WORD format);

// The class, format and mode a media resource is offered in; FALSE for kinds
// the exchange does not know.
struct bxHubMediaOffer {
  WORD hubClass = 0;
  WORD format = 0;
  WORD mode = 0;
};
BOOL bxHubMediaOfferFor(qxObject* resource, bxHubMediaOffer* out);

class bxCHubClient {
 public:
  bxCHubClient();
  virtual ~bxCHubClient();
  bxCHubClient(const bxCHubClient&) = delete;
  bxCHubClient& operator=(const bxCHubClient&) = delete;

  // Once per client; `withLists` keeps copies of the two 0-terminated lists.
  BOOL Register(HWND window, BOOL withLists, const WORD* classes, const WORD* formats);
  void Unregister();
  BOOL IsRegistered() const { return m_hHub != 0; }

  // TRUE when registered and the format is in the kept list.
  virtual BOOL AcceptsFormat(UINT format, LPARAM value);
  // Keeps the point as the drop point (screen point, made a client point
  // unless it is (-1, -1)) and requests the dragged data; the drop point.
  virtual POINT RequestAt(POINT point);
  // Takes the next piece of the hub's data-ready message (wParam the mode
  // word, lParam the size of the first piece); FALSE when none is left.
  virtual BOOL TakeData(WPARAM wParam, LPARAM lParam, bxHubDelivery* out);

  // Starts the media catalogue through the hub and hands out what it sent
  // before the exchange ended; FALSE when nothing arrived.
  BOOL LaunchCatalogue(HWND window, const WORD* classes, const WORD* formats, LONG launchMode, BOOL plain,
                       bxHubDelivery* out);

  // The drag watch of a drag out of the window.
  BOOL StartDrag(HWND window, POINT point, qxObject* selection);
  BOOL IsDragging();
  BOOL EndDrag(HWND window, BOOL drop);
  // A tick of the watch's timer.
  void OnDragTimer();
  // The data pump of a drag out: renders what the hub asks for, piece by
  // piece; TRUE when a piece was sent.
  BOOL SendSelection(WORD format, BOOL byFile);

  // The program-wide client map.
  BOOL AddRef(HWND window);
  void Release();
  static bxCHubClient* FromWindow(HWND window);

  // The hub's callback; always 0.
  static LONG HubMessageHook(HWND window, UINT message, WPARAM first, LPARAM second, DWORD dataId);

  // Negotiates an offer: writes the choice over the offered block and asks
  // the hub for it; 0 when nothing is offered, else 1.
  LONG RequestData(DWORD dataId, HWND window, BOOL interactive, WORD mode, BOOL single);
  // Pulls one piece; returns whether more follow.
  BOOL GetData(DWORD dataId, HWND window, WORD* modeWord, DWORD* size, LONG* index, BOOL more);

  LONG GetRequestedCount() const { return m_nRequested; }
  POINT GetDropPoint() const { return m_ptDrop; }
  DWORD GetHubHandle() const { return m_hHub; }
  HWND GetOwnerWindow() const { return m_hOwner; }
  HWND GetTargetWindow() const { return m_hTarget; }

 protected:
  // The Object Storage choice: 0 Linked, 1 Embedded, -1 cancelled.
  virtual int ChooseStorage();
  // The Save dialog of a linked copy; FALSE when cancelled or for formats without one.
  virtual BOOL AskTargetFile(WORD format, CString* path);

 private:
  void ClearTransfer();
  void FreeOffer();
  void FreeDescription();
  // Builds the drag description of a list or single object; FALSE when empty.
  BOOL BuildDescription(qxObject* objectOrList);
  void RunWatch(BOOL withTime);
  BOOL RenderObject(WORD format, qxObject* object, BOOL byFile, HGLOBAL* out);
  BOOL RenderMedia(WORD format, qxObject* resource, BOOL byFile, HGLOBAL* out);

  LONG m_nRefs = 0;
  HWND m_hOwner = 0;
  DWORD m_hHub = 0;
  const WORD* m_pClasses = nullptr;
  const WORD* m_pFormats = nullptr;
  BOOL m_bArrived = FALSE;
  BOOL m_bIsFile = FALSE;
  CString m_text;
  HGLOBAL m_hData = 0;
  HGLOBAL m_hSecond = 0;
  HWND m_hTarget = 0;
  LONG m_nRequested = 0;
  LONG m_nLaunchMode = 0;
  HGLOBAL m_hOffer = 0;
  std::vector<WORD> m_chosenFormats;
  size_t m_nModeOffset = 0;
  BOOL m_bPending = FALSE;
  BOOL m_bInteractive = FALSE;
  // A data-ready message being taken piece by piece.
  BOOL m_bTaking = FALSE;
  WORD m_wTakeMode = 0;
  DWORD m_dwTakeSize = 0;
  LONG m_nTakeIndex = 0;
  // The drag watch.
  BOOL m_bWatching = FALSE;
  BOOL m_bDraggingOut = FALSE;
  POINT m_ptLast{0, 0};
  DWORD m_dwLastTime = 0;
  LONG m_nSpeed = 0;
  DWORD m_hDrag = 0;
  HWND m_hWatched = 0;
  // The drag description: 0-terminated class, format and mode lists.
  struct Description {
    std::vector<qxObject*> objects;
    std::vector<WORD> classes;
    std::vector<WORD> formats;
    std::vector<WORD> modes;
  };
  std::optional<Description> m_description;
  POINT m_ptDrop{0, 0};
  std::vector<WORD> m_ownClasses;
  std::vector<WORD> m_ownFormats;
};
