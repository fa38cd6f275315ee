// The document's Edit commands that work on the selection: Select All,
// Duplicate and Mirror, each with the model view's tool feedback hidden
// while the scene changes and the copies kept as one step of Undo.
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr UINT kSelectionTool = 110;
constexpr UINT kStretchTool = 112;
constexpr UINT kRotateTool = 113;
// Where a duplicate lands from its original, in scene units.
constexpr float kDuplicateOffset[3] = {15.0f, -15.0f, 0.0f};

bool HasSecondTopLevelObject() {
  if (FirstRootObject < 0 || static_cast<std::uint32_t>(FirstRootObject) >= ObjectTable.count) return false;
  const std::int16_t next = GetObjectRecord(FirstRootObject)->nextSibling;
  return next >= 0 && static_cast<std::uint32_t>(next) < ObjectTable.count;
}

}  // namespace

void CMVDoc::OnEditSelectAll() {
  // Stretch and Rotate work on what is selected; any other tool gives way
  // to the Selection tool, which shows the selection's handles.
  if (CMainFrame* frame = commands::MainFrame()) {
    const UINT current = frame->CurrentToolId();
    if (current != kSelectionTool && current != kStretchTool && current != kRotateTool)
      frame->SelectTool(kSelectionTool);
  }
  commands::SceneChange change(false);
  TheSelectionManager().SelectAll();
}

void CMVDoc::OnUpdateEditSelectAll(CCmdUI* ui) { ui->Enable(!commands::Busy() && HasSecondTopLevelObject()); }

// The copies are left selected: the view's OpenGL device takes them from
// the selection.
void CMVDoc::OnEditDuplicate() {
  commands::SceneChange change(true);
  DuplicateSelectedObjects(kDuplicateOffset, 1, 1);
  views::CurrentViewRequests().UpdateSelectionInDevice();
}

void CMVDoc::OnEditMirror() {
  commands::SceneChange change(true);
  MirrorSelectedObjects(0, 0, 1, 1);
  views::CurrentViewRequests().UpdateSelectionInDevice();
}

void CMVDoc::OnUpdateEditCopies(CCmdUI* ui) {
  const bool enabled = !commands::Busy() && TheSelectionManager().Count(IsObjectSelected) >= 1;
  ui->Enable(enabled);
  if (enabled) ui->ContinueRouting();
}
