#include "images.h"

#include "writer.h"

namespace rescomp {
namespace {

uint32_t word(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t dword(const std::vector<uint8_t>& b, size_t at) { return word(b, at) | (word(b, at + 2) << 16); }

[[noreturn]] void bad(const std::filesystem::path& name, const std::string& why) {
  throw ScriptError(name.string() + ": " + why);
}

}  // namespace

std::vector<uint8_t> BitmapResource(const std::vector<uint8_t>& file, const std::filesystem::path& name) {
  constexpr size_t kFileHeader = 14;
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') bad(name, "not a BMP file");
  uint32_t headerSize = dword(file, kFileHeader);
  if (headerSize < 12 || kFileHeader + headerSize > file.size()) bad(name, "bad bitmap header");
  return {file.begin() + kFileHeader, file.end()};
}

// The file: reserved 0, type (1 icon, 2 cursor), count, then 16-byte entries
// of width, height, colours, reserved, planes or hot spot x, bit count or
// hot spot y, size and offset.
// g++ 12 takes the text alternative of a key that holds a number for read
// when the new resource is moved into the list (a false positive).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void AddIconGroup(std::vector<Resource>& out, const DataResource& group, const std::vector<uint8_t>& file,
                  uint16_t& nextId) {
  const bool cursor = group.kind == FileKind::Cursor;
  const std::filesystem::path& name = group.file;
  if (file.size() < 6 || word(file, 0) != 0 || word(file, 2) != (cursor ? 2u : 1u))
    bad(name, cursor ? "not a cursor file" : "not an icon file");
  const uint32_t count = word(file, 4);
  if (count == 0) bad(name, "holds no images");
  if (6 + 16 * count > file.size()) bad(name, "image directory runs past the end");
  Writer dir;
  dir.word(0);
  dir.word(cursor ? 2 : 1);
  dir.word(count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t e = 6 + 16 * i;
    const uint32_t size = dword(file, e + 8), offset = dword(file, e + 12);
    if (offset > file.size() || size > file.size() - offset || size < 4) bad(name, "image " + std::to_string(i) + " lies outside the file");
    std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
    // Planes and bit count from the image's own header when it has one.
    const bool dib = size >= 16 && dword(image, 0) == 40;
    const uint32_t planes = dib ? word(image, 12) : 1, bits = dib ? word(image, 14) : 32;
    if (nextId == 0) bad(name, "too many icon and cursor images");
    const uint16_t id = nextId++;
    Writer data;
    if (cursor) {
      data.word(word(file, e + 4));  // hot spot
      data.word(word(file, e + 6));
      uint32_t width = file[e] ? file[e] : 256, height = file[e + 1] ? file[e + 1] : 256;
      dir.word(width);
      dir.word(height * 2);  // image and mask
      dir.word(planes);
      dir.word(bits);
      dir.dword(size + 4);
    } else {
      dir.byte(file[e]);
      dir.byte(file[e + 1]);
      dir.byte(file[e + 2]);
      dir.byte(0);
      dir.word(word(file, e + 4) ? word(file, e + 4) : planes);
      dir.word(word(file, e + 6) ? word(file, e + 6) : bits);
      dir.dword(size);
    }
    dir.word(id);
    data.append(image);
    out.push_back({uint16_t{static_cast<uint16_t>(cursor ? 1 : 3)}, id, data.take()});
  }
  out.push_back({group.type, group.name, dir.take()});
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace rescomp
