// The browser preview of the document and the folders its output goes to:
// a hundred slots of temporary folders, each made fresh with mkdtemp in the
// temporary folder; the two newest stay while the others are emptied.
#include <platform/afx/cmd_ui.h>
#include <platform/files.h>
#include <qndul50/dirs.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "doc_views.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"

namespace {

constexpr int kPreviewSlots = 100;

struct PreviewSlots {
  std::array<std::unique_ptr<bxCDirectory>, kPreviewSlots> slots;
  std::array<int, 2> newest{-1, -1};
  int next = 0;  // which of the two newest the next folder replaces
};

PreviewSlots& Slots() {
  static PreviewSlots slots;
  return slots;
}

// A new folder of its own in the temporary folder; empty on failure.
std::string MakeOutputFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "quendar-preview-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

BOOL bxCQndDoc::NewPreviewOutput(CString* path) {
  PreviewSlots& state = Slots();
  for (int i = 0; i < kPreviewSlots; ++i) {
    std::unique_ptr<bxCDirectory>& slot = state.slots[i];
    if (slot == nullptr) continue;
    if (path != nullptr && (i == state.newest[0] || i == state.newest[1])) continue;
    if (slot->Remove(TRUE)) slot.reset();
  }
  if (path == nullptr) {
    state.newest = {-1, -1};
    return TRUE;
  }
  int free = -1;
  for (int i = 0; i < kPreviewSlots; ++i)
    if (state.slots[i] == nullptr) free = i;
  if (free < 0) return FALSE;
  const std::string folder = MakeOutputFolder();
  if (folder.empty()) return FALSE;
  char full[MAX_PATH] = {};
  if (GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr) == 0) return FALSE;
  state.slots[free] = std::make_unique<bxCDirectory>(full);
  state.newest[state.next] = free;
  state.next ^= 1;
  *path = full;
  return TRUE;
}

void bxCQndDoc::PreviewInBrowser(qxObject*, qxObject*) {
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  if (active.slideEditor) views.EndTextEditing(active);
  // The export needs a browser of the preview browser list to show its
  // pages; the program has no such list yet, so nothing is exported.
}

void bxCQndDoc::OnPreview(UINT id) {
  qxObject* start = nullptr;
  if (id == ID_PREVIEW_CURRENT_SLIDE) {
    start = qndGetDocViews().ActiveChild().currentPage;
    if (start == nullptr) return;
  }
  PreviewInBrowser(m_pPresentation, start);
}

void bxCQndDoc::OnUpdatePreviewCurrent(CCmdUI* ui) { OnUpdatePlayCurrent(ui); }
