// The browser preview of the document and the folders its output goes to:
// a hundred slots of temporary folders, each made fresh with mkdtemp in the
// temporary folder; the two newest stay while the others are emptied.
#include <platform/afx/cmd_ui.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <qnden50/webexport.h>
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

CString WithSlash(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return folder;
}

}  // namespace

CString bxCQndDoc::PlayerFilesFolder(const CString& components) {
  if (GetFileAttributesA(components + "Zorb.js") != INVALID_FILE_ATTRIBUTES) return components;
  char engine[MAX_PATH] = {};
  const HMODULE module = platform::ModuleForAddress(reinterpret_cast<const void*>(&qxExportHTML));
  if (module == 0 || GetModuleFileNameA(module, engine, MAX_PATH) == 0) return components;
  CString folder(engine);
  const int slash = folder.ReverseFind('\\');
  return slash < 0 ? components : folder.Left(slash + 1) + "player\\";
}

namespace {

// The page type of the export by the preview mode: dynamic, static, or
// both when the browser is to be detected.
DWORD ExportFlagsOf(LONG mode) {
  if (mode == 1) return expPlayerPages;
  if (mode == 2) return expStaticPages;
  return expStaticPages | expPlayerPages;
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

void bxCQndDoc::PreviewInBrowser(qxObject* presentation, qxObject* start) {
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  if (active.slideEditor) views.EndTextEditing(active);
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  qndWebServices& web = *app->m_neighbours.web;
  qndPreviewSettings* settings = web.GetPreviewSettings();
  CString name, command;
  if (settings == nullptr || !settings->GetCurrentBrowser(name, command)) return;
  auto request = std::make_unique<expExportSettings>();
  request->recordSize = sizeof(expExportSettings);
  if (!web.FillPublishingRequest(presentation, request.get())) return;
  request->presentation = presentation;
  request->singleSlide = start;
  request->exportFlags = ExportFlagsOf(settings->m_nMode);
  // The JavaScript player unless the applet player is asked for.
  request->playerFlavour = settings->m_bUseJava ? 0 : 1;
  CString components;
  app->GetDirectory("Internet Components", "inetcomp", components);
  lstrcpynA(request->playerFilesDirectory, PlayerFilesFolder(components), sizeof request->playerFilesDirectory);
  request->progress = app->m_pProgressSink;
  CString output;
  if (!NewPreviewOutput(&output)) return;
  lstrcpynA(request->outputDirectory, WithSlash(output), sizeof request->outputDirectory);
  request->preview = 1;
  if (qxExportHTML(request.get()) == 0) settings->LaunchCurrentBrowser(request->startPageAddress);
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
