// A 256-entry colour table shared by pixel formats through a reference
// count: the release that takes the count from 1 to 0 destroys it.
#pragma once

#include <cstdint>
#include <memory>

#include "images/image_types.h"

class ImageBuffer;
class PixelFormat;

// A palette's entries are the shared colour entries.
using PaletteEntry = PaletteColor;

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
  // reserved last entry. Answers are cached per 15-bit colour cell; a built
  // palette searches its decision tree, any other all its entries.
  int FindNearest(int red, int green, int blue, int useReservedBlack);

  // Collection of a 15-bit colour histogram. step counts pixels.
  void AddPixels(const uint8_t* pixels, const PixelFormat* format, int count, int step);
  // Every fourth pixel of every fourth row.
  int AddImageSamples(ImageBuffer* image);
  int AddRowPixels(const uint8_t* pixels, int count, const PixelFormat* format);

  // Median cut of the collected colours into at most count entries. Modes:
  // 0 cut only, 1 refine or match only, 2 refine or match then finish,
  // 3 all three. Answers 0, or 2 when a table cannot be had (the palette
  // then stays as it was).
  int Build(ImageBuffer* image, int count, int mode);
  int FinishBuild(int count);
  int FinishBuildWithImage(ImageBuffer* image, int count, int mode);
  int BuildFromImage(ImageBuffer* image, int count);
  // Gives a palette filled otherwise a decision tree over its own entries;
  // the entries keep their colours and order.
  int EnsureLookupTables();

  // Decision-tree searches run so far (each cell is searched once).
  int TreeSearches() const { return treeSearches_; }

  PaletteEntry entries[kEntries];
  int needsReset = 1;
  int reserveBlack;
  int refCount = 0;
  int colourCount = 0;

 private:
  struct Box;
  struct BuildTables;

  int SearchNearest(int red, int green, int blue) const;
  int NearestByTree(int red, int green, int blue);
  int LeafOf(int red, int green, int blue) const;
  int ResetCollection();
  void MedianCut(BuildTables& tables);
  void ShrinkBox(Box& box);
  void SplitBox(BuildTables& tables, Box& box);
  void BuildTree(const BuildTables& tables, const Box& box, int node);
  void MatchEntriesToTree();
  void RefineFromImage(ImageBuffer* image);
  void ColourOf(const uint8_t* p, const PixelFormat* format, const PaletteEntry* table, int& r, int& g, int& b) const;

  std::unique_ptr<uint8_t[]> inverseMap_;
  std::unique_ptr<uint32_t[]> histogram_;
  std::unique_ptr<uint32_t[]> masks_;
  std::unique_ptr<Box[]> boxes_;
  std::unique_ptr<uint8_t[]> tree_;
  int nodeCounter_ = 0;
  int leafCounter_ = 0;
  int treeSearches_ = 0;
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
