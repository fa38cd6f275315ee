// The shape snapshot store: copies of whole meshes (kind 0) and of generated
// parts' parameter records (kind 1) back to back in one growing byte buffer,
// addressed by byte offsets that objects keep in their first animation node.
#pragma once

#include <cstdint>

#include "geometry/object_record.h"
#include "geometry/pools.h"

inline constexpr int kShapeMesh = 0;
inline constexpr int kShapePart = 1;
inline constexpr std::int32_t kShapeStoreStep = 16384;
inline constexpr int kShapeHeaderSize = 10;  // kind byte and a 9-byte name

struct ShapeSnapshotStore {
  char name[8];
  std::int32_t capacity;
  std::int32_t used;
  PoolHandle pool;
};

extern ShapeSnapshotStore ShapeSnapshots;

extern "C" {

int CreateSnapshotStore();
int AppendSnapshotBytes(const void* source, std::int32_t length);
int AddShapeSnapshot(std::int16_t key, std::int32_t* offset, int kind, const char* name);
int AppendModelSnapshot(std::int16_t key, std::int32_t* offset, const char* name, int kind);
int ReplaceShapeSnapshot(std::int16_t key, std::int32_t* offset, int kind, const char* name);
int RemoveModelSnapshot(std::int32_t offset);
int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind);
int RestoreModelSnapshot(std::int16_t key, std::int32_t offset);
// text holds at least 9 bytes; names are cut to 8 characters.
int GetSnapshotName(std::int32_t offset, char* text);
int SetSnapshotName(std::int32_t offset, const char* text);
int FreeSnapshotStore();

}  // extern "C"

// Whether the object's part is a generated one (part flag 0x40), whose
// parameter record stands for its mesh.
bool HasGeneratedPart(const ObjectRecord& object);
// The store's key of the object's mesh (its part index for a generated part,
// else its model index) and the kind that goes with it.
std::int16_t ShapeSnapshotKey(const ObjectRecord& object, int* kind);
// The object's present mesh kept as the copy whose offset the header node
// holds in the word (7 the first copy, 8 the second): that copy replaced
// when the word holds one, else a new one, its offset written back. name
// null names it for the object. 1, or 0 when the store or the node fails.
int StoreObjectShapeCopy(std::int16_t handle, std::int32_t header, int word, const char* name);

// Size in bytes of the record at offset (its kind and counts); 0 when the
// offset does not hold a whole record.
std::int32_t ShapeSnapshotSize(std::int32_t offset);
