// The slide editor's arrange and image commands on the selection: align,
// centre on the slide, stacking order, group and ungroup, rotate and flip,
// picture mattes and the conversion to an image.
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <vector>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_view.h"

namespace {

// Works on the view's item selection: a command reads it, asks the engine for the change and hands
// control back through RestoreTool, while a matching update handler decides whether the menu entry
// is live. Align, centre and flip first record an undo step, then go through the members one at a
// time and stop at the first engine error. Positions are computed in 16.16 inches, and writes mark
// just the fields that change as valid. The matte command and its menu text share one test of the
// selection, as do conversion and image processing with theirs. Matte and image processing record
// their undo entry after the change, with no target.
constexpr DWORD kTypePicture = qxItemType(qxKindPicture);
constexpr DWORD kTypeGroup = qxItemType(qxKindGroup);
constexpr DWORD kTypeImageMapGroup = qxItemType(qxKindGroup2);
constexpr DWORD kTypeSound = qxItemType(qxKindSound);
constexpr DWORD kTypeMCI = qxItemType(qxKindMCI);
constexpr DWORD kOutlineRecord = 0xFF03;
constexpr DWORD kOwnOutlineRecord = 0xFF09;
constexpr DWORD kPictureResource = 1027;

// The kind tells the engine which undo entry to make. Align, centre, stacking and flip each have
// their own, while rotation, mattes and image processing use kUndoClear.
constexpr LONG kUndoClear = 1;
constexpr LONG kUndoFlip = 10;
constexpr LONG kUndoLayer = 11;
constexpr LONG kUndoAlign = 12;
constexpr LONG kUndoCenter = 13;

// Placements of MoveObjectAt: directly behind and directly in front of the reference.
constexpr LONG kBehind = 3;
constexpr LONG kInFront = 4;

// Capability queries: kind 3 masks.
constexpr LONG kQueryArrange = 3;
// These are separate bits of one mask, passed to SupportsAll together with kQueryArrange. Centring
// shares kCanAlign with the align commands, so changing that bit affects both.
constexpr DWORD kCanRotate = 1;
constexpr DWORD kCanFlip = 2;
constexpr DWORD kCanAlign = 4;
constexpr DWORD kCanLayer = 16;

// The media kinds of bitmap pictures, and of the pictures image processing takes.
constexpr LONG kBmpKinds[] = {0x21001, 0x21002};
// Contains both kinds of kBmpKinds and seven more, so a picture that passes IsOneBitmapPicture
// also passes the format test of FindProcessedPicture. Keep it a superset when a bitmap kind is
// added.
constexpr LONG kEditableKinds[] = {0x21001, 0x21002, 0x21004, 0x21005, 0x21006, 0x21007, 0x21008, 0x21009, 0x2100F};
constexpr DWORD kAnyResource = 1024;
// Without the dialog: a conversion to the depth of code 4 on white.
constexpr LONG kDefaultDepthCode = 4;
constexpr COLORREF kDefaultBackground = RGB(255, 255, 255);

// Takes a snapshot of a selection list in list order. Callers can then change items without
// disturbing a live iterator. A list without a first member gives an empty vector, so loops over
// the result need no check of their own.
std::vector<qxObject*> Members(qxObject* list) {
  std::vector<qxObject*> out;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG s = FindFirstMember(list, &walk, &member); s == qxOK && member != nullptr; s = qxGetNext(&walk, &member))
    out.push_back(member);
  return out;
}

// The top-level items of the page from the back to the front.
std::vector<qxObject*> StackOf(qxObject* page) {
  // The order matters to OnStackingOrder: front() is the rearmost item, back() the foremost, and
  // the next index is one layer up. The vector goes stale as soon as an item is moved.
  std::vector<qxObject*> out;
  qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
    out.push_back(item);
  return out;
}

// An item's bounds (left, top, width, height) in 16.16 inches.
struct bxBounds {
  LONG left = 0, top = 0, width = 0, height = 0;
};

// Converts whatever units the engine reports to 16.16 inches, where 0x10000 is one inch, so that
// callers can add and subtract the values directly. On failure out is left as it was and must not
// be used.
BOOL ReadBounds(qxObject* item, bxBounds& out) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(item, &geometry) != qxOK) return FALSE;
  out = {MeasureToFixedInches(geometry.bounds[0]), MeasureToFixedInches(geometry.bounds[1]),
         MeasureToFixedInches(geometry.bounds[2]), MeasureToFixedInches(geometry.bounds[3])};
  return TRUE;
}

// Ellipses, rounded rectangles, arcs and oblongs trace their second outline
// as a polygon; the curves and ready-made shapes keep Bezier control points
// there.
bool HoldsBezierSecondOutline(qxObject* shape) {
  // The low byte of the type code is the shape kind. The four kinds listed are the polygon cases;
  // any other kind is treated as Bezier, so a new shape with a polygon outline has to be added
  // here.
  const BYTE kind = static_cast<BYTE>(TypeCodeOf(shape) & 0xFF);
  return kind != 2 && kind != 4 && kind != 12 && kind != 31;
}

}  // namespace

// Returns null when the view has no document; RecordArrangeUndo passes that on unchecked.
qxObject* bxCSlideEditView::ArrangePresentation() {
  bxCQndDoc* doc = GetQndDoc();
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

// Align, centre, stacking, rotate and flip call this before they write, with the selection as
// target. Matte and image processing call it after the change, with a null target and kUndoClear.
void bxCSlideEditView::RecordArrangeUndo(qxObject* target, LONG kind) {
  qxRecordUndo(ArrangePresentation(), target, kind, nullptr);
}

// Moves an item so that its bounds start at the given left and top; a null pointer leaves that
// axis alone. Returns the engine's status, which the align and centre loops use to stop.
LONG bxCSlideEditView::MoveItemBounds(qxObject* item, const LONG* left, const LONG* top) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (LONG status = qxGetObjectGeometry(item, &geometry)) return status;
  qxGeometryAttrs written{};
  written.announce = m_pViewPort;
  const LONG* targets[2] = {left, top};
  for (int axis = 0; axis < 2; ++axis) {
    if (targets[axis] == nullptr) continue;
    // The frame can start elsewhere than the bounds, so it is shifted by the same distance instead
    // of being set to the target. With bounds at 1.0 inch, frame at 1.25 and a target of 3.0,
    // moved is 2.0 and the frame goes to 3.25.
    const LONG moved = *targets[axis] - MeasureToFixedInches(geometry.bounds[axis]);
    written.boundsStates[axis] = written.frameStates[axis] = qxStateValid;
    written.bounds[axis] = {qxUnitInches, *targets[axis]};
    written.frame[axis] = {qxUnitInches, MeasureToFixedInches(geometry.frame[axis]) + moved};
  }
  // Redrawn before and after the write, because the item covers a different area each time.
  RedrawObject(item, TRUE);
  const LONG status = qxSetObjectGeometry(item, &written);
  RedrawObject(item, TRUE);
  return status;
}

// The last member of the selection is the reference and stays where it is. The others are aligned
// to it, walking backwards from it with the same iterator.
void bxCSlideEditView::OnAlign(UINT id) {
  qxObject* selection = GetItemSelection();
  bxCIterator walk;
  qxObject* reference = nullptr;
  bxBounds ref;
  if (FindLastMember(selection, &walk, &reference) != qxOK || reference == nullptr || !ReadBounds(reference, ref))
    return;
  RecordArrangeUndo(selection, kUndoAlign);
  // Starting from the reference makes the first qxGetPrev deliver the member before it, so the
  // reference is never moved itself.
  qxObject* member = reference;
  while (qxGetPrev(&walk, &member) == qxOK && member != nullptr) {
    bxBounds own;
    if (!ReadBounds(member, own)) break;
    LONG left = own.left, top = own.top;
    // Horizontal movement is the starting assumption, so the left, right and vertical axis cases
    // need not set the flags. Cases that move vertically must switch horizontal off, or left would
    // be written as well.
    BOOL horizontal = TRUE;
    BOOL vertical = FALSE;
    switch (id) {
      case BX_ID_ALIGN_LEFT: left = ref.left; break;
      // Lines up the right edges. A reference at 2 inches that is 4 wide and a member 1 inch wide
      // give 2 + 4 - 1, so the member starts at 5 inches.
      case BX_ID_ALIGN_RIGHT: left = ref.left + ref.width - own.width; break;
      case BX_ID_ALIGN_TOP: top = ref.top; horizontal = FALSE; vertical = TRUE; break;
      case BX_ID_ALIGN_BOTTOM: top = ref.top + ref.height - own.height; horizontal = FALSE; vertical = TRUE; break;
      case BX_ID_ALIGN_HORIZONTAL_AXIS:
        top = ref.top + (ref.height - own.height) / 2;
        horizontal = FALSE;
        vertical = TRUE;
        break;
      case BX_ID_ALIGN_VERTICAL_AXIS: left = ref.left + (ref.width - own.width) / 2; break;
      // Any other id centres the member on the reference along both axes, which is why horizontal
      // stays set and vertical is added.
      default:
        left = ref.left + (ref.width - own.width) / 2;
        top = ref.top + (ref.height - own.height) / 2;
        vertical = TRUE;
        break;
    }
    if (MoveItemBounds(member, horizontal ? &left : nullptr, vertical ? &top : nullptr) != qxOK) break;
  }
  RestoreTool();
}

void bxCSlideEditView::OnUpdateAlign(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  // One item is not enough, since the last member only serves as the reference and there would be
  // nothing to move.
  qndEnableCommand(ui, HasSeveralMembers(selection) && SupportsAll(selection, kQueryArrange, kCanAlign));
}

void bxCSlideEditView::OnCenterOnSlide(UINT id) {
  qxMeasure pageWidth{}, pageHeight{};
  if (!GetPageSize(&pageWidth, &pageHeight)) return;
  const LONG width = MeasureToFixedInches(pageWidth);
  const LONG height = MeasureToFixedInches(pageHeight);
  qxObject* selection = GetItemSelection();
  RecordArrangeUndo(selection, kUndoCenter);
  // Each flag is off only for the command of the other axis, so an id that is neither of the two
  // centres both ways.
  const BOOL horizontal = id != BX_ID_CENTER_VERTICALLY;
  const BOOL vertical = id != BX_ID_CENTER_HORIZONTALLY;
  for (qxObject* member : Members(selection)) {
    bxBounds own;
    if (!ReadBounds(member, own)) break;
    // On a page 10 inches wide, an item 4 inches wide starts at 3. An item 12 inches wide starts
    // at -1 and sticks out equally on both sides.
    const LONG left = (width - own.width) / 2;
    const LONG top = (height - own.height) / 2;
    if (MoveItemBounds(member, horizontal ? &left : nullptr, vertical ? &top : nullptr) != qxOK) break;
  }
  RestoreTool();
}

void bxCSlideEditView::OnUpdateCenterOnSlide(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  qndEnableCommand(ui, !HasNoMembers(selection) && SupportsAll(selection, kQueryArrange, kCanAlign));
}

// To front and to back place the selection next to the outermost item of the page; the one-layer
// commands move each selected item past its direct neighbour. Moving stops at the first engine
// error, and the document is marked as modified all the same.
void bxCSlideEditView::OnStackingOrder(UINT id) {
  qxObject* page = GetCurrentPage();
  qxObject* selection = GetItemSelection();
  const std::vector<qxObject*> selected = Members(selection);
  if (page == nullptr || selected.empty()) return;
  RecordArrangeUndo(selection, kUndoLayer);
  auto isSelected = [&](qxObject* item) { return IsMember(selection, item); };
  if (id == BX_ID_BRING_TO_FRONT || id == BX_ID_SEND_TO_BACK) {
    const std::vector<qxObject*> stack = StackOf(page);
    if (stack.empty()) return;
    const BOOL front = id == BX_ID_BRING_TO_FRONT;
    // Taken once, before anything moves. It may itself be selected; then it keeps its place and
    // the loop skips it.
    qxObject* reference = front ? stack.back() : stack.front();
    // The outermost selected item takes the reference's side; the others
    // follow it inwards in selection order.
    const LONG onward = front ? kBehind : kInFront;
    qxObject* previous = nullptr;
    for (qxObject* item : selected) {
      if (item == reference) continue;
      // The first moved item goes outside an unselected reference but inside a selected one; later
      // items go inwards of the item before. With A B C D from back to front and A, B selected, to
      // front gives B C D A, then C D B A.
      const LONG placement = previous != nullptr ? onward : isSelected(reference) ? onward : front ? kInFront : kBehind;
      if (MoveObjectAt(item, placement, previous != nullptr ? previous : reference) != qxOK) break;
      previous = item;
    }
  } else {
    const BOOL up = id == BX_ID_UP_ONE_LAYER;
    for (qxObject* item : selected) {
      // Read again for each item, because the move before it may have changed who the neighbours
      // are.
      const std::vector<qxObject*> stack = StackOf(page);
      qxObject* neighbour = nullptr;
      for (size_t i = 0; i < stack.size(); ++i) {
        if (stack[i] != item) continue;
        // The foremost item has nothing above it and the rearmost nothing below it, so neighbour
        // stays null and the item is left in place. Moving A up in A B C puts it in front of B,
        // giving B A C.
        if (up && i + 1 < stack.size()) neighbour = stack[i + 1];
        if (!up && i > 0) neighbour = stack[i - 1];
      }
      if (neighbour != nullptr && MoveObjectAt(item, up ? kInFront : kBehind, neighbour) != qxOK) break;
    }
  }
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  Invalidate(FALSE);
}

void bxCSlideEditView::OnUpdateStackingOrder(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  qndEnableCommand(ui, !HasNoMembers(selection) && SupportsAll(selection, kQueryArrange, kCanLayer));
}

void bxCSlideEditView::OnGroup() {
  qxObject* selection = GetItemSelection();
  // Read while the items are still separate, so that their lock flags can be passed on to the
  // group that replaces them.
  const LONG locks = GetLockFlags(selection);
  qxObject* group = nullptr;
  if (qxGroupObjects(selection, &group) != qxOK || group == nullptr) return;
  if (locks != 0) {
    qxStyleAttrs style{};
    style.announce = m_pViewPort;
    style.transparencyState = qxStateValid;
    // The lock flags travel in the transparency field of the style attributes. Only that field is
    // marked valid, so this write carries no other style.
    style.transparency = locks;
    qxSetObjectStyle(group, &style);
  }
  qxSelect(m_pViewPort, GetCurrentPage(), group, 0);
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  RestoreTool();
}

void bxCSlideEditView::OnUpdateGroup(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  BOOL enable = HasSeveralMembers(selection);
  // Sound and MCI items cannot be grouped, and one of them in the selection is enough to disable
  // the command. With fewer than two members the loop runs over an empty vector.
  for (qxObject* member : enable ? Members(selection) : std::vector<qxObject*>{}) {
    const DWORD type = TypeCodeOf(member);
    if (type == kTypeSound || type == kTypeMCI) enable = FALSE;
  }
  ui->Enable(enable);
}

void bxCSlideEditView::OnUngroup() {
  qxObject* members = nullptr;
  if (qxUngroupObjects(GetItemSelection(), &members) != qxOK || members == nullptr) return;
  qxSelect(m_pViewPort, GetCurrentPage(), members, 0);
  RestoreTool();
  // The list made by the engine belongs to this method. It is released only after qxSelect has
  // used it.
  qxDisposeObject(members);
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
}

void bxCSlideEditView::OnUpdateUngroup(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  const std::vector<qxObject*> selected = Members(selection);
  BOOL enable = FALSE;
  // One group among the selected items is enough to enable the command; the other members need not
  // be groups.
  for (qxObject* member : selected) {
    const DWORD type = TypeCodeOf(member);
    if (type == kTypeGroup || type == kTypeImageMapGroup) enable = TRUE;
  }
  // A single image map stays whole; its own command takes it apart.
  if (selected.size() == 1 && TypeCodeOf(selected[0]) == kTypeImageMapGroup &&
      qxIsImageMapObject(selected[0]) == qxOK)
    enable = FALSE;
  ui->Enable(enable);
}

void bxCSlideEditView::OnRotate(UINT id) {
  qxObject* selection = GetItemSelection();
  RecordArrangeUndo(selection, kUndoClear);
  // The engine counts positive angles anticlockwise, so the clockwise command passes -90.
  qxRotateObjects(selection, id == BX_ID_ROTATE_CLOCKWISE ? -90 : 90);
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  RestoreTool();
  // Sent after the rotation, and only for a selection that is not empty and has a format override.
  if (!HasNoMembers(selection) && HasFormatOverride(selection)) {
    if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(this, 6, 0, 0);
  }
}

void bxCSlideEditView::OnUpdateRotate(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  qndEnableCommand(ui, !HasNoMembers(selection) && SupportsAll(selection, kQueryArrange, kCanRotate));
}

void bxCSlideEditView::OnFlip(UINT id) {
  qxObject* selection = GetItemSelection();
  RecordArrangeUndo(selection, kUndoFlip);
  const BOOL horizontal = id == BX_ID_FLIP_HORIZONTAL;
  for (qxObject* member : Members(selection)) {
    qxStyleAttrs style{};
    // Marking the two states valid asks the engine for just these fields. The written set below
    // marks only the flipped axis, so the other one keeps its value.
    style.flipHState = style.flipVState = qxStateValid;
    if (qxGetObjectStyle(member, &style) != qxOK) break;
    qxStyleAttrs written{};
    written.announce = m_pViewPort;
    if (horizontal) {
      written.flipHState = qxStateValid;
      // Toggles and normalises: any value other than 0 becomes 0, and 0 becomes 1. Flipping twice
      // therefore restores the look.
      written.flipH = style.flipH != 0 ? 0 : 1;
    } else {
      written.flipVState = qxStateValid;
      written.flipV = style.flipV != 0 ? 0 : 1;
    }
    RedrawObject(member, TRUE);
    if (qxSetObjectStyle(member, &written) != qxOK) break;
    RedrawObject(member, TRUE);
  }
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  RestoreTool();
}

void bxCSlideEditView::OnUpdateFlip(CCmdUI* ui) {
  qxObject* selection = GetItemSelection();
  qndEnableCommand(ui, !HasNoMembers(selection) && SupportsAll(selection, kQueryArrange, kCanFlip));
}

// Mattes.

bxCSlideEditView::bxMatteCandidate bxCSlideEditView::FindMatteCandidate() {
  // Decides what the matte command would do. A single item that has a clip path gives kRemove, a
  // picture with an overlapping usable shape gives kApply, and everything else leaves the
  // candidate in its default state.
  const std::vector<qxObject*> selected = Members(GetItemSelection());
  bxMatteCandidate candidate;
  if (selected.size() == 1) {
    qxGeometryAttrs geometry{};
    geometry.all = 1;
    if (qxGetObjectGeometry(selected[0], &geometry) == qxOK && geometry.pathState == qxStateValid &&
        geometry.path != nullptr) {
      candidate.kind = bxMatteCandidate::kRemove;
      candidate.picture = selected[0];
    }
    return candidate;
  }
  if (selected.size() != 2) return candidate;
  // The picture may come first or second in the selection. If both items are pictures, the first
  // is the one to be matted and the second has to pass the shape test.
  const int pictureIndex = TypeCodeOf(selected[0]) == kTypePicture ? 0 : TypeCodeOf(selected[1]) == kTypePicture ? 1 : -1;
  if (pictureIndex < 0) return candidate;
  qxObject* picture = selected[pictureIndex];
  qxObject* shape = selected[1 - pictureIndex];
  if (!SupportsAll(shape, 1, 1)) return candidate;
  RECT frames[2]{};
  for (int i = 0; i < 2; ++i) {
    qxGeometryAttrs geometry{};
    geometry.all = 1;
    if (qxGetObjectGeometry(i == 0 ? picture : shape, &geometry) != qxOK) return candidate;
    const LONG left = MeasureToPixels(geometry.frame[0]);
    const LONG top = MeasureToPixels(geometry.frame[1]);
    frames[i] = {left, top, left + MeasureToPixels(geometry.frame[2]), top + MeasureToPixels(geometry.frame[3])};
  }
  RECT overlap{};
  // IntersectRect fails for rectangles that only touch. Frames from 0 to 100 and from 100 to 200
  // share an edge but no area, so no matte is offered.
  if (!IntersectRect(&overlap, &frames[0], &frames[1])) return candidate;
  candidate = {bxMatteCandidate::kApply, picture, shape};
  return candidate;
}

// The picture takes the shape's frame and its outline as its clip outline;
// the shape goes.
BOOL bxCSlideEditView::ApplyMatte(qxObject* picture, qxObject* shape) {
  qxObject* resource = nullptr;
  if (qxGetLinkedObject(picture, kPictureResource, &resource) != qxOK || resource == nullptr) return FALSE;
  qxObject* outline = nullptr;
  // The item's own outline record is preferred, and the general one is the fallback. The flag
  // remembers which was found, because only the first can hold Bezier control points.
  bool second = true;
  if (qxGetLinkedObject(shape, kOwnOutlineRecord, &outline) != qxOK || outline == nullptr) {
    second = false;
    if (qxGetLinkedObject(shape, kOutlineRecord, &outline) != qxOK || outline == nullptr) return FALSE;
  }
  qxGeometryAttrs frame{};
  for (WORD& state : frame.frameStates) state = qxStateValid;
  if (qxGetObjectGeometry(shape, &frame) != qxOK) return FALSE;
  qxGeometryAttrs written{};
  written.announce = m_pViewPort;
  for (int i = 0; i < 4; ++i) {
    written.frameStates[i] = written.boundsStates[i] = qxStateValid;
    // Frame and bounds both take the shape's frame, so any difference the picture had between the
    // two is gone afterwards.
    written.frame[i] = written.bounds[i] = frame.frame[i];
  }
  written.pathState = static_cast<WORD>(qxStateValid | (second && HoldsBezierSecondOutline(shape) ? qxPathBezier : 0));
  written.path = reinterpret_cast<qxShapeOutline*>(outline);
  RedrawObject(picture, TRUE);
  if (qxSetObjectGeometry(picture, &written) != qxOK) return FALSE;
  RedrawObject(shape, TRUE);
  qxObject* page = nullptr;
  // The shape is deleted only after the picture has accepted the outline, so a refused write
  // leaves both items on the page.
  if (qxGetParent(shape, &page) != qxOK || qxDeleteObject(page, shape) != qxOK) return FALSE;
  RedrawObject(picture, TRUE);
  return TRUE;
}

void bxCSlideEditView::OnMatte() {
  const bxMatteCandidate candidate = FindMatteCandidate();
  if (candidate.kind == bxMatteCandidate::kApply) {
    if (!ApplyMatte(candidate.picture, candidate.shape))
      AfxMessageBox(BX_IDS_MATTE_FAILED, MB_ICONWARNING);
  } else if (candidate.kind == bxMatteCandidate::kRemove) {
    qxGeometryAttrs written{};
    written.announce = m_pViewPort;
    written.pathState = qxStateValid;
    // A path state marked valid with a null path removes the clip outline. The frame is not
    // written, so the picture keeps its current size.
    written.path = nullptr;
    qxSetObjectGeometry(candidate.picture, &written);
    RedrawObject(candidate.picture, TRUE);
  } else {
    return;
  }
  // Also reached after ApplyMatte has failed, since that can happen when the picture has already
  // been changed.
  RecordArrangeUndo(nullptr, kUndoClear);
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  RestoreTool();
}

void bxCSlideEditView::OnUpdateMatte(CCmdUI* ui) {
  const bxMatteCandidate candidate = FindMatteCandidate();
  if (candidate.kind == bxMatteCandidate::kNone) {
    ui->Enable(FALSE);
    return;
  }
  ui->SetText(qndLoadString(candidate.kind == bxMatteCandidate::kApply ? BX_IDS_MATTE : BX_IDS_REMOVE_MATTE));
  ui->Enable(TRUE);
}

// Conversion to an image.

BOOL bxCSlideEditView::IsOneBitmapPicture() {
  const std::vector<qxObject*> selected = Members(GetItemSelection());
  if (selected.size() != 1 || TypeCodeOf(selected[0]) != kTypePicture) return FALSE;
  qxMediaProps media{};
  media.all = 1;
  if (qxGetMediaProperties(selected[0], &media) != qxOK) return FALSE;
  for (LONG kind : kBmpKinds) {
    if (media.format == kind) return TRUE;
  }
  return FALSE;
}

void bxCSlideEditView::OnConvertToImage() {
  // Set again here rather than relying on the last menu update, because it decides below whether
  // the dialog is shown.
  m_bImageConversion = IsOneBitmapPicture();
  if (HasNoMembers(GetItemSelection())) return;
  if (AfxMessageBox(BX_IDS_CONVERT_WARNING, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  LONG depth = kDefaultDepthCode;
  COLORREF background = kDefaultBackground;
  // Only a single bitmap picture gets the dialog, which can replace both defaults. Other
  // selections use the defaults, and without the editing tools a bitmap is not converted at all.
  if (m_bImageConversion) {
    bxCQndApp* app = qndGetApp();
    if (app == nullptr || !app->m_neighbours.editingTools ||
        app->m_neighbours.editingTools->RunConvertToImage(this, &depth, &background) != IDOK)
      return;
  }
  if (qxConvertToImage(GetItemSelection(), depth, static_cast<LONG>(background)) != qxOK) return;
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  Invalidate(FALSE);
  RestoreTool();
}

void bxCSlideEditView::OnUpdateConvertToImage(CCmdUI* ui) {
  m_bImageConversion = IsOneBitmapPicture();
  ui->SetText(qndLoadString(m_bImageConversion ? BX_IDS_MODIFY_IMAGE : BX_IDS_CONVERT_TO_IMAGE));
  ui->Enable(!HasNoMembers(GetItemSelection()));
}

// Image processing.

qxObject* bxCSlideEditView::FindProcessedPicture(BOOL pictureOnly) {
  const std::vector<qxObject*> selected = Members(GetItemSelection());
  if (selected.size() != 1) return nullptr;
  qxObject* picture = selected[0];
  // An image map is stood in for by its base picture, unless the caller accepts plain pictures
  // only.
  if (TypeCodeOf(picture) == kTypeImageMapGroup && !pictureOnly) {
    qxObject* base = nullptr;
    if (qxIsImageMapObject(picture) != qxOK || qxGetImageMapBase(picture, &base) != qxOK) return nullptr;
    picture = base;
  }
  if (picture == nullptr || TypeCodeOf(picture) != kTypePicture) return nullptr;
  qxMediaProps media{};
  media.all = 1;
  if (qxGetMediaProperties(picture, &media) != qxOK) return nullptr;
  for (LONG kind : kEditableKinds) {
    if (media.format == kind) return picture;
  }
  return nullptr;
}

void bxCSlideEditView::OnImageProcessing() {
  qxObject* picture = FindProcessedPicture(FALSE);
  qxObject* resource = nullptr;
  if (picture == nullptr || qxGetLinkedObject(picture, kAnyResource, &resource) != qxOK || resource == nullptr) return;
  bxCQndApp* app = qndGetApp();
  qxObject* result = nullptr;
  if (app == nullptr || !app->m_neighbours.editingTools ||
      app->m_neighbours.editingTools->RunImageProcessing(this, ArrangePresentation(), resource, &result) != IDOK)
    return;
  // The dialog changed the picture in place, or made another one for it.
  if (result != nullptr && result != resource) qxSetLinkedObject(picture, result, m_pViewPort);
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  RedrawObject(picture, TRUE);
  // Recorded once the dialog has made its change; a cancelled dialog returns earlier and leaves
  // the undo history alone.
  RecordArrangeUndo(nullptr, kUndoClear);
}

void bxCSlideEditView::OnUpdateImageProcessing(CCmdUI* ui) { ui->Enable(FindProcessedPicture(TRUE) != nullptr); }
