// Helpers of the resource readers.
#include "spload/resource_io.h"

#include <platform/files.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "errors/error_report.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

namespace spload {

// Whether the scope pushed is fixed here, in pushed_, so closing it stays balanced with opening it
// even if mediaLoading changes while the record is read.
RecordScope::RecordScope(LONG kind, void* object, LONG recordEnd)
    : end_(recordEnd), open_(true), pushed_(!spCurrentFile().mediaLoading) {
  // The media loader skips failing objects silently and keeps no scopes.
  if (pushed_) spPushErrorObject(kind, object);
}

RecordScope::~RecordScope() { done(); }

// Can be called again without harm: open_ falls after the first call, so the destructor pops
// nothing after an earlier done() or skipped().
void RecordScope::done() {
  if (open_ && pushed_) spPopErrorObject();
  open_ = false;
}

bool RecordScope::skipped(LONG id) {
  if (!open_) return false;
  open_ = false;
  // Nothing was pushed, so no dialog is asked: the object counts as skipped when the move to the
  // record's end succeeds.
  if (!pushed_) return spSetPos(spCurrentFile().file, 0, end_) == 0;
  return spLoadObjectError(id) != 0;
}

LONG ReadRecordLength(LONG file, LONG* length, LONG* end) {
  *length = 0;
  if (LONG failed = spReadDword(file, length)) return failed;
  // Checked before the end is computed, so a damaged length can't place the record's end beyond
  // the file, where a skip would seek to.
  if (*length < 0 || *length > spfileio::BytesLeft(file)) return SPR_FAIL(engine_message::kBadData);
  LONG at = 0;
  if (LONG failed = spGetPos(file, &at)) return failed;
  *end = at + *length;
  return 0;
}

std::string PlainFileName(const char* stored) {
  if (stored == nullptr) return {};
  std::string_view path(stored);
  // For "C:\pics\..a?.wav" the cut leaves "..a?.wav", the loop drops the '?', and removing the
  // leading dots gives "a.wav". A name of dots and blanks only becomes empty.
  const size_t cut = path.find_last_of("\\/:");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  std::string name;
  for (char c : path)
    if (static_cast<unsigned char>(c) >= 32 && c != '*' && c != '?' && c != '"' && c != '<' && c != '>' && c != '|')
      name += c;
  // Leading dots would make a hidden file or a parent reference.
  name.erase(0, name.find_first_not_of(". "));
  // The front is cut, not the tail, so that the extension survives.
  if (name.size() > 64) name.erase(0, name.size() - 64);
  return name;
}

std::string PlainExtension(const std::string& stored, size_t limit) {
  std::string out;
  for (char c : stored)
    if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < limit) out += c;
  return out;
}

LONG CopyToTempFile(LONG file, LONG n, const std::string& model, DWORD flags, char* path) {
  // Every failure below leaves the path empty, so a caller can't take a half-made file for a good
  // one.
  path[0] = '\0';
  LONG handle = -1;
  std::string templ = model;
  if (bxGetTempFile(&handle, path, templ.empty() ? nullptr : templ.data(), n, flags) != 0 || handle == -1) {
    path[0] = '\0';
    return SPR_FAIL(engine_message::kDirectoryReadOnly);
  }
  LONG result = n > 0 ? spCopyBetweenFiles(file, handle, n) : 0;
  // A failing close counts only after a good copy; otherwise the copy's own error is the one
  // reported.
  if (bxClose(handle, nullptr) != 0 && result == 0) result = SPR_FAIL(engine_message::kCannotClose);
  if (result != 0) {
    // The file is deleted by its path, so this must come before the path is emptied.
    bxOpenEx(path, BXF_DELETE);
    path[0] = '\0';
  }
  return result;
}

LONG ReadCueTable(LONG file, LONG entrySize, qxMediaResource* owner, qxMediaMarker** markers) {
  *markers = nullptr;
  void* block = nullptr;
  LONG size = 0;
  if (LONG failed = spReadBlock(file, &block, &size)) return failed;
  if (block == nullptr || size <= 0) {
    bxDisposPtr(block);
    return 0;
  }
  // Only whole entries count; the entries can be no more than the block holds.
  const LONG count = size / entrySize;
  // One element more than the entries, for the end record: a 100-byte block of 44-byte entries
  // gives count 2 and an array of 3.
  auto* array = static_cast<qxMediaMarker*>(bxNewArrayPtrN(static_cast<LONG>(sizeof(qxMediaMarker)), count + 1));
  if (array == nullptr) {
    bxDisposPtr(block);
    return SPR_FAIL(engine_message::kNoMemory);
  }
  const auto* bytes = static_cast<const BYTE*>(block);
  auto big32 = [](const BYTE* p) {
    return static_cast<LONG>(static_cast<DWORD>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
  };
  for (LONG i = 0; i < count; ++i) {
    const BYTE* entry = bytes + static_cast<size_t>(i) * static_cast<size_t>(entrySize);
    const LONG skip = entrySize == 44 ? 4 : 0;
    qxMediaMarker& marker = array[i];
    marker = qxMediaMarker{};
    marker.type = type_code::kMediaMarker;
    const LONG a = big32(entry + skip);
    const LONG b = big32(entry + skip + 4);
    if (entrySize == 44) {
      marker.positions[0] = a;
      marker.positions[1] = b;
    } else {
      marker.milliseconds[0] = a;
      marker.milliseconds[1] = b;
      marker.positions[0] = -1;
      marker.positions[1] = -1;
    }
    const BYTE* name = entry + skip + 8;
    // The 32-byte name field is a length byte and up to 31 characters. It starts at 12 in a
    // 44-byte entry and at 8 in a 40-byte one, so the limit of 31 keeps the copy inside the entry.
    const size_t length = std::min<size_t>({name[0], 31, sizeof marker.name - 1});
    std::memcpy(marker.name, name + 1, length);
    marker.name[length] = '\0';
  }
  std::memset(&array[count], 0xFF, sizeof(qxMediaMarker));
  bxDisposPtr(block);
  for (LONG i = 0; i < count; ++i) {
    array[i].owner = owner;
    array[i].index = static_cast<WORD>(i);
  }
  *markers = array;
  return 0;
}

}  // namespace spload
