// The service objects of the scene context: feature switches, the image
// services (dither table, system palette, held image, picture factories),
// the scene colour holder and the light render options.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "images/palette.h"
#include "images/picture_file.h"
#include "images/simple_string.h"

class ImageBase;
class ImageBuffer;
struct ImageDesc;

class FeatureFlags {
 public:
  static constexpr uint32_t kBaseSwitches = 847;
  virtual ~FeatureFlags() = default;
  uint32_t switches = kBaseSwitches;
};

class ImageServices {
 public:
  ImageServices();
  virtual ~ImageServices();
  ImageServices(const ImageServices&) = delete;
  ImageServices& operator=(const ImageServices&) = delete;

  virtual std::unique_ptr<ImageBuffer> CreateImageFromFile(const SimpleString& name);
  virtual std::unique_ptr<ImageBuffer> CreateImageFromPictureFile(const SimpleString& name, PictureFile file);
  // A picture of the description; one made after a held picture of the same
  // size and format was let go takes over its storage, pixels as they were
  // (as a held picture kept from frame to frame keeps them).
  virtual std::unique_ptr<ImageBuffer> CreateImage(const ImageDesc& desc);
  virtual int GetSetting() { return setting_; }
  virtual void SetSetting(int value) { setting_ = value; }
  virtual ImageBase* GetHeldImage() { return heldImage_.get(); }
  virtual void SetHeldImage(std::unique_ptr<ImageBase> image);
  virtual int TestFilterMask(int bit) { return bit & filterMask_; }
  // The formats read and written through the filter libraries (bits of FilterBitOfType).
  void SetFilterMask(int mask) { filterMask_ = mask; }

  // Row conversions index it as table[(n & 15) * 16 + (y & 15)].
  const std::array<uint32_t, 256>& DitherTable() const { return ditherTable_; }
  const Palette& SystemPalette() const { return systemPalette_; }

 protected:
  int filterMask_ = 0;

 private:
  std::unique_ptr<ImageBase> heldImage_;
  // The last held picture let go, kept for its storage.
  std::unique_ptr<ImageBuffer> spareImage_;
  int setting_ = 0;
  std::array<uint32_t, 256> ditherTable_;
  Palette systemPalette_{0};
};

class IntHolder {
 public:
  explicit IntHolder(int32_t value) : value_(value) {}
  virtual ~IntHolder() = default;
  void Set(const int32_t* value) { value_ = *value; }
  int32_t* ValueAddress() { return &value_; }

 private:
  int32_t value_;
};

class LightRenderOptions {
 public:
  virtual ~LightRenderOptions() = default;
  // Light kinds: 0 bulb, 1 distant, 2 spot; any other kind answers 0.
  int FlagBit0Clear(int kind) const;
  int FlagBit1Clear(int kind) const;
  int FlagBit2(int kind) const;

  int mode = 0;
  int sampleFactor = 1;
  int further = 1;
  int spotFlags = 0;
  int bulbFlags = 0;
  int distantFlags = 0;

 private:
  const int* KindFlags(int kind) const;
};

// The four service globals, set by SceneContext::Init and cleared by Shutdown.
extern FeatureFlags* g_featureFlags;
extern ImageServices* g_imageServices;
extern IntHolder* g_intHolder;
extern LightRenderOptions* g_lightRenderOptions;

// The scene's default colour for new objects as 0x01BBGGRR: red, green and
// blue bytes and a fourth byte 1 that marks a set colour. Read from and
// written to scene files; a scene without one takes the built-in light grey.
extern uint32_t SceneColorValue;

// The colour word of three percentages (0 to 100 each, clamped): each byte is
// trunc(p x 0.01 x 255), the fourth byte 1.
constexpr uint32_t SceneColorFromPercentages(int red, int green, int blue) {
  uint32_t word = 1u << 24;
  const int percent[3] = {red, green, blue};
  for (int c = 0; c < 3; ++c) {
    const int p = percent[c] < 0 ? 0 : percent[c] > 100 ? 100 : percent[c];
    word |= static_cast<uint32_t>(p * 255 / 100) << (8 * c);
  }
  return word;
}
inline constexpr uint32_t kBuiltInSceneColor = SceneColorFromPercentages(75, 75, 75);

// Makes the colour the scene's default colour and, through the program-wide
// holder when it is installed, the current colour newly built objects take.
void SetSceneDefaultColor(uint32_t value);

// The system palette (the 3-3-2 colour cube) and the dither table of the
// image services; before the services exist, those of a private instance.
const Palette& SystemPalette();
const std::array<uint32_t, 256>& DitherTable();
