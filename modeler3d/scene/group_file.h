// The binary container of group files, model files and the clipboard's group
// bytes: a 32-byte header "Binary File Format V 9", the marker -7, a table of
// nominal record sizes, and a directory of typed sections.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "images/byte_stream.h"

inline constexpr char kGroupFileSignature[] = "Binary File Format V 9";
inline constexpr int kGroupFileHeaderSize = 32;
inline constexpr std::int16_t kGroupFileMarker = -7;
inline constexpr int kSizeTableCount = 12;
inline constexpr int kGroupDirectoryCount = 12;
inline constexpr int kGroupDirectoryAt = 62;
inline constexpr int kGroupFirstSectionAt = 136;

// Section types.
enum GroupSection : std::int16_t {
  kSectionCounts = 1,
  kSectionSceneSettings = 2,
  kSectionModels = 3,
  kSectionBackground = 4,
  kSectionOldMaps = 5,
  kSectionRaster = 6,
  kSectionRender = 7,
  kSectionParts = 8,
  kSectionCameras = 9,
  kSectionMaps = 10,
  kSectionLinks = 11,
  kSectionLights = 12,
  kSectionObjects = 13,
};

// The order in which the writer lays the sections down.
inline constexpr std::array<std::int16_t, kGroupDirectoryCount> kGroupSectionOrder{1, 2, 3, 13, 8, 4,
                                                                                   10, 6, 7, 9, 11, 12};
// Nominal record sizes by kind: object, model, polygon, edge, vertex, part,
// part entry, camera, light, normal, link, link index.
inline constexpr std::array<std::int16_t, kSizeTableCount> kNominalSizes{184, 64, 16, 20, 12, 76,
                                                                         28,  156, 72, 12, 254, 2};

struct GroupDirectoryEntry {
  std::int16_t type;
  std::int32_t offset;
};

// What the header and directory of a container say.
struct GroupFileHeader {
  int version = 0;
  std::int16_t marker = 0;
  int variant = 0;
  std::array<std::int16_t, kSizeTableCount> sizes = kNominalSizes;
  // The sections in directory order, then an entry at the stream's length.
  std::vector<GroupDirectoryEntry> directory;

  // The directory position of the first section of the type; -1 when absent.
  int Find(std::int16_t type) const;
  // The bytes of the section at a directory position: up to the next entry.
  std::int32_t SectionSize(int position) const;
};

// Reads and checks the header, the size table and the directory; 1 when the
// container can be read, 0 when it is refused. Offsets and the directory's
// length are checked against the stream's length.
int ReadGroupDirectory(ByteStream& stream, GroupFileHeader* header);

// Element counts of section 1: objects, models, polygons, edges, vertices,
// parts, part entries, cameras, lights, normals, the link switch, link indexes.
struct SectionCounts {
  std::array<std::uint32_t, kSizeTableCount> values{};
};
// Reads section 1 at the directory position: 32-bit values when the section
// holds four bytes for each, else 16-bit; 1 on success.
int ReadSectionCounts(ByteStream& stream, const GroupFileHeader& header, int position, SectionCounts* counts);

// Lays a container down: the header, marker, size table and a directory of
// placeholders, then each section where the writer begins it, and at the
// end the directory with the sections' offsets.
class GroupFileWriter {
 public:
  explicit GroupFileWriter(ByteStream& stream) : stream_(stream) {}
  // 0, or 1 when a write failed.
  int Begin();
  // Notes that the section of the type starts at the current position.
  int BeginSection(std::int16_t type);
  int WriteCounts(const SectionCounts& counts);
  // Writes the directory; the stream is left at its end.
  int Finish();

 private:
  ByteStream& stream_;
  std::array<std::int32_t, kGroupDirectoryCount> offsets_{};
};
