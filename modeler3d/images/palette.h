// A 256-entry colour table shared by pixel formats through a reference
// count: the release that takes the count from 1 to 0 destroys it.
#pragma once

#include <cstdint>
#include <memory>

struct PaletteEntry {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;

  uint32_t Value() const {
    return static_cast<uint32_t>(blue) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(alpha) << 24;
  }
};

class Palette {
 public:
  static constexpr int kEntries = 256;

  // Entries are left uninitialised, as the palette builder fills them.
  explicit Palette(int reserveBlack);
  // A copy starts with one reference, held by whoever asked for it.
  Palette(const Palette& other);
  Palette& operator=(const Palette&) = delete;
  ~Palette();

  void AddRef() { ++refCount; }
  // Drops one reference; the last one destroys the palette.
  void Release();

  void CopyFrom(const Palette& other);
  int Equals(const PaletteEntry* entries256) const;
  void SetSystemPalette();
  void SetEntries(int count, const PaletteEntry* source);

  // Index of the entry nearest to the colour (distance in 5-bit units);
  // with useReservedBlack and the reserve-black flag, pure black answers the
  // reserved last entry. Answers are cached per 15-bit colour cell.
  int FindNearest(int red, int green, int blue, int useReservedBlack);

  PaletteEntry entries[kEntries];
  int needsReset = 1;
  int reserveBlack;
  int refCount = 0;
  int colourCount = 0;

 private:
  int SearchNearest(int red, int green, int blue) const;

  std::unique_ptr<uint8_t[]> inverseMap_;
};

// Holds one reference to a palette for its creator or keeper.
class PaletteRef {
 public:
  PaletteRef() = default;
  explicit PaletteRef(Palette* palette) : palette_(palette) {
    if (palette_) palette_->AddRef();
  }
  PaletteRef(const PaletteRef& other) : PaletteRef(other.palette_) {}
  PaletteRef& operator=(const PaletteRef& other) {
    PaletteRef copy(other);
    std::swap(palette_, copy.palette_);
    return *this;
  }
  ~PaletteRef() {
    if (palette_) palette_->Release();
  }

  static PaletteRef Make(int reserveBlack) { return PaletteRef(new Palette(reserveBlack)); }

  Palette* get() const { return palette_; }
  Palette* operator->() const { return palette_; }
  Palette& operator*() const { return *palette_; }
  explicit operator bool() const { return palette_ != nullptr; }

 private:
  Palette* palette_ = nullptr;
};
