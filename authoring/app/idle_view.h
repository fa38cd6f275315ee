// A view with idle work of its own, run by the application's idle pass
// while it is the active view.
#pragma once

class qndIdleView {
 public:
  virtual ~qndIdleView() = default;
  virtual void OnIdleUpdate() = 0;
};
