#include "filters/meta_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <unordered_set>

#include "filters/coinciding_points.h"
#include "filters/filter_links.h"
#include "filters/meta_elements.h"
#include "filters/meta_picture_builder.h"
#include "images/scene_context.h"
#include "solids/mesh_builder.h"

namespace {

constexpr uint8_t kFlatOutline = 13;

int32_t ColourWord(MetaRgb colour) {
  return static_cast<int32_t>(colour.red | colour.green << 8 | colour.blue << 16 | 1u << 24);
}

void AddContour(MeshBuilder& mesh, const std::vector<MetaPointRecord>& points, const MetaMapping& mapping,
                double depth) {
  mesh.BeginContour();
  for (const MetaPointRecord& point : points) {
    const Vector3 p = MapPoint(mapping, point.x, point.y, depth);
    mesh.AddPoint(MeshPoint{p.x, p.y, p.z});
  }
  mesh.EndContour();
}

// Builds the contours as one object and puts it into the import group; a
// failed build leaves nothing to group.
void BuildObject(MetaPictureBuilder* context, MetaRgb colour,
                 const std::vector<const std::vector<MetaPointRecord>*>& contours, const MetaMapping& mapping,
                 double depth) {
  FilterLinks& links = Links();
  links.SetCurrentColour(ColourWord(colour));
  const uint8_t bytes[4] = {colour.red, colour.green, colour.blue, 1};
  std::unique_ptr<MeshBuilder> mesh = links.NewMeshBuilder(bytes);
  for (const auto* points : contours) AddContour(*mesh, *points, mapping, depth);
  if (mesh->Build(kFlatOutline, 0) == kMeshOk && mesh->lastObject != -1) {
    links.SetCurrentObject(mesh->lastObject);
    if (context) context->GroupCurrentObject();
  }
  if (context) {
    ++context->Converted();
    context->ReportProgress();
  }
}

size_t Next(size_t i, size_t n) { return (i + 1) % n; }
size_t Prev(size_t i, size_t n) { return (i + n - 1) % n; }

// Walks from start (collected) until a point coinciding with the stop point
// comes up again; at most one lap.
std::vector<MetaPointRecord> Walk(const std::vector<MetaPointRecord>& points, size_t start, bool backwards) {
  const size_t n = points.size();
  std::vector<MetaPointRecord> walked{points[start]};
  size_t i = start;
  for (size_t step = 1; step < n; ++step) {
    i = backwards ? Prev(i, n) : Next(i, n);
    if (PointsCoincide(points[i], points[start])) break;
    walked.push_back(points[i]);
  }
  return walked;
}

// The first index k whose point coincides with a later point, neither of
// them the excluded index.
int FirstRepeated(const std::vector<int>& lastCoinciding, int exclude) {
  for (int k = 0; k < static_cast<int>(lastCoinciding.size()); ++k)
    if (k != exclude && lastCoinciding[static_cast<size_t>(k)] > k) return k;
  return -1;
}

// Polygons whose outline was split or found to hold no keyhole since their
// points last changed: splitting them again would change nothing.
using SplitPolygons = std::unordered_set<const MetaPolygon*>;

// Joins B into A when they share an edge that runs against each other, so
// that A's outline runs around B too; B goes (true) when A becomes a ring.
// Moved tells whether A's points changed.
// The shared vertices come from the caller: ia is A's first point that
// coincides with a point of B, ib B's first that coincides with one of A.
bool JoinPolygonPair(MetaPolygon* a, MetaPolygon* b, int ia, int ib, MetaPicture* picture, SplitPolygons& split,
                     bool* moved) {
  if (ia < 0 || ib < 0) return false;
  std::vector<MetaPointRecord>& pa = a->points;
  const std::vector<MetaPointRecord>& pb = b->points;
  const size_t na = pa.size(), nb = pb.size();
  const size_t sa = static_cast<size_t>(ia), sb = static_cast<size_t>(ib);
  const MetaPointRecord& aNext = pa[Next(sa, na)];
  const MetaPointRecord& aPrev = pa[Prev(sa, na)];
  const MetaPointRecord& bNext = pb[Next(sb, nb)];
  const MetaPointRecord& bPrev = pb[Prev(sb, nb)];
  if (PointsCoincide(aPrev, bPrev) && !PointsCoincide(aNext, bNext) && !PointsCoincide(aNext, bPrev)) {
    std::vector<MetaPointRecord> inserted;
    size_t i = (sb + 2 * nb - 2) % nb;
    for (size_t step = 0; step < nb && !PointsCoincide(pb[i], pa[sa]); ++step, i = Prev(i, nb))
      inserted.push_back(pb[i]);
    pa.insert(pa.begin() + ia, inserted.begin(), inserted.end());
    *moved = !inserted.empty();
    split.erase(a);
  } else if (!PointsCoincide(aNext, bNext) && !PointsCoincide(aNext, bPrev) && !PointsCoincide(aPrev, bNext)) {
    return false;
  }
  if (split.insert(a).second) {
    const size_t before = pa.size();
    a->SplitKeyhole();
    // A split shortens the outline, which may hold a further keyhole.
    if (pa.size() != before) {
      split.erase(a);
      *moved = true;
    }
  }
  if (a->innerContour.empty()) return false;
  picture->RemoveElement(b);
  delete b;
  return true;
}

}  // namespace

bool PointsCoincide(const MetaPointRecord& a, const MetaPointRecord& b) {
  return std::fabs(a.x - b.x) <= 0.001 && std::fabs(a.y - b.y) <= 0.001;
}

Vector3 MapPoint(const MetaMapping& mapping, double x, double y, double depth) {
  Vector3 p{static_cast<float>((x - mapping.originX) * mapping.xScale),
            static_cast<float>((y - mapping.originY) * mapping.yScale), static_cast<float>(depth)};
  Mat4TransformPoint(mapping.centring.m, &p);
  return p;
}

// Small polygons are compared point by point; larger ones sorted once.
constexpr size_t kDirectComparisons = 4096;

int MetaPolygon::FindSharedVertex(const MetaPolygon& other) const {
  if (points.size() * other.points.size() <= kDirectComparisons) {
    for (size_t i = 0; i < points.size(); ++i)
      for (const MetaPointRecord& q : other.points)
        if (PointsCoincide(points[i], q)) return static_cast<int>(i);
    return -1;
  }
  const std::vector<int> shared = LastCoincidingMembers(points, other.points, -1);
  const auto first = std::find_if(shared.begin(), shared.end(), [](int m) { return m >= 0; });
  return first == shared.end() ? -1 : static_cast<int>(first - shared.begin());
}

int MetaPolygon::FindRepeatedVertex(int exclude) const {
  const int n = static_cast<int>(points.size());
  if (points.size() * points.size() > kDirectComparisons)
    return FirstRepeated(LastCoincidingMembers(points, points, exclude), exclude);
  for (int k = 0; k < n; ++k) {
    if (k == exclude) continue;
    for (int m = k + 1; m < n; ++m)
      if (m != exclude && PointsCoincide(points[static_cast<size_t>(k)], points[static_cast<size_t>(m)])) return k;
  }
  return -1;
}

void MetaPolygon::SplitKeyhole() {
  const int i1 = FindRepeatedVertex(-1);
  if (i1 < 0) return;
  const int i2 = FindRepeatedVertex(i1);
  if (i2 < 0) return;
  const size_t n = points.size();
  const size_t s1 = static_cast<size_t>(i1), s2 = static_cast<size_t>(i2);
  std::vector<MetaPointRecord> outer = Walk(points, s1, PointsCoincide(points[s2], points[Next(s1, n)]));
  std::vector<MetaPointRecord> inner = Walk(points, s2, PointsCoincide(points[s1], points[Next(s2, n)]));
  points = std::move(outer);
  innerContour = std::move(inner);
}

void MetaPolyline::Convert(const MetaMapping& mapping) {
  const double depth = context ? context->NextDepth() : 0.0;
  BuildObject(context, colour, {&points}, mapping, depth);
}

void MetaPolygon::Convert(const MetaMapping& mapping) {
  const double depth = context ? context->NextDepth() : 0.0;
  std::vector<const std::vector<MetaPointRecord>*> contours{&points};
  if (!innerContour.empty()) contours.push_back(&innerContour);
  BuildObject(context, fill, contours, mapping, depth);
}

MetaPicture* MetaPictureBuilder::Picture(int number) const {
  if (number < 1 || number > static_cast<int>(topLevel_.size())) return nullptr;
  return dynamic_cast<MetaPicture*>(topLevel_[static_cast<size_t>(number - 1)].get());
}

bool MetaPictureBuilder::ComputeMapping(MetaMapping* mapping, double, double, int number) {
  const MetaPicture* picture = Picture(number);
  if (!picture || !picture->extent) return false;
  const MetaCorners& c = picture->extent->corners;
  const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  if (dx == 0.0 || dy == 0.0 || !std::isfinite(dx) || !std::isfinite(dy)) return false;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Links().GetViewCenterWorld(&x1, &x2, &y1, &y2);
  // The visible area's size, whichever way the view counts y.
  const double width = std::fabs(x2 - x1), height = std::fabs(y2 - y1);
  if (width == 0.0 || height == 0.0) return false;
  const double a = dx / dy;
  mapping->centring.SetIdentity();
  if (a <= width / height) {
    mapping->yScale = height / dy;
    const double fittedWidth = a * height;
    mapping->xScale = fittedWidth / dx;
    mapping->fittedHeight = height;
    TranslateMatrix(mapping->centring.m, -fittedWidth / 2, -height / 2, 0);
  } else {
    mapping->xScale = width / dx;
    mapping->fittedHeight = width / a;
    mapping->yScale = mapping->fittedHeight / dy;
    TranslateMatrix(mapping->centring.m, -width / 2, -mapping->fittedHeight / 2, 0);
  }
  mapping->viewHeight = height;
  mapping->originX = c.x1;
  mapping->originY = c.y1;
  mapping->counter = 0;
  return true;
}

namespace {

// Copies of one outline: polygons with the same points, bit for bit, and
// the same fill, in rising order of polygon.
struct OutlineCopies {
  std::vector<int> members;
  std::set<int> joinable;  // the members not yet joined into another
};

std::vector<OutlineCopies> GroupCopies(const MetaPolygonCollector& collector) {
  std::map<std::vector<uint64_t>, size_t> found;
  std::vector<OutlineCopies> copies;
  for (int i = 0; i < collector.Count(); ++i) {
    const MetaPolygon& polygon = *collector.At(i);
    std::vector<uint64_t> key{static_cast<uint64_t>(polygon.fill.red) << 16 | polygon.fill.green << 8 |
                              polygon.fill.blue};
    for (const MetaPointRecord& p : polygon.points) {
      key.push_back(std::bit_cast<uint64_t>(p.x));
      key.push_back(std::bit_cast<uint64_t>(p.y));
      key.push_back(static_cast<uint64_t>(static_cast<uint32_t>(p.edge)) << 32 | static_cast<uint32_t>(p.reserved));
    }
    const auto [at, added] = found.try_emplace(std::move(key), copies.size());
    if (added) copies.emplace_back();
    copies[at->second].members.push_back(i);
    copies[at->second].joinable.insert(i);
  }
  // The grid takes them in rising order of their last member.
  std::sort(copies.begin(), copies.end(),
            [](const OutlineCopies& x, const OutlineCopies& y) { return x.members.back() < y.members.back(); });
  return copies;
}

}  // namespace

void MetaPictureBuilder::JoinPolygons(int number) {
  MetaPicture* picture = Picture(number);
  if (mode_ != import_mode::kPostScript || !picture) return;
  const int n = picture->CountPolygons();
  MetaPolygonCollector collector(n);
  picture->CollectPolygons(collector);
  std::vector<bool> deleted(static_cast<size_t>(collector.Count()), false);
  SplitPolygons split;
  // A pair without a coinciding corner joins nothing, so each polygon is
  // tried only with the later ones that share a corner with it. Later
  // polygons keep their points until their own turn, so while A stays as it
  // is every copy of an outline that joined nothing with it would join
  // nothing too: the grid files each outline once, under its last copy.
  std::vector<OutlineCopies> copies = GroupCopies(collector);
  std::vector<int> lastMembers;
  std::vector<size_t> copiesOf(static_cast<size_t>(collector.Count()));
  CornerGrid corners;
  for (size_t c = 0; c < copies.size(); ++c) {
    const int last = copies[c].members.back();
    lastMembers.push_back(last);
    copiesOf[static_cast<size_t>(last)] = c;
    corners.Add(last, collector.At(last)->points);
  }
  // The later outlines sharing a corner with A, each with the first point
  // of A that coincides with one of its points and its own first point that
  // coincides with one of A's. The walk over A's corners ends once every
  // later outline is found at its own first point.
  struct Partner {
    size_t outline;
    int shared;
    int own;
  };
  std::vector<int> slot(copies.size(), -1);
  const auto partners = [&](const MetaPolygon& a, int after) {
    std::vector<Partner> later;
    const size_t all =
        static_cast<size_t>(lastMembers.end() - std::upper_bound(lastMembers.begin(), lastMembers.end(), after));
    size_t unsettled = 0;  // partners found at a point other than their first
    for (size_t k = 0; k < a.points.size() && (later.size() < all || unsettled > 0); ++k)
      corners.OwnersNear(a.points[k], after, [&](int last, int index) {
        const size_t outline = copiesOf[static_cast<size_t>(last)];
        int& at = slot[outline];
        if (at < 0) {
          at = static_cast<int>(later.size());
          later.push_back({outline, static_cast<int>(k), index});
          unsettled += index > 0 ? 1 : 0;
        } else if (index < later[static_cast<size_t>(at)].own) {
          unsettled -= index == 0 ? 1 : 0;
          later[static_cast<size_t>(at)].own = index;
        }
      });
    for (const Partner& p : later) slot[p.outline] = -1;
    return later;
  };
  // The next joinable copy after a polygon of each partner, nearest first.
  struct Turn {
    int polygon;
    size_t partner;
    bool operator>(const Turn& other) const { return polygon > other.polygon; }
  };
  std::priority_queue<Turn, std::vector<Turn>, std::greater<>> turns;
  std::vector<Partner> later;
  const auto queueAfter = [&](size_t partner, int after) {
    const std::set<int>& joinable = copies[later[partner].outline].joinable;
    const auto next = joinable.upper_bound(after);
    if (next != joinable.end()) turns.push({*next, partner});
  };
  const auto startAfter = [&](const MetaPolygon& a, int after) {
    later = partners(a, after);
    turns = {};
    for (size_t p = 0; p < later.size(); ++p) queueAfter(p, after);
  };
  for (int i = 0; i < collector.Count(); ++i) {
    MetaPolygon* a = collector.At(i);
    if (deleted[static_cast<size_t>(i)]) continue;
    startAfter(*a, i);
    while (!turns.empty()) {
      const Turn turn = turns.top();
      turns.pop();
      const Partner partner = later[turn.partner];
      MetaPolygon* b = collector.At(turn.polygon);
      if (!(a->fill == b->fill)) continue;
      bool moved = false;
      const bool joined = JoinPolygonPair(a, b, partner.shared, partner.own, picture, split, &moved);
      if (joined) {
        deleted[static_cast<size_t>(turn.polygon)] = true;
        copies[partner.outline].joinable.erase(turn.polygon);
        split.erase(b);
      }
      if (moved)
        startAfter(*a, turn.polygon);
      else if (joined)
        queueAfter(turn.partner, turn.polygon);
    }
  }
}

void MetaPictureBuilder::ConvertPicture(const MetaMapping& mapping, int number) {
  nextDepth_ = 0.0;
  if (MetaPicture* picture = Picture(number)) picture->Convert(mapping);
}

void MetaPictureBuilder::GroupCurrentObject() {
  FilterLinks& links = Links();
  if (group_ == -1)
    group_ = links.GroupObjects(-1, links.CurrentObject());
  else
    links.AttachObjectToParent(group_, links.CurrentObject());
}

void MetaPictureBuilder::ReportProgress() {
  if (total_ <= 0) return;
  Links().ShowProgress(2, static_cast<int>(static_cast<double>(converted_) / total_ * 100.0));
}

void MetaPictureBuilder::EndProgress() { Links().ShowProgress(0, 0); }

void MetaPictureBuilder::PostProcessObjects() {
  if (group_ == -1) return;
  FilterLinks& links = Links();
  links.SelectOnly(group_);
  const int32_t zero = 0;
  const float spread = 5.0f * 5.0f - 0.9f;
  const int32_t on = 1;
  for (int16_t handle : links.SelectedNonGroups()) {
    links.SetCurrentObject(handle);
    links.SetObjectAttr(handle, 7, &zero);
    links.SetObjectAttr(handle, 8, &spread);
    links.SetObjectAttr(handle, 14, &on);
    links.ProcessSurfaceLinks(8);
  }
}

// After an abort there is no group to finish: the one made current and
// selected stays so.
void MetaPictureBuilder::Finish() {
  FilterLinks& links = Links();
  if (group_ != -1) {
    links.SetCurrentObject(group_);
    PostProcessObjects();
    links.SetCurrentObject(group_);
  }
  links.RecalcCameraView(1);
}

void ConvertImportedPictures(MetaPictureBuilder& builder) {
  builder.SetTotal(builder.CountPrimitives());
  const int count = static_cast<int>(builder.TopLevel().size());
  for (int number = 1; number <= count && !AbortState; ++number) {
    MetaMapping mapping;
    if (!builder.ComputeMapping(&mapping, 50.0, 50.0, number)) continue;
    builder.JoinPolygons(number);
    builder.ConvertPicture(mapping, number);
  }
  builder.EndProgress();
  if (AbortState) {
    FilterLinks& links = Links();
    links.SetCurrentObject(builder.Group());
    links.SelectOnly(builder.Group());
    links.CommitSelection(0, 0, 0);
    builder.SetGroup(-1);
    AbortState = 0;
  }
  builder.Finish();
}
