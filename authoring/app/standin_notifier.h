// A small stand-in for the program's change notifier until the real one
// joins the program: queued notifications sent to registered windows.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <map>
#include <vector>

class bxCNotification : public CObject {
 public:
  CWnd* sender = nullptr;
  LONG code = 0;
  LONG_PTR data = 0;
};

class bxCNotifier {
 public:
  int Register(CWnd* window, LONG code) {
    registrations_[code].push_back(window);
    return static_cast<int>(registrations_[code].size()) - 1;
  }
  void Notify(CWnd* sender, LONG code, LONG_PTR data, LONG flags) {
    if (flags & 1) std::erase_if(queue_, [code](const bxCNotification& n) { return n.code == code; });
    bxCNotification n;
    n.sender = sender;
    n.code = code;
    n.data = data;
    if (flags & 2) Send(n);
    else queue_.push_back(n);
  }
  void Send(bxCNotification& n) {
    const auto it = registrations_.find(n.code);
    if (it == registrations_.end()) return;
    for (CWnd* window : std::vector<CWnd*>(it->second))
      if (window != n.sender) SendMessageA(window->m_hWnd, 2048, n.code, reinterpret_cast<LPARAM>(&n));
  }
  void SendQueued() {
    std::vector<bxCNotification> sending;
    sending.swap(queue_);
    for (bxCNotification& n : sending) Send(n);
  }
  void ClearQueue() { queue_.clear(); }
  int FindQueued(LONG code) const {
    for (size_t i = 0; i < queue_.size(); ++i)
      if (queue_[i].code == code) return static_cast<int>(i);
    return -1;
  }
  bool HasQueued() const { return !queue_.empty(); }

 private:
  std::map<LONG, std::vector<CWnd*>> registrations_;
  std::vector<bxCNotification> queue_;
};
