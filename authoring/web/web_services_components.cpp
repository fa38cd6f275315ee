// Internet components for the slide editor's commands: the gallery over
// the program's folder, the component dialogs on a record, and the Component
// bar's entries made on the slide where the component tool was dragged.
#include <platform/afx/exception.h>

#include "shell/qnd_view.h"
#include "web/components/component_edit_dlg.h"
#include "web/components/component_gallery.h"
#include "web/components/component_record.h"
#include "web/components/component_toolbar.h"
#include "web/components/outside_files.h"
#include "web/web_services.h"

namespace {

// Exists between CreateComponentsCatalogue and DeleteComponentsCatalogue; outside that time the
// component dialogs answer IDCANCEL and no bar entry is placed.
std::unique_ptr<bxCComponentGallery> g_gallery;

std::unique_ptr<bxCComponentBar> MakeComponentToolBar() { return std::make_unique<bxCComponentToolBar>(); }

}  // namespace

bxCComponentGallery* bxGetComponentGallery() { return g_gallery.get(); }

// A view of another class becomes null in the cast. The null third argument means that no dragged
// area is given.
BOOL bxCComponentRecord::InsertComponent(CView* view) {
  return m_component.CreateItem(dynamic_cast<bxCQndView*>(view), TRUE, nullptr) != nullptr;
}

BOOL bxCWebServices::CreateComponentsCatalogue(LPCSTR folder) {
  g_gallery = std::make_unique<bxCComponentGallery>();
  g_gallery->SetFolder(folder);
  SeedGenericButtons(*g_gallery);
  bxSetComponentBarFactory(MakeComponentToolBar);
  return TRUE;
}

// The factory is withdrawn before the gallery goes, so no new bar is made through it without a
// gallery.
void bxCWebServices::DeleteComponentsCatalogue() {
  bxSetComponentBarFactory(nullptr);
  g_gallery.reset();
}

std::unique_ptr<qndComponentRecord> bxCWebServices::MakeComponentRecord(qxObject* component) {
  if (component == nullptr) return std::make_unique<bxCComponentRecord>();
  return std::make_unique<bxCComponentRecord>(component);
}

INT_PTR bxCWebServices::RunComponentDialog(int dialog, CWnd* parent, qndComponentRecord& record) {
  auto* ours = dynamic_cast<bxCComponentRecord*>(&record);
  // The dialogs need the component inside our own record class, so another kind of record ends as
  // if cancelled.
  if (ours == nullptr || g_gallery == nullptr) return IDCANCEL;
  const INT_PTR result = bxRunComponentDialog(dialog, parent, *g_gallery, ours->GetComponent());
  if (result == IDOK && dialog == kComponentGalleryDialog) {
    // Just an OK in the gallery dialog leads here. The user is asked about outside files before
    // the gallery's files are resolved.
    ConfirmOutsideFiles(ours->GetComponent(), g_gallery->GetFolder(), AskAboutOutsideFiles);
    ResolveGalleryFiles(ours->GetComponent(), g_gallery->GetFolder());
  }
  return result;
}

// Each lookup passes null on to the next, so one check covers a missing bar, entry, gallery or
// component.
BOOL bxCWebServices::CreateToolbarComponent(int index, const void* values, CView* view) {
  bxCComponentToolBar* bar = bxGetComponentToolBar();
  bxComponentEntry* entry = bar != nullptr ? bar->GetEntry(index) : nullptr;
  bxCInternetComponent* component = entry != nullptr && g_gallery ? g_gallery->GetComponent(*entry) : nullptr;
  if (component == nullptr) return FALSE;
  // Works on a copy, so that committing and resolving files leave the gallery's component as it
  // was for the next use.
  bxCInternetComponent placed;
  placed.CopyFrom(*component);
  placed.Commit();
  ConfirmOutsideFiles(placed, g_gallery->GetFolder(), AskAboutOutsideFiles);
  ResolveGalleryFiles(placed, g_gallery->GetFolder());
  return placed.CreateItem(dynamic_cast<bxCQndView*>(view), TRUE, static_cast<const qxMeasure*>(values)) != nullptr;
}
