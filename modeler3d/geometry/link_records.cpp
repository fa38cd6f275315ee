/*
 * Gives access to the global table of link records, whole or field by field, and finds and fills
 * free places in it. An attribute code leads to bits of the flags word, to the picture or to a
 * plain field of fixed width, tried in that order. Whole-record copies in both directions go
 * through CopyLinkRecordFields, so a table record keeps its own upper hold bits even when its
 * place is used again.
 */
#include "geometry/link_records.h"

#include <cstring>

#include "geometry/model_tables.h"
#include "images/image_buffer.h"

namespace {

// The bit field of a flags code: first bit and width; width 0 for other codes.
struct BitField {
  int shift;
  int width;
};

// Code 806, for example, gives shift 10 and width 4, so bits 10 to 13. Code 820 is bit 17,
// kLinkInUse: setting it to 0 lets FindFreeLinkRecord hand out the record again unless it is held.
BitField FlagField(int code) {
  switch (code) {
    case 801: return {0, 2};
    case 802: return {2, 2};
    case 803: return {4, 2};
    case 804: return {6, 2};
    case 805: return {8, 2};
    case 806: return {10, 4};
    case 807: return {14, 1};
    case 808: return {28, 2};
    case 809: return {15, 1};
    case 810: return {16, 1};
    case 820: return {17, 1};
    case 821: return {18, 1};
    case 822: return {19, 2};
    case 823: return {21, 2};
    case 824: return {23, 2};
    default: return {0, 0};
  }
}

// The bytes of a plain field by code, with their width; null for bit fields and the picture.
void* PlainField(LinkRecord& r, int code, std::size_t* width) {
  // The width is the number of bytes copied, so the caller's buffer must hold that many: 64 for
  // code 815, but one for code 829, which is bytes828to830[1].
  struct Slot {
    void* at;
    std::size_t width;
  };
  Slot slot{nullptr, 0};
  switch (code) {
    case 812: slot = {&r.value812, 2}; break;
    case 813: slot = {r.quad813, 16}; break;
    case 814: slot = {r.quad814, 16}; break;
    case 815: slot = {r.block815, 64}; break;
    case 816: slot = {&r.values816to819[0], 2}; break;
    case 819: slot = {&r.values816to819[1], 2}; break;
    case 817: slot = {&r.values816to819[2], 2}; break;
    case 818: slot = {&r.values816to819[3], 2}; break;
    case 825: slot = {&r.useCount, 2}; break;
    case 826: slot = {&r.value826, 2}; break;
    case 827: slot = {&r.value827, 2}; break;
    case 828:
    case 829:
    case 830: slot = {&r.bytes828to830[code - 828], 1}; break;
    case 831:
    case 832:
    case 833: slot = {&r.vectors831to833[code - 831], 12}; break;
    case 834: slot = {&r.value834, 4}; break;
    case 835: slot = {r.block835, 32}; break;
    case 836: slot = {r.block836, 64}; break;
    case 837:
    case 838: slot = {&r.values837to838[code - 837], 4}; break;
    default: break;
  }
  *width = slot.width;
  return slot.at;
}

// Outside the table the answer is 0xFFFF, a number beyond the records the table can hold, so
// GetLinkRecord turns it into null and the callers answer -1.
std::uint16_t LinkIndexEntry(std::int32_t i) {
  if (i < 0 || static_cast<std::uint32_t>(i) >= LinkIndexTable.count) return 0xFFFF;
  return *TableElement<std::uint16_t>(LinkIndexTable, static_cast<std::uint32_t>(i));
}

}  // namespace

void CopyLinkRecordFields(LinkRecord* target, const LinkRecord* source) {
  // memcpy must not be given the same block as source and target.
  if (target == source) return;
  // The target's hold word is read before the copy, so even a fresh target has to be initialised.
  // A target hold of 0x6 and a source hold of 0x9 give 0x6 | 0x1 = 0x7.
  const std::uint32_t keptHold = target->hold & ~kLinkHeld;
  std::memcpy(static_cast<void*>(target), source, sizeof(LinkRecord));
  target->hold = keptHold | (source->hold & kLinkHeld);
}

LinkRecord* GetLinkRecord(std::int32_t i) {
  if (i < 0 || static_cast<std::uint32_t>(i) >= LinkRecordTable.count) return nullptr;
  return TableElement<LinkRecord>(LinkRecordTable, static_cast<std::uint32_t>(i));
}

int GetLinkRecordCopy(LinkRecord* out, std::int32_t i) {
  const LinkRecord* record = GetLinkRecord(i);
  if (record == nullptr) return -1;
  CopyLinkRecordFields(out, record);
  return 0;
}

int SetLinkRecord(const LinkRecord* in, std::int32_t i) {
  LinkRecord* record = GetLinkRecord(i);
  if (record == nullptr) return -1;
  CopyLinkRecordFields(record, in);
  return 0;
}

int GetLinkAttr(std::int32_t i, int code, void* out) {
  LinkRecord* record = GetLinkRecord(i);
  if (record == nullptr) return -1;
  if (const BitField f = FlagField(code); f.width > 0) {
    const std::uint32_t value = (record->flags >> f.shift) & ((1u << f.width) - 1);
    // A bit field fills four bytes of out, even when it is one bit wide.
    std::memcpy(out, &value, sizeof value);
    return 0;
  }
  // Here out must point to a live ImageHandle, since it is assigned to and not filled with raw
  // bytes.
  if (code == 811) {
    *static_cast<ImageHandle*>(out) = ImageHandle(record->picture);
    return 0;
  }
  std::size_t width = 0;
  const void* field = PlainField(*record, code, &width);
  if (field == nullptr) return -1;
  std::memcpy(out, field, width);
  return 0;
}

int SetLinkAttr(std::int32_t i, int code, const void* in) {
  LinkRecord* record = GetLinkRecord(i);
  if (record == nullptr) return -1;
  if (const BitField f = FlagField(code); f.width > 0) {
    std::uint32_t value = 0;
    std::memcpy(&value, in, sizeof value);
    const std::uint32_t mask = ((1u << f.width) - 1) << f.shift;
    // Bits beyond the width are dropped, so they cannot spill into a neighbouring field: value 6
    // for code 806 becomes 0x1800 under the mask 0x3C00.
    record->flags = (record->flags & ~mask) | ((value << f.shift) & mask);
    return 0;
  }
  if (code == 811) {
    // Only the reference changes; the use counts of the old and the new picture are left to the
    // caller.
    record->picture = static_cast<const ImageHandle*>(in)->GetEntry();
    return 0;
  }
  std::size_t width = 0;
  void* field = PlainField(*record, code, &width);
  if (field == nullptr) return -1;
  std::memcpy(field, in, width);
  return 0;
}

int CopyMapRecordByLinkIndex(std::int32_t i, LinkRecord* out) { return GetLinkRecordCopy(out, LinkIndexEntry(i)); }

int SetMapRecordByLinkIndex(std::int32_t i, const LinkRecord* in) { return SetLinkRecord(in, LinkIndexEntry(i)); }

int ReserveLinkRecordPool(std::int32_t n) { return GrowExactTable(LinkRecordTable, n, kLinkRecordSize, 0x7FFF); }

std::int32_t FindFreeLinkRecord() {
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    const LinkRecord* record = TableElement<LinkRecord>(LinkRecordTable, i);
    // A held record is not handed out even when nothing uses it.
    if ((record->flags & kLinkInUse) == 0 && (record->hold & kLinkHeld) == 0) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The in-use flag is set in the caller's record as well, while useCount is stored as given:
// AddModelLink passes 1, InstallMapLink 0. number must not be null.
int AllocLinkRecord(LinkRecord* record, std::int32_t* number) {
  std::int32_t chosen = FindFreeLinkRecord();
  if (chosen < 0) {
    if (ReserveLinkRecordPool(1) != 0) return -1;
    chosen = static_cast<std::int32_t>(LinkRecordTable.count) - 1;
  }
  record->flags |= kLinkInUse;
  *number = chosen;
  return SetLinkRecord(record, chosen);
}

int ReleaseLinkPicture(ImageHandle::Entry* picture) {
  ImageSource* image = ImageHandle(picture).GetImage();
  if (image == nullptr) return -1;
  const std::uint16_t count = image->mapFlags.GetUseCount();
  // A count of 0 is left alone, and bit 4 is cleared only on the step from 1 to 0.
  if (count > 0) image->mapFlags.SetUseCount(static_cast<std::uint16_t>(count - 1));
  if (count == 1) image->mapFlags.SetBit4(0);
  return 0;
}
