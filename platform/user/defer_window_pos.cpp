// Deferred placement over SetWindowPos.
#include <platform/user/defer_window_pos.h>
#include <platform/user/window_pos.h>
#include <platform/user/windows.h>

#include <memory>
#include <vector>

// Collects window placements in a heap batch and applies them in the order they were added, one
// SetWindowPos each, when the batch ends. The caller holds the batch between calls;
// EndDeferWindowPos frees it.
struct qndDeferBatch {
  struct Placement {
    HWND hwnd;
    HWND insertAfter;
    int x, y, cx, cy;
    UINT flags;
  };
  std::vector<Placement> placements;
};

extern "C" {

HDWP BeginDeferWindowPos(int count) {
  if (count < 0) return nullptr;
  auto batch = std::make_unique<qndDeferBatch>();
  // The count only reserves room; more placements may follow.
  batch->placements.reserve(static_cast<size_t>(count));
  return batch.release();
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (batch == nullptr) return nullptr;
  if (!IsWindow(hwnd)) {
    // A dead window discards the whole batch, so the old handle must not be used again.
    delete batch;
    return nullptr;
  }
  batch->placements.push_back({hwnd, insertAfter, x, y, cx, cy, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  if (batch == nullptr) return FALSE;
  const std::unique_ptr<qndDeferBatch> owned(batch);
  BOOL all = TRUE;
  for (const auto& p : owned->placements)
    if (!SetWindowPos(p.hwnd, p.insertAfter, p.x, p.y, p.cx, p.cy, p.flags)) all = FALSE;
  return all;
}
}
