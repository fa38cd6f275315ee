// The slide editor's internet component commands: the component gallery
// and Add Internet Component, which edits the one selected component or
// inserts a new one through the web subsystem's dialogs.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/exception.h>
#include <platform/afx/message_box.h>

#include "app/qndapp.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/walk_helpers.h"
#include "resources/quendar_ids.h"

namespace {

// Runs the web subsystem's dialogs to insert or edit an internet component. The gallery and add
// commands both go through one method, which picks its route from a component, a gallery flag and
// a toolbar index. The add command edits when a single component is selected and inserts
// otherwise, and its menu text rests on the same test, so label and action agree.
constexpr int kInsertDialog = 0;
constexpr int kGalleryDialog = 1;
constexpr int kEditDialog = 2;

// The only selected item when it is an internet component; null otherwise.
qxObject* SelectedComponent(qxObject* selection) {
  if (HasNoMembers(selection) || HasSeveralMembers(selection)) return nullptr;
  bxCIterator walk;
  qxObject* item = nullptr;
  if (FindFirstMember(selection, &walk, &item) != qxOK || item == nullptr) return nullptr;
  return TypeCodeOf(item) == qxItemType(qxKindInternetComponent) ? item : nullptr;
}

}  // namespace

BOOL bxCSlideEditView::InsertInternetComponent(qxObject* component, BOOL gallery, int index, const void* values) {
  bxCQndApp* app = qndGetApp();
  qndWebServices* web = app != nullptr ? app->m_neighbours.web.get() : nullptr;
  if (web == nullptr) return FALSE;
  try {
    // Any index but -1 takes this route, and component and gallery are then ignored.
    if (index != -1) return web->CreateToolbarComponent(index, values, this);
    std::unique_ptr<qndComponentRecord> record = web->MakeComponentRecord(component);
    if (!record) return FALSE;
    // A component outranks the gallery flag, so passing both still opens the edit dialog.
    const int dialog = component != nullptr ? kEditDialog : gallery ? kGalleryDialog : kInsertDialog;
    if (web->RunComponentDialog(dialog, this, *record) != IDOK || !record->IsValid()) return FALSE;
    return component != nullptr ? record->UpdateComponent(component) : record->InsertComponent(this);
  } catch (const CException&) {
    AfxMessageBox(IDS_CREATE_OBJECT_FAILED, MB_OK);
    return FALSE;
  }
}

void bxCSlideEditView::OnComponentGallery() { InsertInternetComponent(nullptr, TRUE, -1, nullptr); }

void bxCSlideEditView::OnAddInternetComponent() {
  InsertInternetComponent(SelectedComponent(m_pItemSelection), FALSE, -1, nullptr);
}

void bxCSlideEditView::OnUpdateAddInternetComponent(CCmdUI* cmdUI) {
  CString texts;
  texts.LoadString(IDS_COMPONENT_MENU_TEXTS);
  // One string resource holds both labels, the insert text first. For "Add\nEdit" the break is at
  // 3, so Left(3) gives "Add" and Mid(4) gives "Edit"; without a break the menu text stays as it
  // is.
  const int lineEnd = texts.Find('\n');
  const BOOL edit = SelectedComponent(m_pItemSelection) != nullptr;
  if (lineEnd >= 0) cmdUI->SetText(edit ? texts.Mid(lineEnd + 1) : texts.Left(lineEnd));
  cmdUI->Enable(TRUE);
}
