// The slide editor's commands on the selected items' properties: the
// Object Properties sheet, the Object Transition dialog (whose failed apply
// says so) and the Object Interaction dialog, each of the object
// properties subsystem.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/message_box.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "slidedlg/slidedlg_ids.h"

namespace {

// Capability query 4: transitions (mask 1) and interactions (mask 4).
constexpr LONG kQueryEffects = 4;
constexpr DWORD kCanTransition = 1;
constexpr DWORD kCanInteract = 4;

// The pointer is borrowed from the application, which keeps ownership. It is null without an
// application or without the subsystem, and the three commands then do nothing.
qndObjectPropertiesServices* ObjectServices() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->m_neighbours.objectProperties.get() : nullptr;
}

}  // namespace

void bxCSlideEditView::OnUpdateObjectProperties(CCmdUI* cmdUI) { cmdUI->Enable(!HasNoMembers(m_pItemSelection)); }

// An empty selection disables the command before the capabilities are asked for; otherwise the
// selection as a whole has to support transitions.
void bxCSlideEditView::OnUpdateObjectTransition(CCmdUI* cmdUI) {
  cmdUI->Enable(!HasNoMembers(m_pItemSelection) && SupportsAll(m_pItemSelection, kQueryEffects, kCanTransition));
}

void bxCSlideEditView::OnUpdateObjectInteraction(CCmdUI* cmdUI) {
  cmdUI->Enable(!HasNoMembers(m_pItemSelection) && SupportsAll(m_pItemSelection, kQueryEffects, kCanInteract));
}

void bxCSlideEditView::OnObjectProperties() {
  qndObjectPropertiesServices* services = ObjectServices();
  // The update handler looks only at the selection, so the command can be enabled while the
  // services are missing; hence both are tested here.
  if (services == nullptr || HasNoMembers(m_pItemSelection)) return;
  // The tool is restored only after OK; any other way out of the sheet leaves the editor's tool as
  // it is.
  if (services->RunObjectPropertiesSheet(this, m_pItemSelection, m_pViewPort) == IDOK) RestoreTool();
}

void bxCSlideEditView::OnObjectTransition() {
  qndObjectPropertiesServices* services = ObjectServices();
  bxCQndDoc* doc = GetQndDoc();
  if (services == nullptr || doc == nullptr || HasNoMembers(m_pItemSelection)) return;
  // Starts as TRUE, so the failure message appears only if the dialog reports a failed apply and
  // was not cancelled.
  BOOL applied = TRUE;
  if (services->RunObjectTransitionDialog(this, m_pItemSelection, doc->GetPresentation(), &applied) != IDCANCEL &&
      !applied)
    AfxMessageBox(IDS_TRANSITION_APPLY_FAILED, MB_OK | MB_ICONHAND);
}

// The dialog also gets the current page. Its result is not used, so no message or tool change
// follows.
void bxCSlideEditView::OnObjectInteraction() {
  qndObjectPropertiesServices* services = ObjectServices();
  if (services == nullptr || HasNoMembers(m_pItemSelection)) return;
  services->RunObjectInteractionDialog(this, m_pItemSelection, GetCurrentPage());
}
