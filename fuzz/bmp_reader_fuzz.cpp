// BMP files, and packed picture records, read by the DIB class from memory
// and from a stream; a picture that reads is written back out.
#include <qndul50/dibclass.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  bxCDib picture;
  if (picture.LoadBmpFromMemory(data, static_cast<DWORD>(size))) {
    CMemFile out;
    picture.WriteBmp(&out);
  }
  LONG stream = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  if (stream == -1) return 0;
  if (size) bxLwrite(stream, data, static_cast<LONG>(size));
  bxSetPos(stream, 0, 0);
  bxCDib fromStream;
  if (fromStream.ReadFromStream(stream)) {
    fromStream.FindColorEntry(RGB(1, 2, 3));
    fromStream.WriteToStream(stream, 1);
  }
  bxClose(stream, nullptr);
  return 0;
}
