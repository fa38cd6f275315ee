/*
 * Places pictures, animations, sounds and movies on a page, and lets the picker change the medium
 * of an existing item. A choice made in ChooseMedia stays in m_pChosen, which the drag image,
 * InsertSound and CreateMediaItem read later. For the placed kinds the host's state carries the
 * gesture: a press enters the state given by PlacingState, moves then stretch the rubber band, and
 * the release creates the item and sets bxStateFinish. Sound has no placing state, so the mouse
 * handlers ignore it and InsertSound does its work. BeginEdit uses a picker of its own and leaves
 * m_pChosen alone.
 */
#include "editor/media_tools.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/editor_ids.h"
#include "editor/tool_host.h"
#include "media/media_pickers.h"
#include "objects/media_timeline.h"
#include "objects/medium_shape.h"
#include "objects/walk_helpers.h"

namespace {

constexpr LONG kUndoSize = 3;
constexpr LONG kUndoInsert = 5;
// A drag shorter than this on either axis places the medium at its own size.
constexpr LONG kShortestDrag = 4;

// The caller owns the dialog. An unknown tool number gives null, which ChooseMedia and BeginEdit
// test before they use it.
std::unique_ptr<bxCMediaPickerDlg> MakePicker(int tool, CWnd* owner) {
  switch (tool) {
    case bxToolPicture: return std::make_unique<bxCSelectPictureDlg>(owner);
    case bxToolAnimation: return std::make_unique<bxCSelectAnimationDlg>(owner);
    case bxToolSound: return std::make_unique<bxCSelectSoundDlg>(owner);
    case bxToolMovie: return std::make_unique<bxCSelectMovieDlg>(owner);
    default: return nullptr;
  }
}

// The command is posted, not sent, so it is handled from the message queue after the calling code
// has returned.
void PostPlayCurrentSlide() {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_PLAY_THIS_SLIDE, 0);
}

// A new item's own volume is 0, which plays silent: a placed movie takes its
// resource's volume, as one dropped from the Resources pane does.
void TakeResourceVolume(qxObject* item, qxObject* resource) {
  // Only the volume is marked valid, so this one property is carried over, unlike the sounds, for
  // which the full set is copied.
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  if (resource != nullptr && qxGetMediaProperties(resource, &media) == qxOK) qxSetMediaProperties(item, &media);
}

}  // namespace

bxCMediaTool::bxCMediaTool(bxCSlideEditView* view, int tool) : bxCEditTool(view), m_nTool(tool), m_band(view) {}

// bxStateIdle stands for a tool that is not placed with the mouse; the three button and move
// handlers return at once on it.
LONG bxCMediaTool::PlacingState() const {
  switch (m_nTool) {
    case bxToolPicture: return bxStatePlacePicture;
    case bxToolAnimation: return bxStatePlaceAnimation;
    case bxToolMovie: return bxStatePlaceMovie;
    default: return bxStateIdle;
  }
}

DWORD bxCMediaTool::ItemType() const {
  switch (m_nTool) {
    case bxToolPicture: return qxItemType(qxKindPicture);
    case bxToolAnimation: return qxItemType(qxKindActor);
    case bxToolMovie: return qxItemType(qxKindMovie);
    default: return qxItemType(qxKindSound);
  }
}

BOOL bxCMediaTool::ChooseMedia() {
  bxCQndDoc* doc = m_pView->GetQndDoc();
  std::unique_ptr<bxCMediaPickerDlg> picker = MakePicker(m_nTool, m_pView);
  if (picker == nullptr || doc == nullptr) return FALSE;
  picker->m_pPresentation = doc->GetPresentation();
  const INT_PTR result = picker->DoModal();
  if (result == kPickerNewNarration) {
    PostPlayCurrentSlide();
  } else if (result == IDOK) {
    m_pChosen = picker->m_pResult;
  }
  return m_pChosen != nullptr;
}

// The editing tools are optional: without them no longer slide duration is offered, but the item's
// timeline is still fitted.
void bxCMediaTool::FitToMedium(qxObject* item, qxObject* resource) {
  bxCQndApp* app = qndGetApp();
  if (app != nullptr && app->m_neighbours.editingTools)
    app->m_neighbours.editingTools->ExtendSlideDuration(m_pView, item, resource);
  FitTimelineToMedia(item);
}

// Does nothing unless the picker is the animation picker, it transformed an actor, and the item is
// linked to that same actor now. BeginEdit therefore calls it after the new choice has been
// linked.
void bxCMediaTool::FollowTransformedActor(qxObject* item, const bxCMediaPickerDlg& picker) {
  const auto* animation = dynamic_cast<const bxCSelectAnimationDlg*>(&picker);
  if (animation == nullptr) return;
  const bxTransformedActor& transformed = animation->GetTransformed();
  qxObject* shown = nullptr;
  if (transformed.actor == nullptr || qxGetLinkedObject(item, qxTypeActor, &shown) != qxOK ||
      shown != transformed.actor)
    return;
  std::optional<qxGeometryAttrs> reshape = ReshapeForMedium(item, shown, transformed.before, m_pView->GetPort());
  if (!reshape) return;
  // Recorded only once a new shape is known and before it is written, so an unchanged item adds no
  // undo step.
  RecordUndo(item, kUndoSize);
  if (WriteGeometry(item, &*reshape) != qxOK) return;
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
}

// A sound has no area on the page, so the item is created without position options. Without a page
// or a chosen sound nothing is inserted.
void bxCMediaTool::InsertSound() {
  qxObject* page = m_pView->GetCurrentPage();
  qxObject* item = nullptr;
  if (page == nullptr || m_pChosen == nullptr ||
      m_pView->CreateNewObject(page, ItemType(), 0, nullptr, &item, nullptr, 0, 0, -1) != qxOK || item == nullptr)
    return;
  RecordUndo(item, kUndoInsert);
  qxSelect(m_pView->GetPort(), page, item, 0);
  qxSetLinkedObject(item, m_pChosen, m_pView->GetPort());
  qxMediaProps media{};
  // Asks for the full set of media properties, so that the new item starts with those of the
  // chosen sound.
  media.all = 1;
  if (qxGetMediaProperties(m_pChosen, &media) == qxOK) qxSetMediaProperties(item, &media);
  FitToMedium(item, m_pChosen);
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
  Repaint(item);
}

void bxCMediaTool::ShowChosenImage() {
  if (m_pChosen != nullptr) ShowDragImage(m_pChosen, FALSE, TRUE, ItemType());
}

// Marks just loop and speed as valid, so the write is limited to these two fields. It is static
// because it needs nothing but the item.
void bxCMediaTool::SetActorDefaults(qxObject* item) {
  qxMediaProps media{};
  media.states[qxMfLoop] = media.states[qxMfSpeed] = qxStateValid;
  media.loop = 1;
  media.speed = 10;
  qxSetMediaProperties(item, &media);
}

// The drag image gives way to the rubber band here. The press point is kept in m_ptDown because
// CreateMediaItem measures the dragged area from it.
void bxCMediaTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (PlacingState() == bxStateIdle) return;
  HideDragImage();
  m_ptDown = {x, y};
  m_band.Anchor(x, y);
  host->SetState(PlacingState(), nullptr, kStateKindPlain);
}

void bxCMediaTool::OnMouseMove(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (PlacingState() == bxStateIdle) return;
  // Before the press the chosen medium's image follows the pointer; once the placing state is set,
  // the same moves stretch the band.
  if (host->GetState() == PlacingState()) {
    m_band.Track(x, y);
  } else {
    MoveDragImage({x, y});
  }
}

// A release counts only if this tool's press set the placing state. Finish is then set even when
// no item could be created, so a failure does not leave the host in the placing state.
void bxCMediaTool::OnButtonUp(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (PlacingState() == bxStateIdle || host->GetState() != PlacingState()) return;
  if (qxObject* item = CreateMediaItem({x, y})) {
    if (m_nTool == bxToolAnimation) SetActorDefaults(item);
    if (m_nTool == bxToolMovie) {
      TakeResourceVolume(item, m_pChosen);
      FitToMedium(item, m_pChosen);
    }
    if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
    Repaint(item);
  }
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

qxObject* bxCMediaTool::CreateMediaItem(POINT point) {
  if (m_band.IsShown()) m_band.Erase();
  // A drop target counts only while drop handling is on; otherwise the item gets its place from
  // the mouse.
  qxObject* target = m_bDropHandling ? m_pDropTarget : nullptr;
  qxMeasure size[2]{kDefaultItemSize, kDefaultItemSize};
  if (m_pChosen != nullptr) m_pView->GetDefaultMediaSize(m_pChosen, &size[0], &size[1]);
  qxMeasure frame[4]{};
  if (target == nullptr) {
    RectToGeometry(m_ptDown.x, m_ptDown.y, point.x, point.y, frame, &size[0], &size[1], TRUE, nullptr, nullptr);
    // Being short on one axis is enough: a drag of 120 by 3 pixels still gives the medium its own
    // size, since 3 is less than 4. The position from RectToGeometry is kept.
    if (std::abs(point.x - m_ptDown.x) < kShortestDrag || std::abs(point.y - m_ptDown.y) < kShortestDrag) {
      frame[2] = size[0];
      frame[3] = size[1];
    }
  } else {
    // The item takes the drop target's place below: a placeholder frame.
    frame[0] = frame[1] = qxMeasure{qxUnitInches, 0};
    frame[2] = frame[3] = qxMeasure{qxUnitInches, 2};
  }
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  if (page == nullptr) return nullptr;
  qxObject* item = nullptr;
  // On a slide, a drop on a matching item creates a new item that is linked and fitted to the
  // target. On another page kind the target itself is reused, so nothing is created and no insert
  // is recorded for undo.
  if (target != nullptr && TypeCodeOf(page) != qxTypeSlide) {
    // Off the slides a medium dropped on an item of its kind fills that item.
    item = target;
  } else {
    const qxCreateOptions options{frame[0], frame[1], frame[2], frame[3]};
    if (m_pView->CreateNewObject(page, ItemType(), 0, nullptr, &item, &options, 0, 0, -1) != qxOK || item == nullptr)
      return nullptr;
    RecordUndo(item, kUndoInsert);
  }
  if (target != nullptr) LinkAndFitObject(item, target, m_pView->GetPort(), TRUE, size);
  qxSelect(m_pView->GetPort(), page, item, 0);
  if (m_pChosen != nullptr) qxSetLinkedObject(item, m_pChosen, m_pView->GetPort());
  return item;
}

void bxCMediaTool::Cancel(bxCToolHost*) {
  if (m_band.IsShown()) m_band.Erase();
}

// The item must exist already. Cancelling leaves its link as it was, and the document is marked as
// modified here only when a resource was chosen.
BOOL bxCMediaTool::BeginEdit(qxObject** object, LONG kind) {
  bxCSlideEditView* view = m_pView;
  bxCQndDoc* doc = view->GetQndDoc();
  qxObject* item = object != nullptr ? *object : nullptr;
  std::unique_ptr<bxCMediaPickerDlg> picker = MakePicker(m_nTool, view);
  if (picker != nullptr && doc != nullptr && item != nullptr) {
    picker->m_pPresentation = doc->GetPresentation();
    picker->m_pItem = item;
    const INT_PTR result = picker->DoModal();
    if (result == kPickerNewNarration) {
      PostPlayCurrentSlide();
    } else if (result == IDOK && picker->m_pResult != nullptr) {
      qxSetLinkedObject(item, picker->m_pResult, view->GetPort());
      // The defaults go to a fresh copy only; an item opened directly keeps the loop and speed it
      // has.
      if (m_nTool == bxToolAnimation && kind == bxEditCopy) SetActorDefaults(item);
      if (m_nTool == bxToolSound) {
        qxMediaProps media{};
        media.all = 1;
        if (qxGetMediaProperties(picker->m_pResult, &media) == qxOK) qxSetMediaProperties(item, &media);
      }
      if (m_nTool == bxToolSound || m_nTool == bxToolMovie) FitToMedium(item, picker->m_pResult);
      doc->SetModifiedFlag();
    }
    // A transform changed the actor even when the picker was cancelled afterwards.
    FollowTransformedActor(item, *picker);
    // Comes after the possible reshape, so that the item is repainted with its final geometry.
    if (result == IDOK && picker->m_pResult != nullptr) Repaint(item);
  }
  return FALSE;
}
