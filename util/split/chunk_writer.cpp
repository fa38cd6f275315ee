// chunkInit, chunkDiskInserted and chunkCleanup.
#include <qndul50/split.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include "split/chunk_records.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace qndul {
namespace {

constexpr LONG kMinimumPiece = 524288;
constexpr uint64_t kDiskSlack = 8192;
constexpr DWORD kCopyBlock = 64 * 1024;

std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}

FreeSpaceSource& SpaceSource() {
  static FreeSpaceSource source;
  return source;
}

ULONGLONG FreeSpace(const std::string& folder) {
  {
    std::lock_guard lock(SourceMutex());
    if (SpaceSource()) return SpaceSource()(folder);
  }
  ULARGE_INTEGER available{};
  return GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr) ? available.QuadPart : 0;
}

struct File {
  HANDLE handle = INVALID_HANDLE_VALUE;
  File() = default;
  explicit File(HANDLE h) : handle(h) {}
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File& operator=(File&& other) noexcept {
    close();
    handle = other.handle;
    other.handle = INVALID_HANDLE_VALUE;
    return *this;
  }
  bool open() const { return handle != INVALID_HANDLE_VALUE; }
  bool close() {
    bool ok = !open() || CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    return ok;
  }
};

bool WriteAll(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool DiskFull() {
  DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

std::string FileTitle(const std::string& path) {
  size_t start = path.find_last_of("\\/:");
  std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
  return name.substr(0, name.rfind('.'));
}

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

void SetChunkFreeSpaceSource(FreeSpaceSource source) {
  std::lock_guard lock(SourceMutex());
  SpaceSource() = std::move(source);
}

}  // namespace qndul

using namespace qndul;

struct chunkContext {
  BOOL cleanDisk = FALSE;
  BOOL checkOldPieces = FALSE;
  std::string source;
  std::string outputName;
  std::string title;
  std::string folder;
  std::string unpacker;
  std::string reserveFile;
  File sourceFile;
  int keptCode = -1;
  uint32_t dataStart = 0;
  uint32_t headerPosition = 0;
  uint64_t sourceSize = 0;
  uint64_t written = 0;
  uint32_t pieceLimit = chunk::kNoLimit;
  uint32_t minimumPiece = kMinimumPiece;
  uint32_t reserveSize = 0;
  bool finished = false;
  FILETIME firstStamp{};
  std::array<uint8_t, CHUNK_HEADER_SIZE> header{};
  std::array<uint8_t, CHUNK_NAME_BLOCK_SIZE> nameBlock{};
  uint32_t pieces = 0;
  std::array<uint32_t, CHUNK_MAX_PIECES> sourceOffsets{};

  std::string pieceName(uint32_t number) const {
    std::string name = folder + "\\" + Lower(title + ".exe");
    if (number > 1) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%03u", number);
      name.replace(name.size() - 3, 3, digits);
    }
    return name;
  }

  int keep(int code) {
    keptCode = code;
    return code;
  }

  // A piece of this output on the target, no older than the first piece.
  bool oldPieceOnDisk() const {
    for (uint32_t n = 1; n <= pieces; ++n) {
      File piece(CreateFileA(pieceName(n).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0));
      FILETIME stamp{};
      if (piece.open() && GetFileTime(piece.handle, nullptr, nullptr, &stamp) && CompareFileTime(&stamp, &firstStamp) >= 0)
        return true;
    }
    return false;
  }

  // Only the pieces of this output go; other files of the folder stay.
  void cleanPieces() const {
    for (uint32_t n = 1; n <= CHUNK_MAX_PIECES; ++n) DeleteFileA(pieceName(n).c_str());
  }

  // The room for the next piece, or 0 when the disk is too full.
  uint64_t room(bool first) const {
    uint64_t free = FreeSpace(folder);
    uint64_t taken = kDiskSlack + (first ? reserveSize : 0);
    if (free <= taken) return 0;
    uint64_t size = std::min<uint64_t>(free - taken, pieceLimit);
    uint64_t needed = std::min<uint64_t>(minimumPiece, sourceSize - written);
    return size >= needed ? size : 0;
  }

  // The reserve file, the unpacking program and the two records.
  int startFirstPiece(HANDLE piece) {
    if (reserveSize > 0) {
      if (!reserveFile.empty()) DeleteFileA(reserveFile.c_str());
      reserveFile.clear();
      char name[MAX_PATH];
      LONG handle = -1;
      LONG made = bxGetTempFile(&handle, name, folder.c_str(), static_cast<LONG>(reserveSize), BXT_IN_FOLDER | BXT_SIZED | BXT_OPEN);
      if (handle != -1) bxClose(handle, nullptr);
      if (made == 4 || made == BXT_ERR_SYSTEM) return CHUNK_CANNOT_CREATE;
      if (made == BXT_ERR_NO_SPACE) return CHUNK_NO_SPACE;
      if (made != 0) return keep(CHUNK_BAD_ARGUMENTS);
      reserveFile = name;
    }
    File program(CreateFileA(unpacker.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0));
    if (!program.open()) return keep(CHUNK_IO_ERROR);
    std::vector<char> block(kCopyBlock);
    uint64_t position = 0;
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(program.handle, block.data(), kCopyBlock, &got, nullptr)) return keep(CHUNK_IO_ERROR);
      if (got == 0) break;
      if (!WriteAll(piece, block.data(), got)) return DiskFull() ? CHUNK_NO_SPACE : keep(CHUNK_IO_ERROR);
      position += got;
    }
    auto pad = [&] {
      static const uint8_t zeros[4] = {};
      DWORD fill = static_cast<DWORD>((4 - position % 4) % 4);
      position += fill;
      return WriteAll(piece, zeros, fill);
    };
    auto fileHead = chunk::RecordHead(chunk::kFileRecordName);
    auto nameHead = chunk::RecordHead(chunk::kNameRecordName);
    if (!pad() || !WriteAll(piece, fileHead.data(), fileHead.size())) return keep(CHUNK_IO_ERROR);
    headerPosition = static_cast<uint32_t>(position + fileHead.size());
    position += fileHead.size() + header.size();
    if (!WriteAll(piece, header.data(), header.size()) || !pad() || !WriteAll(piece, nameHead.data(), nameHead.size()) ||
        !WriteAll(piece, nameBlock.data(), nameBlock.size()))
      return keep(CHUNK_IO_ERROR);
    position += nameHead.size() + nameBlock.size();
    dataStart = static_cast<uint32_t>(position);
    return -1;
  }

  int writePiece(LONG* progress) {
    bool first = pieces == 0;
    if (!first && checkOldPieces && oldPieceOnDisk()) return CHUNK_OLD_PIECE;
    if (checkOldPieces && cleanDisk) cleanPieces();
    uint64_t size = room(first);
    if (size == 0) return CHUNK_NO_SPACE;
    if (pieces == CHUNK_MAX_PIECES) return keep(CHUNK_TOO_MANY_PIECES);

    std::string name = pieceName(pieces + 1);
    File piece(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
    if (!piece.open()) return CHUNK_CANNOT_CREATE;
    auto fail = [&](int code) {
      piece.close();
      DeleteFileA(name.c_str());
      return code;
    };
    if (first) {
      int code = startFirstPiece(piece.handle);
      if (code >= 0) return fail(code);
      if (size <= dataStart) return fail(CHUNK_NO_SPACE);
      size -= dataStart;
    }

    sourceOffsets[pieces] = static_cast<uint32_t>(written);
    uint64_t portion = std::min<uint64_t>(size, sourceSize - written);
    std::vector<char> block(kCopyBlock);
    for (uint64_t copied = 0; copied < portion;) {
      DWORD want = static_cast<DWORD>(std::min<uint64_t>(kCopyBlock, portion - copied));
      DWORD got = 0;
      if (!ReadFile(sourceFile.handle, block.data(), want, &got, nullptr) || got != want) return fail(keep(CHUNK_IO_ERROR));
      if (!WriteAll(piece.handle, block.data(), got)) {
        if (!DiskFull()) return fail(keep(CHUNK_IO_ERROR));
        SetFilePointer(sourceFile.handle, static_cast<LONG>(written), nullptr, FILE_BEGIN);
        return fail(CHUNK_NO_SPACE);
      }
      copied += got;
    }
    if (first && !GetFileTime(piece.handle, nullptr, nullptr, &firstStamp)) return fail(keep(CHUNK_IO_ERROR));
    if (!piece.close()) return fail(keep(CHUNK_IO_ERROR));
    written += portion;
    ++pieces;
    if (progress) *progress = static_cast<LONG>(std::min<uint64_t>(written, 0x7FFFFFFF));
    if (written < sourceSize) return CHUNK_NEXT_DISK;
    finished = true;
    return pieces > 1 ? CHUNK_FIRST_DISK_AGAIN : completeHeader();
  }

  // Fills in the pieces and their starts and rewrites the first piece's header.
  int completeHeader() {
    File first(CreateFileA(pieceName(1).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0));
    if (!first.open()) return CHUNK_FIRST_DISK_AGAIN;
    chunk::PutBigEndian(&header[chunk::kTotalField], static_cast<uint32_t>(sourceSize + dataStart));
    chunk::PutBigEndian(&header[chunk::kPiecesField], pieces);
    for (uint32_t n = 1; n < pieces; ++n)
      chunk::PutBigEndian(&header[chunk::kPieceStartsField + 4 * n], sourceOffsets[n] + dataStart);
    if (SetFilePointer(first.handle, static_cast<LONG>(headerPosition), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteAll(first.handle, header.data(), static_cast<DWORD>(header.size())) || !first.close())
      return keep(CHUNK_IO_ERROR);
    return keep(CHUNK_FINISHED);
  }
};

extern "C" chunkContext* chunkInit(LPCSTR sourceFile, LPCSTR outputName, LPCSTR titleSource, LPCSTR targetFolder,
                                   LPCSTR unpacker, LONG reserveSize, LONG pieceSize, BOOL cleanDisk,
                                   BOOL checkOldPieces) {
  std::string title = titleSource ? FileTitle(titleSource) : std::string();
  if (title.empty()) return nullptr;
  std::unique_ptr<chunkContext> context(new (std::nothrow) chunkContext);
  if (!context) return nullptr;
  context->cleanDisk = cleanDisk;
  context->checkOldPieces = checkOldPieces;
  context->source = sourceFile ? sourceFile : "";
  context->outputName = outputName ? outputName : "";
  context->title = title;
  context->folder = targetFolder ? targetFolder : "";
  while (!context->folder.empty() && (context->folder.back() == '\\' || context->folder.back() == '/')) context->folder.pop_back();
  context->unpacker = unpacker ? unpacker : "";
  context->reserveSize = reserveSize > 0 ? static_cast<uint32_t>(reserveSize) : 0;
  if (pieceSize > 0) context->pieceLimit = context->minimumPiece = static_cast<uint32_t>(pieceSize);

  auto& header = context->header;
  chunk::PutBigEndian(&header[chunk::kSizeField], CHUNK_HEADER_SIZE);
  chunk::PutBigEndian(&header[chunk::kVersionField], chunk::kVersion);
  chunk::PutBigEndian(&header[chunk::kLimitField], context->pieceLimit);
  chunk::PutBigEndian(&header[chunk::kReserveField], context->reserveSize);
  return context.release();
}

extern "C" int chunkDiskInserted(chunkContext* context, LONG* progress) {
  if (!context) return CHUNK_BAD_ARGUMENTS;
  if (context->keptCode >= 0) return context->keptCode;
  if (context->finished) return context->completeHeader();
  if (context->pieces == 0) {
    if (context->outputName.size() > CHUNK_MAX_NAME || context->folder.empty()) return context->keep(CHUNK_BAD_ARGUMENTS);
    if (!context->sourceFile.open()) {
      context->sourceFile = File(CreateFileA(context->source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0));
      LARGE_INTEGER size{};
      if (!context->sourceFile.open() || !GetFileSizeEx(context->sourceFile.handle, &size) ||
          static_cast<uint64_t>(size.QuadPart) > 0x7FFFFFFFu - 0x100000u)
        return context->keep(CHUNK_IO_ERROR);
      context->sourceSize = static_cast<uint64_t>(size.QuadPart);
    }
    auto& block = context->nameBlock;
    block.fill(0);
    chunk::PutBigEndian(block.data(), CHUNK_NAME_BLOCK_SIZE);
    block[4] = static_cast<uint8_t>(context->outputName.size());
    std::copy(context->outputName.begin(), context->outputName.end(), block.begin() + 5);
    chunk::PutBigEndian(block.data() + CHUNK_NAME_BLOCK_SIZE - 4, 0xFFFFFFFFu);
  }
  return context->writePiece(progress);
}

extern "C" int chunkCleanup(chunkContext* context) {
  std::unique_ptr<chunkContext> owned(context);
  if (owned && !owned->reserveFile.empty()) DeleteFileA(owned->reserveFile.c_str());
  return 0;
}
