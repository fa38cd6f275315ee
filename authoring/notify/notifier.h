// The program-wide change-notification hub: windows register for codes
// and receive each notification of a code (but their own) as WM_BXNOTIFY,
// at once or when the queue is sent.
#pragma once

#include "notify/notification.h"
#include "notify/ptr_array.h"

#include <memory>
#include <vector>

class bxCNotifier {
 public:
  // Codes run from 0 to kMaxCode; a larger one finds no room, as when memory runs out.
  static constexpr LONG kMaxCode = 0xFFFF;

  bxCNotifier() = default;
  // Queued notifications are dropped unsent.
  ~bxCNotifier();
  bxCNotifier(const bxCNotifier&) = delete;
  bxCNotifier& operator=(const bxCNotifier&) = delete;

  // Adds the window to the code's receivers (a window may be added more
  // than once); its index among them, or -1 for no window or no room.
  INT_PTR Register(CWnd* window, LONG code);
  // Removes every occurrence of the window from the code's receivers, or
  // from every code's with code -1.
  void Unregister(CWnd* window, LONG code);
  // Makes a notification: bxNotifyReplaceQueued first drops the queued ones
  // of the code; bxNotifyAtOnce sends it now, else it is queued. A memory
  // failure loses it silently.
  void Notify(CWnd* sender, LONG code, DWORD_PTR data, UINT flags);
  // Sends the notification to the code's receivers in registration order,
  // except its sender. Windows registered while it sends are not reached;
  // a window unregistered meanwhile gets nothing more from it.
  void Send(bxCNotification* notification);
  // Sends what is queued when it begins, in order; notifications queued by
  // the receivers meanwhile wait for the next call.
  void SendQueued();
  void ClearQueue();
  // The queue index of the first queued notification of the code, -1 when none.
  INT_PTR FindQueued(LONG code) const;
  INT_PTR GetQueueCount() const { return static_cast<INT_PTR>(queue_.size()); }
  BOOL IsQueueEmpty() const { return queue_.empty(); }

 private:
  std::vector<std::unique_ptr<bxCPtrArray>> registrations_;
  std::vector<std::unique_ptr<bxCNotification>> queue_;
};
