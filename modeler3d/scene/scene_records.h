// The scene records on disk, shared by the group, model and object files:
// each record's bytes, written field by field (little-endian, flag words
// repacked), in two equal forms: over a ByteStream and over a BufferedFile.
// Readers answer 0 when the carrier reports no error after the record, else 1;
// writers 1 when a write failed, else 0.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"
#include "geometry/object_record.h"
#include "geometry/part_records.h"
#include "images/buffered_file.h"
#include "images/byte_stream.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

// What the file being read says of its records: the version digit of its
// header and the record variant (2 the older layouts, 5 to 9 the current).
struct SceneRecordFormat {
  int version = 9;
  int variant = 9;
};
extern SceneRecordFormat SceneReadFormat;

inline constexpr int kObjectRecordSize = 161;
inline constexpr int kObjectRecordOldSize = 175;
inline constexpr int kOldRecordVariant = 2;
inline constexpr int kPolygonRecordOldSize = 4;
inline constexpr int kEdgeRecordOldSize = 6;
inline constexpr int kModelHeaderSize = 66;
inline constexpr int kModelHeaderOldSize = 57;
inline constexpr int kPolygonRecordSize = 16;
inline constexpr int kEdgeRecordSize = 8;
inline constexpr int kEdgeRecordV8Size = 6;
inline constexpr int kPartRecordDiskSize = 76;
inline constexpr int kPartEntryDiskSize = 28;
inline constexpr int kLightRecordDiskSize = 72;
inline constexpr int kCameraRecordDiskSize = 156;

// The older (variant 2) polygon and edge as read, before conversion.
struct PolygonRecordOld {
  std::uint16_t sideCount;
  std::uint16_t word;
};
struct EdgeRecordOld {
  std::int32_t first;
  std::int32_t second;
};

int ReadObjectRecord(ByteStream& stream, ObjectRecord* record);
int WriteObjectRecord(ByteStream& stream, const ObjectRecord* record);
int ReadObjectRecordOld(ByteStream& stream, ObjectRecord* record);
int ReadModelHeader(ByteStream& stream, ModelRecord* record);
int WriteModelHeader(ByteStream& stream, const ModelRecord* record);
int ReadModelHeaderOld(ByteStream& stream, ModelRecord* record);
int ReadPolygonRecord(ByteStream& stream, ModelPolygon* record);
int WritePolygonRecord(ByteStream& stream, const ModelPolygon* record);
int ReadEdgeRecord(ByteStream& stream, ModelEdge* record);
int ReadEdgeRecordV8(ByteStream& stream, ModelEdge* record);
int WriteEdgeRecord(ByteStream& stream, const ModelEdge* record);
int ReadPolygonRecordOld(ByteStream& stream, PolygonRecordOld* record);
int ReadEdgeRecordOld(ByteStream& stream, EdgeRecordOld* record);
int ReadVertexRecord(ByteStream& stream, ModelVertex* record);
int WriteVertexRecord(ByteStream& stream, const ModelVertex* record);
int ReadNormalRecord(ByteStream& stream, ModelNormal* record);
int WriteNormalRecord(ByteStream& stream, const ModelNormal* record);
int ReadPartRecord(ByteStream& stream, PartRecord* record);
int WritePartRecord(ByteStream& stream, const PartRecord* record);
int ReadPartEntry(ByteStream& stream, PartEntry* record);
int WritePartEntry(ByteStream& stream, const PartEntry* record);
int ReadLightRecord(ByteStream& stream, LightRecord* record);
int WriteLightRecord(ByteStream& stream, const LightRecord* record);
int ReadCameraRecord(ByteStream& stream, CameraRecord* record);
int WriteCameraRecord(ByteStream& stream, const CameraRecord* record);

int BufferedFileReadObjectRecord(BufferedFile* file, ObjectRecord* record);
int BufferedFileWriteObjectRecord(BufferedFile* file, const ObjectRecord* record);
int BufferedFileReadObjectRecordOld(BufferedFile* file, ObjectRecord* record);
int BufferedFileReadModelHeader(BufferedFile* file, ModelRecord* record);
int BufferedFileWriteModelHeader(BufferedFile* file, const ModelRecord* record);
int BufferedFileReadModelHeaderOld(BufferedFile* file, ModelRecord* record);
int BufferedFileReadPolygonRecord(BufferedFile* file, ModelPolygon* record);
int BufferedFileWritePolygonRecord(BufferedFile* file, const ModelPolygon* record);
int BufferedFileReadEdgeRecord(BufferedFile* file, ModelEdge* record);
int BufferedFileReadEdgeRecordV8(BufferedFile* file, ModelEdge* record);
int BufferedFileWriteEdgeRecord(BufferedFile* file, const ModelEdge* record);
int BufferedFileReadPolygonRecordOld(BufferedFile* file, PolygonRecordOld* record);
int BufferedFileReadEdgeRecordOld(BufferedFile* file, EdgeRecordOld* record);
int BufferedFileReadVertexRecord(BufferedFile* file, ModelVertex* record);
int BufferedFileWriteVertexRecord(BufferedFile* file, const ModelVertex* record);
int BufferedFileReadNormalRecord(BufferedFile* file, ModelNormal* record);
int BufferedFileWriteNormalRecord(BufferedFile* file, const ModelNormal* record);
int BufferedFileReadPartRecord(BufferedFile* file, PartRecord* record);
int BufferedFileWritePartRecord(BufferedFile* file, const PartRecord* record);
int BufferedFileReadPartEntry(BufferedFile* file, PartEntry* record);
int BufferedFileWritePartEntry(BufferedFile* file, const PartEntry* record);
int BufferedFileReadLightRecord(BufferedFile* file, LightRecord* record);
int BufferedFileWriteLightRecord(BufferedFile* file, const LightRecord* record);
int BufferedFileReadCameraRecord(BufferedFile* file, CameraRecord* record);
int BufferedFileWriteCameraRecord(BufferedFile* file, const CameraRecord* record);

// The polygon record an older polygon stands for.
void ConvertPolygonRecordOld(const PolygonRecordOld* old, ModelPolygon* out);
// Variant 2 objects kept their surface-link settings packed in userValue:
// unpacks them into the state bits and the two levels; 1 when any of state
// bits 0-11 is set afterwards, 0 (nothing changed) when none was.
int ConvertSurfaceLinkOld(ObjectRecord* record, std::int32_t* firstLevel, std::int32_t* secondLevel);
