// The scene and map record readers over arbitrary bytes: a selector byte picks the
// record and the file variant, then records are read until the bytes run out.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "images/memory_stream.h"
#include "scene/link_file_records.h"
#include "scene/map_records.h"
#include "scene/scene_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  MemoryStream in(region.get() + 1, static_cast<std::int32_t>(size - 1));
  SceneReadFormat.variant = (data[0] & 0x80) != 0 ? 2 : 9;
  SceneReadFormat.version = (data[0] & 0x40) != 0 ? 8 : 9;
  for (int round = 0; round < 64 && in.GetError() == 0; ++round) {
    switch ((data[0] + round) % 14) {
      case 0: {
        ObjectRecord r{};
        ReadObjectRecord(in, &r);
        break;
      }
      case 1: {
        ObjectRecord r{};
        ReadObjectRecordOld(in, &r);
        std::int32_t a = 0, b = 0;
        ConvertSurfaceLinkOld(&r, &a, &b);
        break;
      }
      case 2: {
        ModelRecord r{};
        ReadModelHeader(in, &r);
        break;
      }
      case 3: {
        ModelRecord r{};
        ReadModelHeaderOld(in, &r);
        break;
      }
      case 4: {
        ModelPolygon r{};
        ReadPolygonRecord(in, &r);
        break;
      }
      case 5: {
        ModelEdge r{};
        ReadEdgeRecord(in, &r);
        ReadEdgeRecordV8(in, &r);
        break;
      }
      case 6: {
        PolygonRecordOld r{};
        ReadPolygonRecordOld(in, &r);
        ModelPolygon p{};
        ConvertPolygonRecordOld(&r, &p);
        break;
      }
      case 7: {
        EdgeRecordOld r{};
        ReadEdgeRecordOld(in, &r);
        ModelVertex v{};
        ReadVertexRecord(in, &v);
        ReadNormalRecord(in, &v);
        break;
      }
      case 8: {
        PartRecord r{};
        ReadPartRecord(in, &r);
        break;
      }
      case 9: {
        PartEntry r{};
        ReadPartEntry(in, &r);
        break;
      }
      case 10: {
        LightRecord r{};
        ReadLightRecord(in, &r);
        break;
      }
      case 11: {
        CameraRecord r{};
        ReadCameraRecord(in, &r);
        break;
      }
      case 12: {
        LinkRecord r{};
        std::int16_t map = 0;
        ReadLinkRecord(in, &r, &map);
        std::int32_t quad[4] = {};
        ReadShort4(in, quad);
        ReadLong4(in, quad);
        break;
      }
      default: {
        MapRecord r{};
        std::uint8_t extra = 0;
        ReadMapRecord(in, &r, &extra);
        break;
      }
    }
  }
  return 0;
}
