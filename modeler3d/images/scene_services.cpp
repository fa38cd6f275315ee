/*
 * Provides the program-wide services behind the global pointers: picture creation, the dither
 * table, the system palette, the default colour and the light flags. ImageServices fills its table
 * and palette once, on construction, and passes the storage of a released held picture on to the
 * next CreateImage. The free functions at the end read from the installed services, or from a
 * private instance when there are none.
 */
#include "images/scene_services.h"

#include <utility>

#include "images/crt_random.h"
#include "images/image_buffer.h"

FeatureFlags* g_featureFlags = nullptr;
ImageServices* g_imageServices = nullptr;
IntHolder* g_intHolder = nullptr;
LightRenderOptions* g_lightRenderOptions = nullptr;
uint32_t SceneColorValue = kBuiltInSceneColor;

void SetSceneDefaultColor(uint32_t value) {
  SceneColorValue = value;
  // Without a holder the value still stays in SceneColorValue, from which SceneContext::Init seeds
  // the holder.
  if (g_intHolder == nullptr) return;
  const auto held = static_cast<int32_t>(value);
  g_intHolder->Set(&held);
}

ImageServices::ImageServices() {
  for (uint32_t& value : ditherTable_) {
    // Separate statements fix the order of the three draws. The low two bits of a land in bits 30
    // and 31, b starts at bit 15 and c at bit 0. Filling the table takes 768 draws and so moves
    // the sequence on for later users of crt::Rand.
    const uint32_t a = static_cast<uint32_t>(crt::Rand());
    const uint32_t b = static_cast<uint32_t>(crt::Rand());
    const uint32_t c = static_cast<uint32_t>(crt::Rand());
    value = a << 30 | b << 15 | c;
  }
  for (int i = 0; i < Palette::kEntries; ++i) {
    // The index splits into 3, 3 and 2 bits, each stretched to 0..255: 7 * 36 + 3 = 255 and 3 * 85
    // = 255, while a middle level 4 gives 4 * 36 + 2 = 146.
    const int r = (i >> 5) & 7;
    const int g = (i >> 2) & 7;
    systemPalette_.entries[i] = PaletteEntry{static_cast<uint8_t>((i & 3) * 85), static_cast<uint8_t>(g * 36 + (g >> 1)),
                                             static_cast<uint8_t>(r * 36 + (r >> 1)), 0};
  }
  systemPalette_.colourCount = Palette::kEntries;
}

ImageServices::~ImageServices() = default;

std::unique_ptr<ImageBuffer> ImageServices::CreateImageFromFile(const SimpleString& name) {
  return std::make_unique<ImageBuffer>(name.GetText());
}

std::unique_ptr<ImageBuffer> ImageServices::CreateImageFromPictureFile(const SimpleString& name, PictureFile file) {
  return std::make_unique<ImageBuffer>(file, name.GetText());
}

std::unique_ptr<ImageBuffer> ImageServices::CreateImage(const ImageDesc& desc) {
  if (!spareImage_) return std::make_unique<ImageBuffer>(desc);
  auto image = std::make_unique<ImageBuffer>();
  image->AllocateReusing(*spareImage_, desc.width, desc.height, &desc.format, desc.aspect, desc.aux);
  // The spare serves one picture; the next CreateImage allocates afresh unless another held
  // picture has been released.
  spareImage_.reset();
  return image;
}

void ImageServices::SetHeldImage(std::unique_ptr<ImageBase> image) {
  // The old picture is moved out first and lives until the end of this call, so its storage can
  // still be taken. An old picture that is null, of another class or without pixels leaves an
  // earlier spare in place.
  const std::unique_ptr<ImageBase> released = std::exchange(heldImage_, std::move(image));
  // The storage of a picture in memory is kept for the next one: a render
  // lets its temporary picture go after every frame.
  if (auto* buffer = dynamic_cast<ImageBuffer*>(released.get()); buffer && buffer->GetData()) {
    auto spare = std::make_unique<ImageBuffer>();
    spare->TakeStorage(*buffer);
    spareImage_ = std::move(spare);
  }
}

const int* LightRenderOptions::KindFlags(int kind) const {
  switch (kind) {
    case 0: return &bulbFlags;
    case 1: return &distantFlags;
    case 2: return &spotFlags;
    default: return nullptr;
  }
}

int LightRenderOptions::FlagBit0Clear(int kind) const {
  const int* flags = KindFlags(kind);
  return flags && !(*flags & 1) ? 1 : 0;
}

int LightRenderOptions::FlagBit1Clear(int kind) const {
  const int* flags = KindFlags(kind);
  return flags && !(*flags & 2) ? 1 : 0;
}

// The answer is 4 or 0, not 1 or 0, so test it for non-zero.
int LightRenderOptions::FlagBit2(int kind) const {
  const int* flags = KindFlags(kind);
  return flags ? (*flags & 4) : 0;
}

namespace {

const ImageServices& Services() {
  if (g_imageServices) return *g_imageServices;
  // Built on the first call that finds no installed services and kept until the program ends.
  // References into installed services, by contrast, end when the context releases them.
  static const ImageServices fallback;
  return fallback;
}

}  // namespace

const Palette& SystemPalette() { return Services().SystemPalette(); }
const std::array<uint32_t, 256>& DitherTable() { return Services().DitherTable(); }
