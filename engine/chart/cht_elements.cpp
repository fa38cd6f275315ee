/*
 * Builds the tree of elements a chart is drawn from: groups own linked children, while shapes and
 * texts are its leaves. Project first turns plot coordinates into view and screen coordinates;
 * solids and faces hand those results on, so it has to run before Draw or Emit. Draw and Emit then
 * fill the primitive in the pass or emit record and call the matching operation of the document,
 * where an unset operation counts as success. A nonzero result stops the walk through a group.
 * Shapes hold a style acquired from the document and release it when destroyed.
 */
#include "chart/cht_elements.h"

#include <platform/core.h>

#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdlib>

#include "chart/chart.h"

// The number is pasted into the allocator names, so chtGroup uses chtPoolAlloc0 and chtPoolFree0.
// A block must return to the pool it came from, which is why one macro defines both operators.
#define CHT_POOLED(Class, n)                                                  \
  void* Class::operator new(size_t size) { return chtPoolAlloc##n(size); } \
  void Class::operator delete(void* block) { chtPoolFree##n(block); }
CHT_POOLED(chtGroup, 0)
CHT_POOLED(chtText, 1)
CHT_POOLED(chtPicture, 2)
CHT_POOLED(chtPolygon, 3)
CHT_POOLED(chtPolyline, 4)
CHT_POOLED(chtFace, 5)
CHT_POOLED(chtEdge, 6)
CHT_POOLED(chtSolid, 7)
CHT_POOLED(chtRect, 8)
#undef CHT_POOLED

namespace {

// Needs a chart with an owner; chtShape's destructor tests for one first.
chtOperations& Ops(const chtChart* chart) { return chart->owner->operations; }

// A zero-filled block of `count` items; null when it cannot be had.
template <class T>
T* Block(long long count) {
  // Computed in 64 bits so that the limit is checked before narrowing to LONG: 600,000,000 items
  // of four bytes make 2,400,000,000, above 0x7FFFFFFF, and give null.
  const long long bytes = static_cast<long long>(sizeof(T)) * count;
  if (count <= 0 || bytes > 0x7FFFFFFF) return nullptr;
  return static_cast<T*>(bxNewPtrN(static_cast<LONG>(bytes)));
}

}  // namespace

chtElement::chtElement(chtChart* owner) : chart(owner) {
  int32_t sweep[4];
  chtGetBuildValues(owner, sweep);
  // The four interval values start as two equal pairs, from the first and last build values.
  interval[0] = interval[1] = sweep[0];
  interval[2] = interval[3] = sweep[3];
}

// Unlinking here keeps the parent's list valid when a child is deleted directly, and lets
// chtGroup's destructor empty its list.
chtElement::~chtElement() {
  if (parent != nullptr) parent->Remove(this);
}

bool chtElement::IsSkipped(const chtPassRecord& pass) const {
  // Elements with id 0, and passes with neither plot flag, are never skipped.
  if (!(pass.flags & (CHT_PASS_PLOT | CHT_PASS_PLOT_ONLY)) || id == 0) return false;
  // Charts of type 0xC003 ask with key 0, so all their elements follow one state.
  LONG state = chtElementState(chart, chart->type == 0xC003 ? 0 : id);
  // The two flags read the state in opposite ways: plot-only needs bit 4 to draw, while an
  // ordinary plot pass draws unless bit 1 is set. State 0 is thus skipped in the first and drawn
  // in the second; with both flags plot-only wins.
  if (pass.flags & CHT_PASS_PLOT_ONLY) return !(state & 4);
  return (state & 1) != 0;
}

// Gives the next sibling, or else the sibling of the nearest ancestor that has one. With
// chtGroup's override, which enters the children first, repeated calls visit the tree parent
// before child until null.
chtElement* chtElement::Next() const {
  if (next != nullptr) return next;
  for (const chtElement* up = parent; up != nullptr; up = up->parent)
    if (up->next != nullptr) return up->next;
  return nullptr;
}

LONG chtElement::SetBounds(LONG left, LONG top, LONG right, LONG bottom) {
  bounds[0] = left;
  bounds[1] = top;
  bounds[2] = right;
  bounds[3] = bottom;
  return bottom;
}

void chtElement::GetBounds(int32_t* out) const { std::copy(bounds, bounds + 4, out); }

void chtElement::SetExtent(const int32_t* box) { std::copy(box, box + 6, extent); }

// `a` moves the left and top edges in and `b` the right and bottom ones: 2 and 3 turn (10, 10, 50,
// 40) into (12, 12, 47, 37).
void chtElement::Inset(LONG a, LONG b) {
  bounds[0] += a;
  bounds[1] += a;
  bounds[2] -= b;
  bounds[3] -= b;
}

LONG chtElement::ProjectAnchor() {
  bool pie = chtBaseType(chart->type) == CHT_PIE;
  chtProject(chart, anchor, viewAnchor, nullptr, 1, pie ? 0 : 1, 0);
  // Oblique charts keep the projected anchor as it is, and the result 1 tells the caller so.
  if (chart->oblique) return 1;
  // Copied first because all three coordinates are still needed for the sum after x and y are
  // overwritten. The third value becomes the squared distance from the origin, in fixed point.
  int32_t x = viewAnchor[0], y = viewAnchor[1], z = viewAnchor[2];
  viewAnchor[0] = std::abs(x);
  viewAnchor[1] = std::abs(y);
  viewAnchor[2] = bxFixMul(x, x) + bxFixMul(y, y) + bxFixMul(z, z);
  return 0;
}

void chtElement::FillCommon(chtPrimitive& p) const {
  // Bounds may be stored with their edges swapped; the primitive always gets the smaller value
  // first.
  p.x0 = std::min(bounds[0], bounds[2]);
  p.x1 = std::max(bounds[0], bounds[2]);
  p.y0 = std::min(bounds[1], bounds[3]);
  p.y1 = std::max(bounds[1], bounds[3]);
  p.z0 = p.z1 = 0;
  p.id = id;
  std::copy(interval, interval + 4, p.interval);
}

// Deleting a child makes it call Remove on this group, which moves `first` on, so the loop ends.
// Children must therefore have been allocated with new.
chtGroup::~chtGroup() {
  while (first != nullptr) delete first;
}

void chtGroup::Project() {
  if (ownAnchor) ProjectAnchor();
  for (chtElement* child = first; child != nullptr; child = child->next) child->Project();
}

LONG chtGroup::Draw(chtPassRecord& pass) {
  for (chtElement* child = first; child != nullptr; child = child->next)
    if (LONG r = child->Draw(pass)) return r;
  return 0;
}

LONG chtGroup::Emit(chtEmitRecord& record) {
  chtOperations& ops = record.document->operations;
  if (ops.beginGroup != nullptr) ops.beginGroup(static_cast<LONG>(tag), static_cast<LONG>(id));
  for (chtElement* child = first; child != nullptr; child = child->next)
    if (LONG r = child->Emit(record)) return r;
  if (ops.endGroup != nullptr) ops.endGroup();
  return 0;
}

// A group without children is passed over like a leaf.
chtElement* chtGroup::Next() const { return first != nullptr ? first : chtElement::Next(); }

// Takes over the child without detaching it from an earlier group, so it must not be linked
// anywhere. Returns 2 for null.
LONG chtGroup::Add(chtElement* child, bool atEnd) {
  if (child == nullptr) return 2;
  child->parent = this;
  if (first == nullptr) {
    first = last = child;
    child->prev = child->next = nullptr;
  } else if (atEnd) {
    child->prev = last;
    child->next = nullptr;
    last->next = child;
    last = child;
  } else {
    child->next = first;
    child->prev = nullptr;
    first->prev = child;
    first = child;
  }
  return 0;
}

// Detaches without deleting. A child of another group is refused with 2, and this group stays
// unchanged.
LONG chtGroup::Remove(chtElement* child) {
  if (child == nullptr || child->parent != this) return 2;
  if (child->prev != nullptr) child->prev->next = child->next;
  else first = child->next;
  if (child->next != nullptr) child->next->prev = child->prev;
  else last = child->prev;
  child->parent = nullptr;
  child->prev = child->next = nullptr;
  return 0;
}

// Swaps the child with its predecessor, so it is drawn one step earlier: moving C in A B C D gives
// A C B D. The first child stays where it is.
void chtGroup::MoveForward(chtElement* child) {
  chtElement* before = child->prev;
  if (before == nullptr) return;
  chtElement* after = child->next;
  child->prev = before->prev;
  child->next = before;
  before->prev = child;
  before->next = after;
  // child->prev is already the element before the pair here; null means the child has become the
  // first.
  if (child->prev != nullptr) child->prev->next = child;
  else first = child;
  if (after != nullptr) after->prev = before;
  else last = before;
}

chtShape::chtShape(chtChart* owner, uint32_t styleId) : chtElement(owner) {
  auto acquire = Ops(owner).acquireStyle;
  // Style id 0 acquires nothing. The handle comes from the document that owns the chart, so the
  // chart must already belong to one.
  if (styleId != 0 && acquire != nullptr) style = acquire(owner->owner, static_cast<LONG>(styleId));
}

chtShape::~chtShape() {
  // A chart that outlived its document has no one to hand its style back to.
  if (chart->owner == nullptr) return;
  auto release = Ops(chart).releaseStyle;
  if (style != 0 && release != nullptr) release(style);
}

// The class's own fields come last, so FillOwn may override what was set before it. The primitive
// is reused from element to element, and a field that is not filled keeps the previous element's
// value.
void chtShape::FillShape(chtPrimitive& p) const {
  FillCommon(p);
  p.style = style;
  p.shade = shade;
  FillOwn(p);
}

LONG chtShape::DrawThrough(chtPassRecord& pass, chtDrawProc slot) {
  // Only drawing consults the skip state; EmitThrough passes on hidden elements as well.
  if (IsSkipped(pass)) return 0;
  FillShape(pass.primitive);
  return slot != nullptr ? slot(pass.document, pass.target, &pass.primitive) : 0;
}

LONG chtShape::EmitThrough(chtEmitRecord& record, chtEmitProc slot) {
  FillShape(record.primitive);
  return slot != nullptr ? slot(record.document, &record.primitive) : 0;
}

LONG chtRect::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawRect); }
LONG chtRect::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitRect); }
LONG chtEllipse::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawEllipse); }
LONG chtEllipse::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitEllipse); }
LONG chtRoundRect::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawRoundRect); }
LONG chtRoundRect::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitRoundRect); }

chtPolygon::chtPolygon(chtChart* owner, uint32_t styleId, LONG n, bool curve)
    : chtShape(owner, styleId), outline(curve ? 1 : 0), count(n < 0 ? 0 : n), points(Block<POINT>(count)) {}

chtPolygon::~chtPolygon() { bxDisposPtr(points); }

void chtPolygon::SetPoint(LONG i, LONG x, LONG y) {
  // Out-of-range indexes are ignored, which covers a polygon made with a zero or negative count.
  if (i >= 0 && i < count) points[i] = {x, y};
}

void chtPolygon::FillOwn(chtPrimitive& p) const {
  // Hands out the polygon's own array, so the primitive is valid only while the polygon lives.
  p.points = points;
  p.count = count;
  p.outline = outline;
}

LONG chtPolygon::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawPolygon); }
LONG chtPolygon::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitPolygon); }
LONG chtPolyline::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawPolyline); }
LONG chtPolyline::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitPolyline); }

chtText::chtText(chtChart* owner, uint32_t textId) : chtElement(owner), attrs(*chtTextAttrsOf(owner, textId)) {
  // The text id doubles as the element id, so IsSkipped asks for the state under the same number.
  id = textId;
}

void chtText::Set(const std::string& value, LONG x, LONG y, LONG code, LONG rotation, LONG bounded) {
  text = value;
  anchorX = x;
  anchorY = y;
  anchorCode = static_cast<uint8_t>(code);
  angle = rotation;
  useBounds = bounded;
}

void chtText::Fill(chtPrimitive& p) const {
  FillCommon(p);
  if (!useBounds) {
    int32_t box[6];
    // The stored bounds are replaced by a box measured around the anchor. The box has six values,
    // x, y, z twice, so the right and bottom edges are entries 3 and 4.
    chtTextBoxFromAnchor(box, &attrs, text, anchorX, anchorY, anchorCode, angle);
    p.x0 = box[0];
    p.y0 = box[1];
    p.x1 = box[3];
    p.y1 = box[4];
  }
  p.style = 0;
  p.textAttrs = &attrs;
  p.anchorX = anchorX;
  p.anchorY = anchorY;
  p.alignment = anchorCode;
  // Points into the string member, so a later Set invalidates it.
  p.text = text.c_str();
  p.angle = static_cast<int16_t>(angle);
  p.useBounds = useBounds ? 1 : 0;
}

LONG chtText::Draw(chtPassRecord& pass) {
  if (IsSkipped(pass) || text.empty()) return 0;
  Fill(pass.primitive);
  auto slot = pass.document->operations.drawText;
  return slot != nullptr ? slot(pass.document, pass.target, &pass.primitive) : 0;
}

LONG chtText::Emit(chtEmitRecord& r) {
  if (text.empty()) return 0;
  Fill(r.primitive);
  auto slot = r.document->operations.emitText;
  return slot != nullptr ? slot(r.document, &r.primitive) : 0;
}

void chtPicture::FillOwn(chtPrimitive& p) const {
  p.pictureScale = scale;
  p.stacked = stacked;
  p.cropOrOpen = crop;
  p.picture = picture;
}

LONG chtPicture::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawPicture); }
LONG chtPicture::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitPicture); }

chtSolid::chtSolid(chtChart* owner, const chtBox& b, LONG n, uint32_t styleId)
    : chtShape(owner, styleId), corners(n) {
  if (n == 4) {
    // The first four corners lie at y1 and the last four at y0 in the same order, so ring[i] and
    // ring[i + 4] differ only in y.
    const int32_t corner[8][3] = {{b.x0, b.y1, b.z0}, {b.x0, b.y1, b.z1}, {b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z0},
                                  {b.x0, b.y0, b.z0}, {b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y0, b.z0}};
    std::copy(&corner[0][0], &corner[0][0] + 24, &ring[0][0]);
  }
  const int32_t mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2, mz = (b.z0 + b.z1) / 2;
  // Anchors 0 to 2 are the centres of the body, of its y0 side and of its y1 side.
  const int32_t centres[3][3] = {{mx, my, mz}, {mx, b.y0, mz}, {mx, b.y1, mz}};
  std::copy(&centres[0][0], &centres[0][0] + 9, &anchors[0][0]);
  // Adds the centres of the four sides as anchors 3 to 6, each halfway along a side's diagonal.
  // For i = 1, (x0, y1, z0) and (x0, y0, z1) give the middle of the x0 side; for i = 4 the modulo
  // wraps to ring[4] and gives the z0 side.
  for (LONG i = 1; n == 4 && i <= n; ++i) {
    const int32_t* a = ring[i - 1];
    const int32_t* c = ring[n + (i % n)];
    for (int k = 0; k < 3; ++k) anchors[i + 2][k] = (a[k] + c[k]) / 2;
  }
}

void chtSolid::Project() {
  ProjectAnchor();
  const LONG points = corners == 4 ? 8 : 0;
  int32_t flat[16];
  chtProject(chart, &ring[0][0], &projectedRing[0][0], flat, points, chtBaseType(chart->type) != CHT_PIE, 0);
  for (LONG i = 0; i < points; ++i) screen[i] = {flat[2 * i], flat[2 * i + 1]};
  // Four corners make seven anchors; the cap of 17 limits the count to 20.
  chtProject(chart, &anchors[0][0], &projectedAnchors[0][0], nullptr, std::min<LONG>(corners, 17) + 3,
             chtBaseType(chart->type) != CHT_PIE, 1);
  // Without corners the extent and bounds keep their earlier values.
  if (points == 0) return;
  int32_t lo[3], hi[3];
  for (int k = 0; k < 3; ++k) lo[k] = hi[k] = projectedRing[0][k];
  for (LONG i = 1; i < points; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], projectedRing[i][k]);
      hi[k] = std::max(hi[k], projectedRing[i][k]);
    }
  const int32_t box[6] = {lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]};
  SetExtent(box);
  SetBounds(lo[0], lo[1], hi[0], hi[1]);
}

void chtSolid::FillOwn(chtPrimitive& p) const {
  p.points3D = &projectedRing[0][0];
  p.reference = &projectedAnchors[0][0];
  p.count = corners;
}

LONG chtSolid::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawPrism); }

LONG chtSolid::Emit(chtEmitRecord& r) {
  FillShape(r.primitive);
  // chtSolid's FillOwn does not set the outline, so a value left by an earlier element is cleared
  // here.
  r.primitive.outline = 0;
  auto slot = r.document->operations.emitPrism;
  return slot != nullptr ? slot(r.document, &r.primitive) : 0;
}

// Each point takes three plot and three projected coordinates but one screen point. A negative
// count becomes 0, and 3LL keeps the tripled count from overflowing before Block checks it.
chtFace::chtFace(chtChart* owner, uint32_t styleId, LONG n, bool curve)
    : chtShape(owner, styleId),
      projected(Block<int32_t>(3LL * std::max<LONG>(n, 0))),
      screen(Block<POINT>(std::max<LONG>(n, 0))),
      outline(curve ? 1 : 0),
      inUse(std::max<LONG>(n, 0)),
      plot(Block<int32_t>(3LL * std::max<LONG>(n, 0))),
      capacity(std::max<LONG>(n, 0)),
      count(std::max<LONG>(n, 0)) {}

chtFace::~chtFace() {
  bxDisposPtr(projected);
  bxDisposPtr(screen);
  bxDisposPtr(plot);
}

void chtFace::SetPoint(LONG i, LONG x, LONG y, LONG z) {
  if (i < 0 || i >= capacity) return;
  plot[3 * i] = x;
  plot[3 * i + 1] = y;
  plot[3 * i + 2] = z;
}

void chtFace::SetNormalPoint(LONG which, LONG x, LONG y, LONG z) {
  // Two reference points are kept, at entries 0 to 2 and 3 to 5.
  if (which != 0 && which != 1) return;
  normals[3 * which] = x;
  normals[3 * which + 1] = y;
  normals[3 * which + 2] = z;
}

void chtFace::Project() {
  ProjectAnchor();
  const bool divide = chtBaseType(chart->type) != CHT_PIE;
  for (LONG i = 0; i < inUse; ++i) {
    int32_t flat[2];
    chtProject(chart, plot + 3 * i, projected + 3 * i, flat, 1, divide, 0);
    screen[i] = {flat[0], flat[1]};
  }
  // The reference points pass 1 as the last argument, like chtSolid's anchors, while the outline
  // points above pass 0.
  chtProject(chart, normals, projectedNormals, nullptr, 2, divide, 1);
}

void chtFace::FillOwn(chtPrimitive& p) const {
  p.points3D = projected;
  p.reference = projectedNormals;
  p.count = inUse;
  p.outline = outline;
  p.cropOrOpen = open;
}

LONG chtFace::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawFace); }
LONG chtFace::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitFace); }
LONG chtEdge::Draw(chtPassRecord& pass) { return DrawThrough(pass, pass.document->operations.drawEdge); }
LONG chtEdge::Emit(chtEmitRecord& r) { return EmitThrough(r, r.document->operations.emitEdge); }

void chtTextBoxFromAnchor(int32_t* box, const chtTextAttrs* attrs, const std::string& text, LONG x, LONG y,
                          LONG alignment, LONG angle) {
  SIZE size{};
  std::fill(box, box + 6, 0);
  // Text that cannot be measured gets an empty box at the anchor, so callers still receive a
  // position.
  if (chtMeasureText(&size, attrs, text.c_str(), static_cast<LONG>(text.size())) != CHT_OK) {
    box[0] = box[3] = x;
    box[1] = box[4] = y;
    return;
  }
  // Counts of half widths and half heights between the box's top left corner and the anchor: 0, 1
  // or 2. Codes not listed centre both ways, as in chtTextDrawFlags.
  int h = 1, v = 1;
  switch (alignment) {
    case 0: h = 0; v = 0; break;
    case 1: h = 2; v = 0; break;
    case 2: h = 1; v = 0; break;
    case 4: h = 0; v = 2; break;
    case 5: h = 2; v = 2; break;
    case 6: h = 1; v = 2; break;
    case 8: h = 0; v = 1; break;
    case 9: h = 2; v = 1; break;
    default: break;
  }
  RECT r;
  // With x = 100 and a width of 40, h = 2 gives 60 to 100 and h = 1 gives 80 to 120.
  r.left = x - MulDiv(h, size.cx, 2);
  r.top = y - MulDiv(v, size.cy, 2);
  // Derived from the left edge, so the box keeps the measured width whatever MulDiv rounded.
  r.right = r.left + size.cx;
  r.bottom = r.top + size.cy;
  if (angle != 0) {
    const POINT pivot{x, y};
    // The angle is held in tenths of the unit passed here: 900 becomes 90, and 905 does too.
    // Rotation is about the anchor, which stays in place.
    bxRotateRect(angle / 10, &r, nullptr, &pivot);
  }
  box[0] = r.left;
  box[1] = r.top;
  box[3] = r.right;
  box[4] = r.bottom;
}
