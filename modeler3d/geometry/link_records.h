// Picture-map link records: the mapping settings of one picture applied to
// models, numbered in one global table and named by the models' link lists.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"
#include "images/image_registry.h"

// The picture is kept as its registry entry, a plain reference: copying a
// record never changes the registry's counts.
#pragma pack(push, 4)
struct LinkRecord {
  std::uint32_t flags;
  std::uint32_t hold;
  std::uint32_t value0;
  ImageHandle::Entry* picture;
  std::uint16_t value812;
  std::int32_t quad813[4];
  std::int32_t quad814[4];
  float block815[16];
  std::uint16_t values816to819[4];  // codes 816, 819, 817, 818 in this order
  std::uint16_t useCount;
  std::uint8_t bytes828to830[3];
  std::uint16_t value827;
  std::uint16_t value826;
  std::uint16_t partner;  // the paired link's number (environment maps), 0xFFFF for none; not saved
  Vector3 vectors831to833[3];
  std::uint32_t value834;
  std::uint8_t block835[32];
  std::uint8_t block836[64];
  std::uint32_t values837to838[2];
  std::uint32_t tail;
};
#pragma pack(pop)
static_assert(sizeof(LinkRecord) == 288);

inline constexpr std::uint32_t kLinkHeld = 0x1;
inline constexpr std::uint32_t kLinkInUse = 1u << 17;
inline constexpr std::uint32_t kLinkSharedFlag = 1u << 27;

// Copies every field except bits 1-31 of the hold word, which stay the target's.
void CopyLinkRecordFields(LinkRecord* target, const LinkRecord* source);

LinkRecord* GetLinkRecord(std::int32_t i);
int GetLinkRecordCopy(LinkRecord* out, std::int32_t i);
int SetLinkRecord(const LinkRecord* in, std::int32_t i);
// Codes 801-838; 0, or -1 for a bad record or code.
int GetLinkAttr(std::int32_t i, int code, void* out);
int SetLinkAttr(std::int32_t i, int code, const void* in);
// The record that entry i of the link-index table names, copied out or in.
int CopyMapRecordByLinkIndex(std::int32_t i, LinkRecord* out);
int SetMapRecordByLinkIndex(std::int32_t i, const LinkRecord* in);

// Grows the record table by n zeroed records; -1 at 0x8000 records or without memory.
int ReserveLinkRecordPool(std::int32_t n);
// The first record neither in use nor held, or -1.
std::int32_t FindFreeLinkRecord();
// Stores the record (marked in use) in a free record or a new last one.
int AllocLinkRecord(LinkRecord* record, std::int32_t* number);

// Takes one use away from the picture; at the last use clears its usage bit 4.
int ReleaseLinkPicture(ImageHandle::Entry* picture);
