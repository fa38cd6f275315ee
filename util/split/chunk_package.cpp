// Reading the records of a package's first piece back.
#include <qndul50/split.h>

#include "split/chunk_records.h"

#include <algorithm>
#include <cstring>

namespace qndul {
namespace {

// The offset of the record with this name at a 4-byte boundary at or after `from`.
std::optional<size_t> FindRecord(std::span<const uint8_t> bytes, std::string_view name, size_t from) {
  auto head = chunk::RecordHead(name);
  for (size_t at = (from + 3) & ~size_t{3}; at + head.size() <= bytes.size(); at += 4)
    if (std::equal(head.begin(), head.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) return at;
  return std::nullopt;
}

}  // namespace

std::optional<ChunkPackage> ReadChunkPackage(std::span<const uint8_t> bytes) {
  std::optional<size_t> file = FindRecord(bytes, chunk::kFileRecordName, 0);
  if (!file || bytes.size() - *file - chunk::kRecordHead < CHUNK_HEADER_SIZE) return std::nullopt;
  const uint8_t* header = bytes.data() + *file + chunk::kRecordHead;
  if (chunk::GetBigEndian(header + chunk::kSizeField) != CHUNK_HEADER_SIZE ||
      chunk::GetBigEndian(header + chunk::kVersionField) != chunk::kVersion)
    return std::nullopt;

  size_t nameAt = *file + chunk::kRecordHead + CHUNK_HEADER_SIZE;
  std::optional<size_t> name = FindRecord(bytes, chunk::kNameRecordName, nameAt);
  if (!name || *name - nameAt > 3 || bytes.size() - *name - chunk::kRecordHead < CHUNK_NAME_BLOCK_SIZE) return std::nullopt;
  const uint8_t* block = bytes.data() + *name + chunk::kRecordHead;
  if (chunk::GetBigEndian(block) != CHUNK_NAME_BLOCK_SIZE || block[4] > CHUNK_MAX_NAME ||
      chunk::GetBigEndian(block + CHUNK_NAME_BLOCK_SIZE - 4) != 0xFFFFFFFFu)
    return std::nullopt;

  ChunkPackage package;
  package.fileRecordOffset = static_cast<uint32_t>(*file);
  package.nameRecordOffset = static_cast<uint32_t>(*name);
  package.dataStart = static_cast<uint32_t>(*name + chunk::kRecordHead + CHUNK_NAME_BLOCK_SIZE);
  package.pieceLimit = chunk::GetBigEndian(header + chunk::kLimitField);
  package.reserveSize = chunk::GetBigEndian(header + chunk::kReserveField);
  package.totalSize = chunk::GetBigEndian(header + chunk::kTotalField);
  package.pieces = chunk::GetBigEndian(header + chunk::kPiecesField);
  package.outputName.assign(reinterpret_cast<const char*>(block + 5), block[4]);
  if (package.pieces == 0 || package.pieces > CHUNK_MAX_PIECES || package.totalSize < package.dataStart) return std::nullopt;
  for (uint32_t i = 0; i < package.pieces; ++i)
    package.pieceStarts[i] = chunk::GetBigEndian(header + chunk::kPieceStartsField + 4 * i);
  // Pieces after the first start in order, after the first piece's data began, within the whole.
  uint32_t previous = package.dataStart;
  for (uint32_t i = 1; i < package.pieces; ++i) {
    uint32_t start = package.pieceStarts[i];
    if (start <= previous || start > package.totalSize) return std::nullopt;
    previous = start;
  }
  return package;
}

}  // namespace qndul
