// Command targets and message maps. A class's message map is a table of
// entries, each naming a message (or command, notification, reflected
// message) and a dispatcher generated for the handler's own signature, so
// every handler is called with its arguments cracked and typed; maps chain
// to the base class's map.
#pragma once

#include <platform/afx/object.h>
#include <platform/user/messages.h>

class CCmdTarget;
class CCmdUI;

// The message being dispatched, as one map entry's dispatcher sees it.
struct AFX_DISPATCH {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int nCode;     // notification code of a command or WM_NOTIFY
  UINT nID;      // id of the command or control
  void* pExtra;  // CCmdUI* for CN_UPDATE_COMMAND_UI, AFX_NOTIFY* for WM_NOTIFY
  LRESULT lResult;
};

// Calls the entry's handler; FALSE when the handler declined (the _EX
// forms), so routing goes on.
using AFX_PDISPATCH = BOOL (*)(CCmdTarget& target, AFX_DISPATCH& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_*, WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE + one of them
  UINT nCode;     // control notification code, 0 for plain messages
  UINT nID;       // first control id, 0 for plain messages
  UINT nLastID;   // last control id of a range
  AFX_PDISPATCH pfnDispatch;
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: where the message's id is kept
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY's extra: the header and where the handler's answer goes.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Command notification codes routed through OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Messages reflected from a parent back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00

#define afx_msg

class PLATFORM_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (nCode CN_COMMAND or a control notification), a
  // CN_UPDATE_COMMAND_UI query (pExtra is the CCmdUI*) or a WM_NOTIFY
  // (nCode is the notification code OR'ed with WM_NOTIFY << 16, pExtra an
  // AFX_NOTIFY*) through this target's map and its bases' maps.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // The first entry of the map chain for `message`, `code` and `id`.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The generation of the command routes: it moves whenever a window is made
// or destroyed, a frame's active view or a view's document changes, and
// whenever a target's own OnCmdMsg routing changes what it passes on to
// (the override says so through AfxCommandRoutesChanged). Whether a command
// has a handler on a route, and which update handler the route asks first,
// depend on nothing else, so an answer learnt from a route holds while the
// generation stays. An override that answers a query itself, rather than
// passing it on, does so the same way for as long as the generation stays.
PLATFORM_API UINT AfxGetCommandRouteGeneration();
PLATFORM_API void AfxCommandRoutesChanged();

// Leaves the class in its protected section, where handlers usually go.
#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass [[maybe_unused]] = theClass;                                     \
    using TheBaseClass = baseClass;                                                  \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                     \
  { 0, 0, 0, 0, nullptr, nullptr }                                                     \
  }                                                                           \
  ;                                                                           \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                \
  }
