// Internet components for the slide editor's commands: the gallery over
// the program's folder, the component dialogs on a record, and the Component
// bar's entries made on the slide where the component tool was dragged.
#include <platform/afx/exception.h>

#include "shell/qnd_view.h"
#include "web/components/component_gallery.h"
#include "web/components/component_record.h"
#include "web/web_services.h"

namespace {

std::unique_ptr<bxCComponentGallery> g_gallery;

}  // namespace

bxCComponentGallery* bxGetComponentGallery() { return g_gallery.get(); }

BOOL bxCComponentRecord::InsertComponent(CView* view) {
  return m_component.CreateItem(dynamic_cast<bxCQndView*>(view), TRUE, nullptr) != nullptr;
}

BOOL bxCWebServices::CreateComponentsCatalogue(LPCSTR folder) {
  g_gallery = std::make_unique<bxCComponentGallery>();
  g_gallery->SetFolder(folder);
  return TRUE;
}

void bxCWebServices::DeleteComponentsCatalogue() { g_gallery.reset(); }

std::unique_ptr<qndComponentRecord> bxCWebServices::MakeComponentRecord(qxObject* component) {
  if (component == nullptr) return std::make_unique<bxCComponentRecord>();
  return std::make_unique<bxCComponentRecord>(component);
}
