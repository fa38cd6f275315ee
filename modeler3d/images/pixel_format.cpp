/*
 * Manages the reference each pixel format holds on its shared palette, and converts rows between
 * the 32-bit layout and the bit depths of DepthPixelFormat. Each path that stores a palette
 * pointer adds a reference, and assignment, SetCode, SetPalette and the destructor give the old
 * one back. A null palette stands for the system palette, and ApplySystemPaletteRule turns an
 * equal palette into that null form for code 17. ConvertFromDepth widens 16-, 24- and 32-bit rows,
 * while PackRow goes the other way and leaves the reduction to 8 bits to ConvertRow.
 */
#include "images/pixel_format.h"

#include <cstring>

#include "images/palette.h"
#include "images/scene_services.h"

using namespace pixel_code;

namespace {

const PaletteEntry* EntriesOf(const Palette* palette) {
  return palette ? palette->entries : SystemPalette().entries;
}

}  // namespace

PixelFormat::PixelFormat(const PixelFormat& other) : code_(other.code_) { TakePalette(other.palette_); }

PixelFormat::PixelFormat(uint16_t code, Palette* palette) : code_(code) {
  TakePalette(palette);
  ApplySystemPaletteRule();
}

PixelFormat& PixelFormat::operator=(const PixelFormat& other) {
  if (this == &other) return *this;
  code_ = other.code_;
  Palette* old = palette_;
  // TakePalette overwrites the pointer without releasing it, so the old one is saved first.
  // Releasing it last keeps the count above zero when both formats share one palette.
  TakePalette(other.palette_);
  if (old) old->Release();
  return *this;
}

PixelFormat::~PixelFormat() { ReleasePalette(); }

void PixelFormat::TakePalette(Palette* palette) {
  palette_ = palette;
  if (palette_) palette_->AddRef();
}

void PixelFormat::ReleasePalette() {
  // The member is cleared before the release, so this object never points at a palette it has
  // given up.
  Palette* palette = palette_;
  palette_ = nullptr;
  if (palette) palette->Release();
}

// Must run just after a reference was taken: the count goes from n to n + 1 and back to n. The
// null pointer left behind is what PackRow tests to recognise indices into the system palette.
void PixelFormat::ApplySystemPaletteRule() {
  if (code_ != kIndexed8 || !palette_ || !palette_->Equals(SystemPalette().entries)) return;
  // The reference is given back without freeing: the creator still owns it.
  --palette_->refCount;
  palette_ = nullptr;
}

// The lowest set bit among the low three decides, so the order of the tests matters: 17 (0x11)
// gives 1, 66 (0x42) gives 2 and 68 (0x44) gives 4. Code 4 also gives 4, as its rows take four
// bytes per pixel in memory, and code 0 falls through to 8.
int PixelFormat::BytesPerPixel() const {
  if (code_ & 0x1) return 1;
  if (code_ & 0x2) return 2;
  if (code_ & 0x4) return 4;
  return 8;
}

// The palette goes even when the code stays the same, so a palette has to be set after the code.
void PixelFormat::SetCode(uint16_t code) {
  code_ = code;
  ReleasePalette();
}

// Forgets the palette but leaves its count as it was, unlike SetCode, so the reference held here
// must be accounted for elsewhere.
void PixelFormat::ResetWithoutRelease(uint16_t code) {
  code_ = code;
  palette_ = nullptr;
}

void PixelFormat::SetPalette(Palette* palette) {
  // A null palette is ignored and does not bring back the system palette; SetCode(17) does that.
  if (code_ != kIndexed8 || !palette) return;
  // The new reference comes before the old one is dropped, so setting the palette already held
  // cannot free it in between.
  palette->AddRef();
  ReleasePalette();
  palette_ = palette;
  ApplySystemPaletteRule();
}

bool PixelFormat::IsSame(const PixelFormat& other) const {
  if (code_ != other.code_) return false;
  // Of the named codes only 17 has the 0x10 bit, so the others, 257 and 259 included, match by
  // code alone whatever their palettes.
  if (!(code_ & kPaletted) || palette_ == other.palette_) return true;
  // Different palette objects with equal contents count as the same, and a null palette is
  // compared as the system palette.
  return std::memcmp(EntriesOf(palette_), EntriesOf(other.palette_), sizeof(PaletteEntry) * Palette::kEntries) == 0;
}

uint8_t* PixelFormat::ConvertFromDepth(uint8_t* destination, const uint8_t* source,
                                       const DepthPixelFormat* depthFormat, int count) const {
  if (code_ != kRgba32 || !destination || !source || count <= 0 || !depthFormat) return nullptr;
  const size_t n = static_cast<size_t>(count);
  switch (depthFormat->GetBits()) {
    case 32:
      std::memmove(destination, source, n * 4);
      return destination;
    case 24:
      // Three bytes become four in ascending order, so the destination must not start at the
      // source: the first pixel written would already cover the first byte of the second.
      for (size_t i = 0; i < n; ++i) {
        destination[i * 4] = source[i * 3];
        destination[i * 4 + 1] = source[i * 3 + 1];
        destination[i * 4 + 2] = source[i * 3 + 2];
        destination[i * 4 + 3] = 0;
      }
      return destination;
    case 16:
      for (size_t i = 0; i < n; ++i) {
        // The word is stored low byte first, with blue in bits 0-4, green in 5-9 and red in 10-14.
        // The five bits move to the top of each byte, so 0x7C00 gives red 248, green 0 and blue 0;
        // full intensity ends at 248, not 255.
        const uint16_t w = static_cast<uint16_t>(source[i * 2] | source[i * 2 + 1] << 8);
        destination[i * 4] = static_cast<uint8_t>((w & 0x1F) << 3);
        destination[i * 4 + 1] = static_cast<uint8_t>((w >> 2) & 0xF8);
        destination[i * 4 + 2] = static_cast<uint8_t>((w >> 7) & 0xF8);
        destination[i * 4 + 3] = 0;
      }
      return destination;
    default:
      return nullptr;
  }
}

// Follows the base assignment but goes through the public getters, since a derived class may not
// reach protected members through a plain PixelFormat.
PackedPixelFormat& PackedPixelFormat::operator=(const PixelFormat& other) {
  if (this == &other) return *this;
  code_ = other.GetCode();
  Palette* old = palette_;
  TakePalette(other.GetPalette());
  if (old) old->Release();
  return *this;
}

// Differs from the base for code 4, which takes 3 bytes when stored but 4 in memory. A code not
// listed, 0 included, gives 4.
int PackedPixelFormat::BytesPerPixel() const {
  switch (code_) {
    case kIndexed8:
    case kGrey8: return 1;
    case kRgb555: return 2;
    case kRgb24: return 3;
    default: return 4;
  }
}

PaletteColor PackedPixelFormat::GetPaletteEntry(int index) const {
  if (index < 0 || index >= Palette::kEntries) return PaletteColor{};
  const Palette& palette = palette_ != nullptr ? *palette_ : SystemPalette();
  return palette.entries[index];
}

void PackedPixelFormat::GetStorageFormat(PixelFormat* out) const {
  // 8-bit formats keep their code and share the palette. Others become 32-bit without one, because
  // ConvertRow looks the colours of 1- and 4-bit rows up while expanding them.
  if (code_ == kIndexed8 || code_ == kGrey8) {
    *out = *this;
  } else {
    *out = PixelFormat(kRgba32);
  }
}

uint16_t DepthPixelFormat::CodeForBits(int bits) {
  switch (bits) {
    case 8: return kIndexed8;
    case 16: return kRgb555;
    case 24: return kRgb24;
    case 32: return kRgba32;
    default: return kNone;
  }
}

// An unlisted depth gets code 0, while GetBits still answers the number passed in.
DepthPixelFormat::DepthPixelFormat(int bits) : PixelFormat(CodeForBits(bits)), bits_(bits) {}

DepthPixelFormat::DepthPixelFormat(int bits, Palette* palette) : PixelFormat(CodeForBits(bits)), bits_(bits) {
  // The system palette rule is not applied here, so a palette equal to the system one stays
  // attached, and it is attached at every depth.
  TakePalette(palette);
}

uint8_t* DepthPixelFormat::PackRow(uint8_t* destination, const uint8_t* source, const PixelFormat* sourceFormat,
                                   int count, int y) const {
  if (!sourceFormat || !destination || !source || count <= 0) return nullptr;
  // Indexed rows are accepted only when they use the system palette, marked by the null pointer;
  // one with its own palette is refused.
  const bool fromIndexed = sourceFormat->GetCode() == kIndexed8 && !sourceFormat->GetPalette();
  const bool fromRgba = sourceFormat->GetCode() == kRgba32;
  if (!fromIndexed && !fromRgba) return nullptr;
  const size_t n = static_cast<size_t>(count);
  switch (bits_) {
    case 8:
      // Indices are copied as they are, without a look at this format's own palette.
      if (fromIndexed) {
        std::memmove(destination, source, n);
        return destination;
      }
      // The codes differ here (17 and 68), so ConvertRow cannot answer the source itself; it
      // dithers into this format's palette. This is the one branch where y matters.
      return ConvertRow(destination, source, sourceFormat, count, y) ? destination : nullptr;
    case 24:
      if (!fromRgba) return nullptr;
      // The fourth byte of each pixel is dropped and the rows are packed without padding: 5 pixels
      // fill 15 bytes.
      for (size_t i = 0; i < n; ++i) std::memcpy(destination + i * 3, source + i * 4, 3);
      return destination;
    case 32:
      if (!fromRgba) return nullptr;
      std::memmove(destination, source, n * 4);
      return destination;
    default:
      return nullptr;
  }
}
