#include "editor/media_tools.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <memory>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/editor_ids.h"
#include "editor/tool_host.h"
#include "media/media_pickers.h"
#include "objects/media_timeline.h"

namespace {

std::unique_ptr<bxCMediaPickerDlg> MakePicker(int tool, CWnd* owner) {
  switch (tool) {
    case bxToolPicture: return std::make_unique<bxCSelectPictureDlg>(owner);
    case bxToolAnimation: return std::make_unique<bxCSelectAnimationDlg>(owner);
    case bxToolSound: return std::make_unique<bxCSelectSoundDlg>(owner);
    case bxToolMovie: return std::make_unique<bxCSelectMovieDlg>(owner);
    default: return nullptr;
  }
}

}  // namespace

bxCMediaTool::bxCMediaTool(bxCSlideEditView* view, int tool) : bxCEditTool(view), m_nTool(tool) {}

BOOL bxCMediaTool::BeginEdit(qxObject** object, LONG) {
  bxCSlideEditView* view = m_pView;
  bxCQndDoc* doc = view->GetQndDoc();
  qxObject* item = object != nullptr ? *object : nullptr;
  std::unique_ptr<bxCMediaPickerDlg> picker = MakePicker(m_nTool, view);
  if (picker != nullptr && doc != nullptr && item != nullptr) {
    picker->m_pPresentation = doc->GetPresentation();
    picker->m_pItem = item;
    const INT_PTR result = picker->DoModal();
    if (result == kPickerNewNarration) {
      if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_PLAY_THIS_SLIDE, 0);
    } else if (result == IDOK && picker->m_pResult != nullptr) {
      qxSetLinkedObject(item, picker->m_pResult, view->GetPort());
      if (m_nTool == bxToolSound) {
        qxMediaProps media{};
        media.all = 1;
        if (qxGetMediaProperties(picker->m_pResult, &media) == qxOK) qxSetMediaProperties(item, &media);
      }
      if (m_nTool == bxToolSound || m_nTool == bxToolMovie) {
        bxCQndApp* app = qndGetApp();
        if (app != nullptr && app->m_neighbours.editingTools)
          app->m_neighbours.editingTools->ExtendSlideDuration(view, item, picker->m_pResult);
        FitTimelineToMedia(item);
      }
      if (doc != nullptr) doc->SetModifiedFlag();
      Repaint(item);
    }
  }
  // The tool places nothing yet: the selection tool is the current one again.
  view->PostMessage(WM_COMMAND, BX_ID_TOOL_FIRST + bxToolSelect, 0);
  return FALSE;
}
