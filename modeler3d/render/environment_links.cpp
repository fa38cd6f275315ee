/*
 * Pairs link records of kind 1 with those of kind 2 or 3 that belong to the same owner, and counts
 * the maps that have to be built. PrepareEnvironmentLinks resets the partner fields in
 * LinkRecordTable, then fills them in a second pass while it counts by kind.
 * CountEnvironmentMapsToBuild reads those partner fields, so it relies on the preparation having
 * run first. RenderOptions decides whether kinds 2 and 3 take part at all.
 */
#include "render/environment_links.h"

#include <cstdint>

#include "geometry/link_lists.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/environment_pictures.h"
#include "render/pass_state.h"
#include "render/render_state.h"

namespace {

constexpr std::uint32_t kSubtree = 0x40000;
constexpr std::uint32_t kGroupBits = 0x8000 | 0x8000000;
constexpr std::uint32_t kMirrorMapsOn = 0x8;
constexpr std::uint32_t kObjectRestricted = 0x40000000;
constexpr std::uint32_t kObjectPolygonKindOne = 0x100000;
constexpr std::uint32_t kSummaryKindOne = 0x8;
constexpr std::uint32_t kSummaryKindTwoThree = 0x44;
constexpr std::uint32_t kPolygonMapMarks = 0x18;

// The kind is held in bits 8 and 9, so flags of 0x200 give kind 2.
std::uint32_t KindOf(const LinkRecord& r) { return (r.flags >> 8) & 3; }
// Accepts null, so the loops can pass on what GetLinkRecord answers without a check of their own.
bool Automatic(const LinkRecord* r) { return r && (r->flags & kLinkInUse) && KindOf(*r) != 0; }

// The first other automatic link of the owner with the subtree flag, the
// same group bits and a kind the test accepts; -1 when none.
template <typename Wanted>
std::int32_t FindSibling(std::uint32_t self, const LinkRecord& link, Wanted wanted) {
  for (std::uint32_t j = 0; j < LinkRecordTable.count; ++j) {
    LinkRecord* other = GetLinkRecord(static_cast<std::int32_t>(j));
    if (j == self || !Automatic(other) || other->values816to819[0] != link.values816to819[0]) continue;
    if ((other->flags & kSubtree) && (other->flags & kGroupBits) == (link.flags & kGroupBits) &&
        wanted(KindOf(*other)))
      return static_cast<std::int32_t>(j);
  }
  return -1;
}

}  // namespace

void PrepareEnvironmentLinks(int* kindOne, int* kindTwoThree) {
  *kindOne = *kindTwoThree = 0;
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(i));
    if (!Automatic(link)) continue;
    LinkOwnIndex(*link) = static_cast<std::uint16_t>(i);
    link->partner = kNoPartner;
  }
  // Needs its own pass, because a pairing writes to both records. If link 2 pairs with link 5,
  // resetting link 5 later in the same loop would wipe the pairing out.
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(i));
    if (!Automatic(link)) continue;
    const ObjectRecord* owner = GetObjectRecordRaw(static_cast<std::int16_t>(LinkOwner(*link)));
    if (!owner) continue;
    if (IsMarkedPass() && !(owner->flags & kObjectRestricted)) continue;
    const std::int16_t model = owner->dataIndex;
    const bool subtree = (link->flags & kSubtree) != 0;
    if (KindOf(*link) == 1) {
      // A kind-1 map that rides with a mirror or automatic picture of its
      // owner is built with that one.
      bool paired = false;
      if (subtree) {
        // The summary bits in the owner's state are tested first, which spares the scan of the
        // table where they rule a partner out.
        paired = (owner->state & kSummaryKindTwoThree) && (RenderOptions & kMirrorMapsOn) &&
                 FindSibling(i, *link, [](std::uint32_t k) { return k == 2 || k == 3; }) >= 0;
      } else {
        std::uint16_t polygon = kNoLayer;
        paired = FindPolygonUsingLink(model, static_cast<std::uint16_t>(i), kPolygonMapMarks, *link, &polygon) !=
                 kNoLayer;
      }
      if (!paired) ++*kindOne;
      continue;
    }
    if (!(RenderOptions & kMirrorMapsOn)) continue;
    // Counted before a partner is looked for, so a link that finds none still counts.
    ++*kindTwoThree;
    if (subtree && (owner->state & kSummaryKindOne)) {
      const std::int32_t m = FindSibling(i, *link, [](std::uint32_t k) { return k == 1; });
      if (m >= 0) {
        LinkRecord* partner = GetLinkRecord(m);
        // With a shared picture only the kind-1 record points to its partner. That is enough to
        // keep it out of the count in CountEnvironmentMapsToBuild.
        link->partner = partner->picture == link->picture ? kNoPartner : static_cast<std::uint16_t>(m);
        partner->partner = static_cast<std::uint16_t>(i);
      }
    } else if (!subtree && (owner->flags & kObjectPolygonKindOne)) {
      std::uint16_t polygon = kNoLayer;
      if (FindPolygonUsingLink(model, static_cast<std::uint16_t>(i), kPolygonMapMarks, *link, &polygon) == kNoLayer)
        continue;
      std::int32_t position = -1;
      if (FindLayerOfKind(model, polygon, kKindMaskOne, 0, nullptr, &position) == kNoLayer) continue;
      const std::uint16_t m = GetLinkIndex(position);
      if (LinkRecord* partner = GetLinkRecord(m)) {
        link->partner = m;
        partner->partner = static_cast<std::uint16_t>(i);
      }
    }
  }
}

void CountEnvironmentMapsToBuild(int* count) {
  *count = 0;
  const std::uint8_t kept = MapRenderFlag;
  // Both pass questions are asked with MapRenderFlag at zero, and the value found on entry is put
  // back straight after.
  MapRenderFlag = 0;
  const bool restricted = IsMarkedPass() || IsRegionPass();
  MapRenderFlag = kept;
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(i));
    if (!Automatic(link)) continue;
    const ObjectRecord* owner = GetObjectRecordRaw(static_cast<std::int16_t>(LinkOwner(*link)));
    if (!owner) return;
    if (!(owner->flags & kObjectInUse)) continue;
    // Kind 1 counts only without a partner, since a paired one is built with the other; kinds 2
    // and 3 count only while mirror maps are on.
    if (KindOf(*link) == 1 ? link->partner != kNoPartner : !(RenderOptions & kMirrorMapsOn)) continue;
    if (restricted && !(owner->flags & kObjectRestricted)) continue;
    ++*count;
  }
}
