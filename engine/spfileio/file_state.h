// The state of the presentation file being read or written: the stream, the
// last tag, the format and compression switches. Each load or save owns one
// record through an spFileSession; the primitives read the current one.
#pragma once

#include <platform/types.h>

// Format version of a file without a header record, and the one written.
constexpr DWORD kSpOlderFormatVersion = 0x10001;
constexpr DWORD kSpFormatVersion = 0x40000;

struct spFileState {
  LONG file = -1;          // the stream read or written
  DWORD lastTag = 0;       // the last tag read or written, as it stands in the file
  BOOL pictureCodec = 0;   // the last tag read began with "DJ"
  BOOL compressedRecord = 0;  // the current payload is read or written compressed
  BOOL olderFileRead = 0;     // set at the start of a load until "KTND" clears it
  BOOL olderFormatWrite = 0;  // the save writes the older format
  BOOL compressionAllowed = 0;  // the save may use "DZ", "PZ" and compressed outlines
  DWORD formatVersion = kSpOlderFormatVersion;
  BOOL loading = 0;      // a load: the file's size does not change
  LONG loadSize = -1;   // the loaded file's size once asked
  BOOL sharingOff = 0;  // pictures with one data identifier are read as separate pictures
  BOOL mediaLoading = 0;  // the media loader reads on demand: object errors are skipped silently
};

// The record of the load or save in progress; outside any session, a record
// of its own for calls that belong to neither.
spFileState& spCurrentFile();

// Switches of the save in progress that decide whether stored media are
// copied unchanged from their files.
namespace sp_save {
constexpr LONG kNoMediaCopy = 0x1;   // every medium is written anew
constexpr LONG kJpegPixmaps = 0x2;  // the format keeps pixmaps as JPEG data
}  // namespace sp_save

// The sp_save switches of the save in progress.
LONG spSaveSwitches();

// Makes a record current for the lifetime of the session; the previous one
// comes back when it ends.
class spFileSession {
 public:
  enum class Kind { Load, Save };
  spFileSession(Kind kind, LONG file);
  ~spFileSession();
  spFileSession(const spFileSession&) = delete;
  spFileSession& operator=(const spFileSession&) = delete;

  spFileState& state() { return state_; }

 private:
  spFileState state_;
  spFileState* previous_;
};
