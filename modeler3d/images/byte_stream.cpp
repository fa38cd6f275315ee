#include "images/byte_stream.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#include "images/buffered_file.h"

namespace {

// The pending words of the streams' bit fields, shared by every stream.
std::uint32_t pendingReadWord = 0;
std::uint32_t pendingWriteWord = 0;

std::uint32_t FieldMask(int width) { return width <= 0 ? 0 : 0xFFFFu >> (16 - (width > 16 ? 16 : width)); }

}  // namespace

std::uint64_t ByteStream::ReadLittle(unsigned bytes) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= std::uint64_t{ReadByte()} << (8 * i);
  return value;
}

int ByteStream::WriteLittle(std::uint64_t bits, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i, bits >>= 8)
    if (WriteByte(static_cast<std::uint8_t>(bits)) != 0) return 1;
  return 0;
}

std::uint32_t ByteStream::ReadBits(int shift, int width) {
  if (shift == 0) pendingReadWord = ReadSShort();
  return (pendingReadWord >> (shift & 31)) & FieldMask(width);
}

int ByteStream::ReadLine(char* buffer, int size) {
  int stored = 0;
  std::uint8_t last = 1;
  while (stored < size - 1 && last != '\n' && last != 0) {
    last = ReadByte();
    if (complement_) last = static_cast<std::uint8_t>(~last);
    buffer[stored++] = static_cast<char>(last);
  }
  if (size > 0) buffer[stored] = '\0';
  return GetError() == 0 ? 1 : 0;
}

int ByteStream::ReadChecked(void* buffer, std::uint32_t count) {
  Read(buffer, count);
  return GetError();
}

std::uint16_t ByteStream::ReadShort() { return static_cast<std::uint16_t>(ReadLittle(2)); }
std::int32_t ByteStream::ReadInt() { return static_cast<std::int16_t>(ReadLittle(2)); }
std::uint32_t ByteStream::ReadLong() { return static_cast<std::uint32_t>(ReadLittle(4)); }
float ByteStream::ReadFloat() { return FiniteOrZero(static_cast<std::uint32_t>(ReadLittle(4))); }
double ByteStream::ReadDouble() { return std::bit_cast<double>(ReadLittle(8)); }
std::int8_t ByteStream::ReadChar() { return static_cast<std::int8_t>(ReadByte()); }
std::uint8_t ByteStream::ReadUChar() { return ReadByte(); }
std::uint16_t ByteStream::ReadSShort() { return ReadShort(); }
std::int32_t ByteStream::ReadSInt() { return ReadInt(); }
std::uint16_t ByteStream::ReadUShort() {
  const std::uint16_t low = ReadByte();
  return static_cast<std::uint16_t>(low | (ReadByte() << 8));
}
std::uint32_t ByteStream::ReadULong() { return ReadLong(); }

int ByteStream::WriteBits(int shift, int width, std::uint32_t value) {
  if (shift == 0) pendingWriteWord = 0;
  pendingWriteWord |= (value & FieldMask(width)) << (shift & 31);
  if (shift + width == 16) return WriteInt(static_cast<std::int32_t>(pendingWriteWord));
  return 0;
}

int ByteStream::WriteChecked(const void* buffer, std::uint32_t count) { return Write(buffer, count) == 1 ? 1 : 0; }
int ByteStream::WriteShort(std::uint16_t value) { return WriteLittle(value, 2); }
int ByteStream::WriteInt(std::int32_t value) { return WriteLittle(static_cast<std::uint16_t>(value), 2); }
int ByteStream::WriteLong(std::uint32_t value) { return WriteLittle(value, 4); }
int ByteStream::WriteFloat(float value) { return WriteLittle(std::bit_cast<std::uint32_t>(value), 4); }
int ByteStream::WriteDouble(double value) { return WriteLittle(std::bit_cast<std::uint64_t>(value), 8); }
int ByteStream::WriteChar(std::int8_t value) { return WriteByte(static_cast<std::uint8_t>(value)); }
int ByteStream::WriteUChar(std::uint8_t value) { return WriteByte(value); }
int ByteStream::WriteSShort(std::uint16_t value) { return WriteShort(value); }
int ByteStream::WriteSInt(std::int32_t value) { return WriteInt(value); }
int ByteStream::WriteUShort(std::uint16_t value) {
  if (WriteByte(static_cast<std::uint8_t>(value)) != 0) return 1;
  return WriteByte(static_cast<std::uint8_t>(value >> 8));
}
int ByteStream::WriteULong(std::uint32_t value) { return WriteLong(value); }

int ReadVector3Raw(ByteStream& stream, Vector3* value) {
  value->x = std::bit_cast<float>(stream.ReadLong());
  value->y = std::bit_cast<float>(stream.ReadLong());
  value->z = std::bit_cast<float>(stream.ReadLong());
  return stream.GetError() != 0 ? 1 : 0;
}

int ReadVector3(ByteStream& stream, Vector3* value) {
  const int result = ReadVector3Raw(stream, value);
  ZeroVectorOnInfinity(value);
  return result;
}

int ReadMatrix4(ByteStream& stream, Matrix4* value) {
  for (float& element : value->m) element = std::bit_cast<float>(stream.ReadLong());
  IdentityOnQuietNaN(value);
  return stream.GetError() != 0 ? 1 : 0;
}

int ReadName(ByteStream& stream, char* name) {
  stream.Read(name, 9);
  name[8] = '\0';
  return stream.GetError() != 0 ? 1 : 0;
}

int ReadBytes4(ByteStream& stream, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = stream.ReadByte();
  return stream.GetError() != 0 ? 1 : 0;
}

int WriteVector3(ByteStream& stream, const Vector3* value) {
  for (const float component : {value->x, value->y, value->z})
    if (stream.WriteFloat(component) != 0) return 1;
  return 0;
}

int WriteMatrix4(ByteStream& stream, const Matrix4* value) {
  for (const float element : value->m)
    if (stream.WriteFloat(element) != 0) return 1;
  return 0;
}

int WriteName(ByteStream& stream, const char* name) {
  char stored[9] = {};
  std::memcpy(stored, name, strnlen(name, 8));
  return stream.Write(stored, sizeof stored) == 1 ? 1 : 0;
}

int WriteBytes4(ByteStream& stream, const std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i)
    if (stream.WriteByte(bytes[i]) != 0) return 1;
  return 0;
}
