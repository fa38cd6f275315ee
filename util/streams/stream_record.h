// The record behind a stream handle, shared by the stream, compression and
// tagged-record families.
#pragma once

#include <platform/types.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <memory>

namespace qndul {

struct DisposeBlock {
  void operator()(void* block) const { bxDisposPtr(block); }
};
using OwnedBlock = std::unique_ptr<void, DisposeBlock>;

// A read-only mapping of a file stream's file.
struct FileMapping {
  HANDLE file = 0;
  HANDLE mapping = 0;
  void* view = nullptr;  // read-only memory streams: the start of their data
  LONG references = 0;
};

struct ProgressState {
  bool inCallback = false;
  bxProgressProc callback = nullptr;
  LONG bytesRead = 0;
  LONG threshold = 0;
  LONG nextMark = 0;
  LONG nextTime = 0;
  LONG_PTR userValue = 0;
};

// bxFileHandle: one per open stream, freed by bxClose.
struct bxFileHandle {
  HMMIO mmio = 0;
  DWORD compression = 0;  // 0 none, 1 implode blocks, 2 raw deflate
  bool memory = false;    // memory, resource and clipboard streams
  DWORD openFlags = 0;
  void* callerBlock = nullptr;  // read-only memory streams: the block given
  HGLOBAL memoryBlock = 0;      // memory streams over a global block
  bool ownsMemoryBlock = false; // the block was made for this stream
  FileMapping mapping;
  char fileName[260] = {};
  LONG_PTR userData = 0;
  OwnedBlock ownedBlock;
  bool clipboardOpen = false;
  UINT clipboardFormat = 0;
  HGLOBAL resource = 0;
  ProgressState progress;
  bxCloseNotify closeNotify = nullptr;
  LONG_PTR closeValue = 0;
};

// The record of a live handle, else null.
bxFileHandle* FindStream(LONG handle);
// Makes a handle for a new record; -1 when the table is full.
LONG AddStream(std::unique_ptr<bxFileHandle> record);

// A record that may be read, written, sought or sized: live, and not a file
// stream with a live mapping view.
bxFileHandle* UsableStream(LONG handle);

}  // namespace qndul
