// A byte stream over a buffered disk file, named in Windows form. It is
// built closed; Open or Create opens it, and it reads or writes, never both.
// A closed stream fails every operation.
#pragma once

#include "images/buffered_file.h"
#include "images/byte_stream.h"

class FileStream : public ByteStream {
 public:
  FileStream() = default;
  // Closes a file the owner left open.
  ~FileStream() override;

  // Opens an existing file shared with other readers and writers; 1 when
  // it cannot be opened, and the stream is then closed.
  int Open(const char* name, int complement) override;
  // Creates the file, or empties an existing one; 1 on failure.
  int Create(const char* name) override;
  // 0, or -1 once a transfer failed or a read passed the end; -1 while closed.
  int GetError() override;
  int Close() override;
  int FlushClose() override;
  // Origins 0 and 2 of a read seek clear the error state.
  int SeekRead(std::int32_t offset, int origin) override;
  int SeekWrite(std::int32_t offset, int origin) override;
  std::int32_t TellRead() override;
  std::int32_t TellWrite() override;
  std::int32_t Length() override;
  int Read(void* buffer, std::uint32_t count) override;
  std::uint8_t ReadByte() override;
  // Once a write has failed, later writes that must empty the buffer fail.
  int Write(const void* buffer, std::uint32_t count) override;
  int WriteByte(std::uint8_t byte) override;

  bool IsOpen() const { return file_ != nullptr; }

 private:
  int Finish(bool flush);

  BufferedFile* file_ = nullptr;
};
