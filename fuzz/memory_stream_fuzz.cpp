// Every typed read of a memory stream over arbitrary bytes, seeks included.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "images/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size ? size : 1);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  MemoryStream in(region.get(), static_cast<std::int32_t>(size));
  in.Open(nullptr, size > 0 ? data[0] & 1 : 0);
  char line[40];
  char name[9];
  Vector3 v;
  Matrix4 m;
  std::uint8_t four[4];
  for (int round = 0; round < 64 && in.GetError() == 0; ++round) {
    switch (in.ReadUChar() % 12) {
      case 0: in.ReadLine(line, sizeof line); break;
      case 1: in.ReadBits(0, 5); in.ReadBits(5, 11); break;
      case 2: in.ReadFloat(); in.ReadDouble(); break;
      case 3: ReadVector3(in, &v); break;
      case 4: ReadMatrix4(in, &m); break;
      case 5: ReadName(in, name); break;
      case 6: ReadBytes4(in, four); break;
      case 7: in.SeekRead(in.ReadInt(), in.ReadUChar() % 4); break;
      case 8: in.ReadLong(); in.ReadUShort(); break;
      case 9: in.Read(line, in.ReadUChar() % sizeof line); break;
      case 10: in.ReadChecked(four, sizeof four); break;
      default: in.ReadChar(); in.ReadSInt(); break;
    }
  }
  return 0;
}
