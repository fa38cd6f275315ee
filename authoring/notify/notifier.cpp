#include "notify/notifier.h"

#include <platform/afx/wnd.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <span>
#include <vector>

namespace {

DWORD_PTR windowValue(CWnd* window) { return reinterpret_cast<DWORD_PTR>(window); }

}  // namespace

bxCNotifier::~bxCNotifier() = default;

INT_PTR bxCNotifier::Register(CWnd* window, LONG code) {
  if (!window || code < 0 || code > kMaxCode) return -1;
  try {
    const auto index = static_cast<size_t>(code);
    if (registrations_.size() <= index) registrations_.resize(index + 1);
    if (!registrations_[index]) registrations_[index] = std::make_unique<bxCPtrArray>();
    return registrations_[index]->Add(windowValue(window));
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

void bxCNotifier::Unregister(CWnd* window, LONG code) {
  const DWORD_PTR value = windowValue(window);
  auto removeFrom = [value](bxCPtrArray& windows) {
    for (INT_PTR i = windows.GetCount() - 1; i >= 0; --i)
      if (windows[i] == value) windows.RemoveAt(i);
  };
  if (code == -1) {
    for (auto& windows : registrations_)
      if (windows) removeFrom(*windows);
    return;
  }
  if (code >= 0 && static_cast<size_t>(code) < registrations_.size() && registrations_[code])
    removeFrom(*registrations_[code]);
}

void bxCNotifier::Notify(CWnd* sender, LONG code, DWORD_PTR data, UINT flags) {
  if (flags & bxNotifyReplaceQueued)
    std::erase_if(queue_, [code](const auto& queued) { return queued->m_nCode == code; });
  // Sent at once, the notification lives as long as the sending.
  if (flags & bxNotifyAtOnce) {
    bxCNotification notification(sender, code, data);
    Send(&notification);
    return;
  }
  try {
    queue_.push_back(std::make_unique<bxCNotification>(sender, code, data));
  } catch (const std::bad_alloc&) {
  }
}

void bxCNotifier::Send(bxCNotification* notification) {
  if (!notification) return;
  const LONG code = notification->m_nCode;
  if (code < 0 || static_cast<size_t>(code) >= registrations_.size() || !registrations_[code]) return;
  // The receivers as they stand now: what they register meanwhile waits for the next notification.
  // A few receivers, the usual case, are copied without asking for memory.
  const bxCPtrArray& current = *registrations_[code];
  const auto count = static_cast<size_t>(current.GetCount());
  DWORD_PTR few[8];
  std::vector<DWORD_PTR> many;
  std::span<const DWORD_PTR> receivers;
  if (count <= std::size(few)) {
    std::copy_n(current.GetData(), count, few);
    receivers = {few, count};
  } else {
    try {
      many.assign(current.GetData(), current.GetData() + count);
    } catch (const std::bad_alloc&) {
      return;
    }
    receivers = many;
  }
  const DWORD_PTR sender = windowValue(notification->m_pSender);
  for (DWORD_PTR receiver : receivers) {
    if (receiver == sender) continue;
    // A receiver may have unregistered a later one (or itself) while handling the message.
    if (!registrations_[code] || !registrations_[code]->Contains(receiver)) continue;
    reinterpret_cast<CWnd*>(receiver)->SendMessage(WM_BXNOTIFY, static_cast<WPARAM>(code),
                                                   reinterpret_cast<LPARAM>(notification));
  }
}

void bxCNotifier::SendQueued() {
  // This pass owns what was queued when it began; the receivers queue into an empty queue.
  std::vector<std::unique_ptr<bxCNotification>> pass;
  pass.swap(queue_);
  for (auto& notification : pass) {
    Send(notification.get());
    notification.reset();
  }
}

void bxCNotifier::ClearQueue() { queue_.clear(); }

INT_PTR bxCNotifier::FindQueued(LONG code) const {
  for (size_t i = 0; i < queue_.size(); ++i)
    if (queue_[i]->m_nCode == code) return static_cast<INT_PTR>(i);
  return -1;
}
