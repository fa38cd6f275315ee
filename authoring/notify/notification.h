// One change notification of the authoring program: who sent it, its code
// and a value (often an engine object).
#pragma once

#include <platform/afx/object.h>
#include <platform/types.h>

class CWnd;

// Window message of a notification: wParam the code, lParam the
// bxCNotification; the result is ignored.
#define WM_BXNOTIFY 0x0800

// The notification codes of the program and what each one's value holds.
enum bxNotifyCode : LONG {
  bxNotifyPageSelection = 0,       // the active view's page-selection list
  bxNotifyActiveView = 1,          // none or the view
  bxNotifyPageSetup = 2,           // none
  bxNotifyViewActivated = 3,       // the view (activated or zoomed)
  bxNotifyPresentationReplaced = 4,  // 1 to start over
  bxNotifyItemSelection = 5,       // the item selection
  bxNotifyTextChanged = 6,         // none or the text object
  bxNotifyTextLayout = 7,          // the object or the item selection
  bxNotifyTextEditBegin = 8,       // the text object
  bxNotifyTextEditEnd = 9,         // the text object
  bxNotifyFloatingWindows = 19,    // none
  bxNotifySetNames = 20,           // none
  bxNotifyPageSelectionChanged = 21,  // none
  bxNotifyPageSet = 22,            // none
};

// Flags of bxCNotifier::Notify.
enum bxNotifyFlags : UINT {
  bxNotifyReplaceQueued = 1,  // first drop every queued notification of the code
  bxNotifyAtOnce = 2,         // send now instead of queueing
};

class bxCNotification : public CObject {
 public:
  bxCNotification(CWnd* sender, LONG code, DWORD_PTR data) : m_pSender(sender), m_nCode(code), m_data(data) {}

  CWnd* m_pSender;
  LONG m_nCode;
  DWORD_PTR m_data;
};
