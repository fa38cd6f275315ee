// Create Image Map / Edit Image Map: one selected picture, or an image map
// opened again, goes to the Image Map dialog with its hot spots as pixel
// shapes relative to the picture; what the dialog leaves becomes engine
// shapes grouped with the picture as an image map in the stacking place of
// the item it replaces.
#include <platform/afx/cmd_ui.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/attribute_bundle.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

namespace {

constexpr LONG kUndoClear = 1;
constexpr DWORD kPictureItem = qxItemType(qxKindPicture);
constexpr DWORD kImageMapItem = qxItemType(qxKindGroup2);
constexpr DWORD kRectangleItem = qxItemType(qxKindRectangle);
constexpr DWORD kEllipseItem = qxItemType(qxKindEllipse);
constexpr DWORD kPolygonItem = qxItemType(qxKindPolygon);
constexpr LONG kSpotRectangle = 1;
constexpr LONG kSpotEllipse = 2;
constexpr LONG kSpotPolygon = 3;

// A measure in pixels at 100 % and back to 16.16 inches.
LONG Pixels(const qxMeasure& measure) { return MeasureToPixels(measure); }
qxMeasure Inches(LONG pixels) {
  return {qxUnitInches, MeasureToFixedInches({qxUnitScreen, MAKELONG(static_cast<WORD>(pixels), 1000)})};
}

// The item's frame in pixels at 100 %: left, top, width, height.
struct PixelFrame {
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG height = 0;
};

BOOL ReadPixelFrame(qxObject* item, PixelFrame* frame) {
  qxGeometryAttrs geometry{};
  for (WORD& state : geometry.frameStates) state = qxStateValid;
  if (qxGetObjectGeometry(item, &geometry) != qxOK) return FALSE;
  *frame = {Pixels(geometry.frame[0]), Pixels(geometry.frame[1]), Pixels(geometry.frame[2]),
            Pixels(geometry.frame[3])};
  return TRUE;
}

// The members of a list in their order.
std::vector<qxObject*> Members(qxObject* list) {
  std::vector<qxObject*> members;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG status = FindFirstMember(list, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    members.push_back(member);
  return members;
}

// The outline of a shape with a points record, scaled into the member's
// frame and taken relative to the picture's corner (x0, y0).
BOOL PolygonSpot(qxObject* member, const PixelFrame& frame, LONG x0, LONG y0, std::vector<POINT>* points) {
  qxObject* outline = nullptr;
  if (qxGetLinkedObject(member, qxTypeShapeOutline, &outline) != qxOK || outline == nullptr) return FALSE;
  qxOutlineProps props{};
  props.pointsState = qxStateValid;
  if (qxGetObjectProperties(outline, &props) != qxOK) return FALSE;
  std::vector<POINT> pixels;
  LONG minX = 32767, minY = 32767, maxX = -32767, maxY = -32767;
  for (INT_PTR i = 0; i < props.points.GetSize(); ++i) {
    const POINT p{Pixels(props.points[i].x), Pixels(props.points[i].y)};
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    pixels.push_back(p);
  }
  // A span is at least 1, so points on one line divide by no zero.
  const LONG spanX = maxX - minX + 1;
  const LONG spanY = maxY - minY + 1;
  for (const POINT& p : pixels)
    points->push_back({MulDiv(p.x - minX, frame.width, spanX) + frame.left - x0,
                       MulDiv(p.y - minY, frame.height, spanY) + frame.top - y0});
  return TRUE;
}

// The hot spots of an opened image map's members after its picture.
void ReadHotSpots(const std::vector<qxObject*>& members, LONG x0, LONG y0, std::vector<qndImageMapHotSpot>* spots) {
  for (size_t i = 1; i < members.size(); ++i) {
    qxObject* member = members[i];
    qndImageMapHotSpot spot;
    spot.interaction.all = 1;
    qxGetInteraction(member, &spot.interaction);
    PixelFrame frame;
    if (!ReadPixelFrame(member, &frame)) continue;
    const DWORD type = TypeCodeOf(member);
    if (type == kRectangleItem || type == kEllipseItem) {
      // The dialog's right and bottom lie inside the shape: the write-back
      // width right - left + 1 gives the width back.
      spot.kind = type == kRectangleItem ? kSpotRectangle : kSpotEllipse;
      spot.points = {{frame.left - x0, frame.top - y0},
                     {frame.left - x0 + frame.width - 1, frame.top - y0 + frame.height - 1}};
    } else if (PolygonSpot(member, frame, x0, y0, &spot.points)) {
      spot.kind = kSpotPolygon;
    } else {
      continue;
    }
    spots->push_back(std::move(spot));
  }
}

// The bounding box of the points: left, top, right, bottom.
RECT Bounds(const std::vector<POINT>& points) {
  RECT box{32000, 32000, -32000, -32000};
  for (const POINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// A polygon's points record of the dialog's points, placed on the page.
BOOL LinkPolygonPoints(qxObject* polygon, const std::vector<POINT>& points, LONG x0, LONG y0, qxObject* viewPort) {
  qxObject* outline = nullptr;
  if (qxCreateObject(qxTypeShapeOutline, &outline, nullptr) != qxOK || outline == nullptr) return FALSE;
  qxOutlineProps props{};
  props.pointsState = qxStateValid;
  for (const POINT& p : points) props.points.Add({Inches(p.x + x0), Inches(p.y + y0)});
  if (qxSetObjectProperties(outline, &props) != qxOK || qxSetLinkedObject(polygon, outline, viewPort) != qxOK) {
    qxDisposeObject(outline);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void bxCSlideEditView::OnUpdateCreateImageMap(CCmdUI* cmdUI) {
  qxObject* item = nullptr;
  bxCIterator walk;
  const BOOL one = !HasNoMembers(m_pItemSelection) && !HasSeveralMembers(m_pItemSelection) &&
                   FindFirstMember(m_pItemSelection, &walk, &item) == qxOK && item != nullptr;
  const BOOL suitable = one && qxIsImageMapObject(item) == qxOK;
  const BOOL edit = suitable && TypeCodeOf(item) != kPictureItem;
  CString text;
  text.LoadString(edit ? IDS_EDIT_IMAGE_MAP : IDS_CREATE_IMAGE_MAP);
  cmdUI->SetText(text);
  cmdUI->Enable(suitable);
}

void bxCSlideEditView::OnCreateImageMap() { CreateImageMap(); }

LONG bxCSlideEditView::CreateImageMap() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* page = GetCurrentPage();
  qxObject* selected = nullptr;
  bxCIterator selection;
  if (doc == nullptr || page == nullptr || HasNoMembers(m_pItemSelection) || HasSeveralMembers(m_pItemSelection) ||
      FindFirstMember(m_pItemSelection, &selection, &selected) != qxOK || selected == nullptr ||
      qxIsImageMapObject(selected) != qxOK)
    return 0;
  qxObject* presentation = doc->GetPresentation();
  qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);

  qxObject* neighbour = nullptr;
  qxIterator stacking{};
  stacking.kind = qxWalkTopItems;
  qxObject* first = nullptr;
  if (qxGetFirst(page, &stacking, &first) == qxOK) {
    neighbour = selected;
    if (qxGetNext(&stacking, &neighbour) != qxOK) neighbour = nullptr;
  }
  bxCObjectAttributes bundle;
  ReadObjectAttributes(selected, bundle, bxAttrAll);

  qxObject* base = selected;
  qxObject* members = nullptr;
  std::vector<qxObject*> opened;
  std::vector<qndImageMapHotSpot> spots;
  if (TypeCodeOf(selected) == kImageMapItem) {
    if (qxRemoveImageMap(selected, &members, 0) != qxOK || members == nullptr) return 0;
    opened = Members(members);
    base = opened.empty() ? nullptr : opened.front();
  }
  PixelFrame picture;
  if (base == nullptr || TypeCodeOf(base) != kPictureItem || !ReadPixelFrame(base, &picture)) {
    // What was opened stays as it was left: its members on the page.
    if (members != nullptr) qxDisposeObject(members);
    return 0;
  }
  const LONG x0 = picture.left;
  const LONG y0 = picture.top;
  ReadHotSpots(opened, x0, y0, &spots);

  bxCQndApp* app = qndGetApp();
  const INT_PTR answer = app != nullptr && app->m_neighbours.web
                             ? app->m_neighbours.web->RunImageMapDialog(this, base, spots)
                             : IDCANCEL;
  qxObject* result = nullptr;
  if (answer == IDOK) {
    for (size_t i = 1; i < opened.size(); ++i) qxDeleteObject(page, opened[i]);
    qxObject* list = nullptr;
    if (qxCreateObject(qxTypeObjectList, &list, nullptr) == qxOK && list != nullptr) {
      InsertObjectMode2(list, base);
      for (const qndImageMapHotSpot& spot : spots) {
        if (spot.points.empty()) continue;
        DWORD type = 0;
        if (spot.kind == kSpotRectangle) type = kRectangleItem;
        else if (spot.kind == kSpotEllipse) type = kEllipseItem;
        else if (spot.kind == kSpotPolygon) type = kPolygonItem;
        else continue;
        qxObject* item = nullptr;
        if (CreateNewObject(page, type, 0, nullptr, &item, nullptr, 0, 0, -1) != qxOK || item == nullptr) continue;
        RECT box{};
        if (type == kPolygonItem) {
          if (!LinkPolygonPoints(item, spot.points, x0, y0, m_pViewPort)) {
            qxDeleteObject(page, item);
            continue;
          }
          box = Bounds(spot.points);
        } else {
          const POINT second = spot.points.size() > 1 ? spot.points[1] : spot.points[0];
          box = {spot.points[0].x, spot.points[0].y, second.x, second.y};
        }
        qxGeometryAttrs geometry{};
        geometry.announce = m_pViewPort;
        const qxMeasure values[4] = {Inches(box.left + x0), Inches(box.top + y0), Inches(box.right - box.left + 1),
                                     Inches(box.bottom - box.top + 1)};
        for (int i = 0; i < 4; ++i) {
          geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
          geometry.frame[i] = geometry.bounds[i] = values[i];
        }
        qxSetObjectGeometry(item, &geometry);
        qndImageMapHotSpot given = spot;
        qxSetInteraction(item, &given.interaction);
        InsertObjectMode2(list, item);
      }
      qxCreateImageMap(list, &result, 0);
      qxDisposeObject(list);
    }
  } else if (members != nullptr) {
    qxCreateImageMap(members, &result, 0);
  } else {
    result = base;
  }
  if (members != nullptr) qxDisposeObject(members);
  if (result != nullptr) {
    // The picture's display switches would take the group's image-map mark away.
    if (TypeCodeOf(result) == kImageMapItem) bundle.style.display12State = qxStateUnset;
    WriteObjectAttributes(result, bundle, m_pViewPort);
    if (neighbour != nullptr) MoveObjectAt(result, qxPlaceAtAnchor, neighbour);
  }
  return result != nullptr ? 1 : 0;
}
