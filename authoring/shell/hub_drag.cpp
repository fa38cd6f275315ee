// The drag watch of the hub client: a drag that leaves the window fast, or
// goes far, becomes a hub drag; coming back cancels it.
#include "shell/hub_client.h"

#include "shell/hub_library.h"

#include <objects/walk_helpers.h>
#include <platform/clock.h>
#include <platform/process.h>
#include <platform/rect.h>
#include <platform/user.h>
#include <qnden50/editing.h>

#include <cstdlib>

namespace {

// 20 pixels per second in the watch's speed unit (pixels × 1024 per second).
constexpr LONG kSlowSpeed = 20480;

// The timer passes just the window, so the client is looked up in the program-wide map that
// StartDrag enters through AddRef; a tick for a window without a client does nothing.
void CALLBACK DragTimerProc(HWND window, UINT, UINT_PTR, DWORD) {
  if (bxCHubClient* client = bxCHubClient::FromWindow(window)) client->OnDragTimer();
}

BOOL OfProcess(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process == ::GetCurrentProcessId();
}

}  // namespace

// Walks the selection into parallel lists: entry i of objects, classes and modes belongs to one
// object, while formats holds a 0-terminated run for each. An item linked to media of format 402
// followed by a slide gives formats 901, 402, 0, 801, 0 and classes 128, 64, 0. SendSelection
// later walks objects in this order.
BOOL bxCHubClient::BuildDescription(qxObject* objectOrList) {
  Description description;
  auto add = [&](qxObject* object) {
    const DWORD type = TypeCodeOf(object);
    if ((type & 0xFF00) == qxClassItem) {
      description.objects.push_back(object);
      description.classes.push_back(kHubClassItems);
      description.formats.push_back(kHubFormatItem);
      qxObject* resource = nullptr;
      bxHubMediaOffer media;
      if (qxGetLinkedObject(object, 1024, &resource) == qxOK && bxHubMediaOfferFor(resource, &media))
        description.formats.push_back(media.format);
      description.formats.push_back(0);
      description.modes.push_back(kHubModeMemory);
    } else if (type == qxTypeSlide || type == qxTypeMaster || type == qxTypePrintMaster) {
      description.objects.push_back(object);
      description.classes.push_back(kHubClassPages);
      description.formats.push_back(type == qxTypeSlide    ? kHubFormatSlide
                                    : type == qxTypeMaster ? kHubFormatMaster
                                                           : kHubFormatPrintMaster);
      description.formats.push_back(0);
      description.modes.push_back(kHubModeMemory);
    } else if ((type & 0xFF00) == qxClassResource) {
      bxHubMediaOffer media;
      // Media without a known offer is skipped before anything is pushed, which keeps the lists in
      // step.
      if (!bxHubMediaOfferFor(object, &media)) return;
      description.objects.push_back(object);
      description.classes.push_back(media.hubClass);
      description.formats.push_back(media.format);
      description.formats.push_back(0);
      description.modes.push_back(media.mode);
    }
  };
  if (TypeCodeOf(objectOrList) == qxTypeObjectList) {
    bxCIterator walk;
    qxObject* member = nullptr;
    for (LONG status = FindFirstMember(objectOrList, &walk, &member); status == qxOK && member != nullptr;
         status = qxGetNext(&walk, &member))
      add(member);
  } else if (objectOrList != nullptr) {
    add(objectOrList);
  }
  if (description.objects.empty()) return FALSE;
  description.classes.push_back(0);
  description.modes.push_back(0);
  m_description = std::move(description);
  return TRUE;
}

void bxCHubClient::FreeDescription() { m_description.reset(); }

// The old description goes first, so a refused start leaves nothing for RunWatch or SendSelection
// to use. AddRef is the last check and is balanced by Release in EndDrag.
BOOL bxCHubClient::StartDrag(HWND window, POINT point, qxObject* selection) {
  FreeDescription();
  if (m_hHub == 0) return FALSE;
  if (!BuildDescription(selection)) return FALSE;
  if (!AddRef(window)) return FALSE;
  m_hWatched = window;
  ::SetTimer(window, kHubDragTimer, kHubDragPeriod, &DragTimerProc);
  m_bDraggingOut = FALSE;
  m_bWatching = TRUE;
  m_ptLast = point;
  m_dwLastTime = ::timeGetTime();
  m_nSpeed = 0;
  m_hDrag = 0;
  return TRUE;
}

void bxCHubClient::OnDragTimer() {
  if (m_bWatching) RunWatch(TRUE);
}

BOOL bxCHubClient::IsDragging() {
  if (m_bWatching) RunWatch(FALSE);
  return m_bDraggingOut;
}

// Both callers share the decision on whether the pointer has left, but just the timer passes
// withTime. IsDragging reuses the last measured speed, so frequent polling does not shorten the
// interval it is measured over.
void bxCHubClient::RunWatch(BOOL withTime) {
  const bxHubLibrary* hub = bxGetHubLibrary();
  if (hub == nullptr || !m_description) return;
  POINT screen{};
  ::GetCursorPos(&screen);
  POINT client = screen;
  ::ScreenToClient(m_hWatched, &client);
  if (withTime) {
    const DWORD now = ::timeGetTime();
    // Unsigned subtraction stays right when the millisecond clock wraps to 0.
    const DWORD elapsed = now - m_dwLastTime;
    if (elapsed > 0) {
      // Two pixels in 100 ms give 2 * 1024000 / 100 = 20480, which already fails the test against
      // kSlowSpeed. The 64-bit product and the cap keep a large jump within LONG.
      const LONGLONG moved = std::llabs(LONGLONG{client.x} - m_ptLast.x) + std::llabs(LONGLONG{client.y} - m_ptLast.y);
      m_nSpeed = static_cast<LONG>(std::min<LONGLONG>(moved * 1024000 / elapsed, 0x7FFFFFFF));
    }
    m_ptLast = client;
    m_dwLastTime = now;
  }
  // With a scroll bar height of 16 the margin is 24: inner lies 24 pixels within the client area
  // and outer reaches 48 beyond it.
  const LONG margin = ::GetSystemMetrics(SM_CYHSCROLL) * 3 / 2;
  RECT rect{};
  ::GetClientRect(m_hWatched, &rect);
  const RECT inner{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
  const RECT outer{rect.left - 2 * margin, rect.top - 2 * margin, rect.right + 2 * margin, rect.bottom + 2 * margin};
  const HWND under = ::WindowFromPoint(screen);
  const BOOL ours = under == 0 || under == m_hWatched || ::IsChild(m_hWatched, under) || OfProcess(under);
  BOOL inside = FALSE;
  // Within inner the speed does not matter, but a window of another process lying on top counts as
  // outside. Between inner and outer a slow pointer still counts as inside, whichever window is
  // under it; beyond outer it is outside at any speed.
  if (::PtInRect(&inner, client))
    inside = ours;
  else
    inside = ::PtInRect(&outer, client) && m_nSpeed < kSlowSpeed;
  if (!m_bDraggingOut && !inside) {
    m_hDrag = hub->StartDrag(m_hHub, m_hWatched, m_description->classes.data(), m_description->modes.data(),
                             m_description->formats.data());
    m_bDraggingOut = TRUE;
  } else if (m_bDraggingOut && inside) {
    // m_bDraggingOut is set even when the hub returned no drag, so the handle is checked before
    // anything is cancelled.
    if (m_hDrag != 0) {
      hub->MouseMove(m_hHub, m_hWatched, screen.x, screen.y);
      hub->EndDrag(kHubCancelDrag);
    }
    ::SetCursor(::LoadCursorA(0, IDC_ARROW));
    m_bDraggingOut = FALSE;
  } else if (m_bDraggingOut) {
    hub->MouseMove(m_hHub, m_hWatched, screen.x, screen.y);
  }
}

BOOL bxCHubClient::EndDrag(HWND window, BOOL drop) {
  if (!m_bWatching || window != m_hWatched) return FALSE;
  if (m_bDraggingOut) {
    if (const bxHubLibrary* hub = bxGetHubLibrary()) {
      HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
      hub->EndDrag(drop ? m_hHub : kHubCancelDrag);
      ::SetCursor(old);
    }
  }
  ::KillTimer(m_hWatched, kHubDragTimer);
  Release();
  m_bWatching = FALSE;
  m_bDraggingOut = FALSE;
  m_hDrag = 0;
  m_hWatched = 0;
  return TRUE;
}
