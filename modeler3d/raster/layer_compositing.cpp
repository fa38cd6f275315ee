#include "raster/layer_compositing.h"

LayerRecord* CurrentSingleLayer = nullptr;
std::int32_t CurrentSingleLayerIndex = -1;
std::uint8_t SubSampleSwitch = 0;

namespace {

const LayerRecord* LayerOf(const RecordLink* link) { return static_cast<const LayerRecord*>(link->record); }

int Scale(int value, int factor) { return (value * (factor + 1)) >> 8; }

}  // namespace

std::uint8_t EffectiveMask(const LayerColourEntry& mask) {
  const int c = mask.coverage, m = mask.maskValue;
  if (c == 0) return 255;
  if (c == 255) return static_cast<std::uint8_t>(m);
  return static_cast<std::uint8_t>(((c + 1) * m + 255 * (255 - c)) >> 8);
}

int CountMaskBits(std::uint16_t) { return 0; }

int ApplySingleLayerMask(LayerColourEntry* entry, const LayerColourEntry* entries) {
  if (!CurrentSingleLayer || !CurrentSingleLayer->linked) return 0;
  const int g = EffectiveMask(entries[CurrentSingleLayer->linked->layerNumber]);
  if (g == 0) {
    entry->blue = entry->green = entry->red = entry->opacity = 0;
    return 0;
  }
  entry->blue = static_cast<std::uint8_t>(Scale(entry->blue, g));
  entry->green = static_cast<std::uint8_t>(Scale(entry->green, g));
  entry->red = static_cast<std::uint8_t>(Scale(entry->red, g));
  entry->opacity = static_cast<std::uint8_t>(Scale(entry->opacity, g));
  return g + 1;
}

int CompositeLayerColours(const RecordLink* layers, const LayerColourEntry* entries, ColourSums* sums,
                          const std::uint8_t background[3], std::int16_t subSampleValues[2],
                          std::uint16_t* subSampleMask) {
  int red = 0, green = 0, blue = 0, total = 0;
  int bestBits = 0;
  std::uint16_t taken = 0;
  for (const RecordLink* link = layers; link; link = link->next) {
    const LayerRecord* layer = LayerOf(link);
    if (!(layer->flags & kLayerColour)) break;
    const LayerColourEntry& e = entries[layer->layerNumber];
    if (SubSampleSwitch && e.subSampleFlag) {
      const int bits = CountMaskBits(e.subSampleMask);
      if (bits > bestBits) {
        bestBits = bits;
        const auto fresh = static_cast<std::uint16_t>(e.subSampleMask & ~taken);
        taken = static_cast<std::uint16_t>(taken | fresh);
        *subSampleMask = fresh;
        subSampleValues[0] = e.subSampleValues[0];
        subSampleValues[1] = e.subSampleValues[1];
      }
      continue;
    }
    int a = e.opacity, r = e.red, g = e.green, b = e.blue;
    if (layer->linked) {
      const int mask = EffectiveMask(entries[layer->linked->layerNumber]);
      if (mask != 0) {
        a = Scale(a, mask);
      } else {
        a = r = g = b = 0;
      }
    }
    const int weight = a != 0 ? ((a + 1) * (255 - total)) >> 8 : 0;
    if (weight == 0) {
      r = g = b = 0;
    } else if (weight < 255) {
      r = ((r + 1) * weight) >> 8;
      g = ((g + 1) * weight) >> 8;
      b = ((b + 1) * weight) >> 8;
    }
    total += weight;
    red += r;
    green += g;
    blue += b;
    if (total >= 255) break;
  }
  if (total < 255) {
    const int w = 256 - total;
    red += (background[0] * w) >> 8;
    green += (background[1] * w) >> 8;
    blue += (background[2] * w) >> 8;
  }
  sums->red = static_cast<std::uint16_t>(red > 255 ? 255 : red);
  sums->green = static_cast<std::uint16_t>(green > 255 ? 255 : green);
  sums->blue = static_cast<std::uint16_t>(blue > 255 ? 255 : blue);
  return 0;
}

ShadingFactors* ApplyLayerModifiers(const RecordLink* layers, const LayerColourEntry* entries,
                                    ShadingFactors* factors) {
  for (const RecordLink* link = layers; link; link = link->next) {
    const LayerRecord* layer = LayerOf(link);
    const LayerColourEntry& e = entries[layer->layerNumber];
    const bool masked = layer->linked != nullptr;
    const int g = masked ? EffectiveMask(entries[layer->linked->layerNumber]) : 0;
    if (layer->flags & kLayerModifiesThird) {
      int b = (e.maskValue * e.coverage) >> 8;
      if (masked) b = (((g + 1) * b) >> 8) - g + 255;
      factors->f3 = static_cast<std::uint16_t>(b != 0 && factors->f3 != 0 ? ((factors->f3 + 1) * b) >> 8 : 0);
    }
    int b = e.maskValue;
    if (masked) b = b != 0 && g != 0 ? ((g + 1) * b) >> 8 : 0;
    if (layer->flags & kLayerModifiesFirst)
      factors->f1 = static_cast<std::uint16_t>(b != 0 && factors->f1 != 0 ? ((factors->f1 + 1) * b) >> 8 : 0);
    if ((layer->flags & kLayerModifiesSecond) && factors->f2 != 255 && b != 0)
      factors->f2 = static_cast<std::uint16_t>(factors->f2 + (((256 - factors->f2) * b) >> 8));
  }
  return factors;
}
