// Split output: a package of an unpacking program followed by a source
// file's bytes, written in numbered pieces that fit on removable disks or
// into files of a chosen size. The caller asks for the next disk between
// pieces and for the first disk again at the end, when its header is
// completed.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// chunkDiskInserted results. 4, 6, 7 and 8 are returned again by every later call.
#define CHUNK_NEXT_DISK 0
#define CHUNK_FIRST_DISK_AGAIN 1
#define CHUNK_CANNOT_CREATE 2
#define CHUNK_NO_SPACE 3
#define CHUNK_IO_ERROR 4
#define CHUNK_OLD_PIECE 5
#define CHUNK_BAD_ARGUMENTS 6
#define CHUNK_FINISHED 7
#define CHUNK_TOO_MANY_PIECES 8

#define CHUNK_MAX_PIECES 255
#define CHUNK_MAX_NAME 30
#define CHUNK_HEADER_SIZE 1060
#define CHUNK_NAME_BLOCK_SIZE 78

struct chunkContext;

extern "C" {

// `titleSource` is a path whose file title (name without extension) names
// the pieces: the first is `targetFolder`\<title>.exe in lower case, piece n
// the same with its last three characters replaced by n ("002").
// `pieceSize` <= 0: no limit, at least 524,288 bytes a piece. Null when
// memory runs out or the title source has no title.
QNDUL_API chunkContext* chunkInit(LPCSTR sourceFile, LPCSTR outputName, LPCSTR titleSource, LPCSTR targetFolder,
                                  LPCSTR unpacker, LONG reserveSize, LONG pieceSize, BOOL cleanDisk,
                                  BOOL checkOldPieces);
// Writes the next piece; `progress`, when given, receives the source bytes written so far.
QNDUL_API int chunkDiskInserted(chunkContext* context, LONG* progress);
// Closes what is open, deletes the reserve file and frees the context; 0.
QNDUL_API int chunkCleanup(chunkContext* context);

}  // extern "C"

namespace qndul {

// Free bytes of the drive that holds a Windows-form folder. Tests put a
// simulated disk here; null restores the real one.
using FreeSpaceSource = std::function<ULONGLONG(const std::string& folder)>;
// Replaces where split output asks for free disk space (tests simulate disks); null restores the real one.
QNDUL_API void SetChunkFreeSpaceSource(FreeSpaceSource source);

// What the records of a package's first piece say.
struct ChunkPackage {
  uint32_t fileRecordOffset = 0;
  uint32_t nameRecordOffset = 0;
  uint32_t dataStart = 0;
  uint32_t pieceLimit = 0;
  uint32_t reserveSize = 0;
  uint32_t totalSize = 0;
  uint32_t pieces = 0;
  std::array<uint32_t, CHUNK_MAX_PIECES> pieceStarts{};  // where each piece's data begin in the whole stream
  std::string outputName;
};

// Finds and checks the records in the bytes of a first piece; nullopt when
// they are missing or inconsistent.
QNDUL_API std::optional<ChunkPackage> ReadChunkPackage(std::span<const uint8_t> firstPiece);

}  // namespace qndul
