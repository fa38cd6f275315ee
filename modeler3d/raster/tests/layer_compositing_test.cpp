#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "raster/layer_compositing.h"

namespace {

// Layers in list order, each with its entry at its own index.
class LayerCompositingTest : public ::testing::Test {
 protected:
  void SetUp() override { SubSampleSwitch = 0; }
  void TearDown() override {
    SubSampleSwitch = 0;
    CurrentSingleLayer = nullptr;
  }

  LayerRecord* Add(std::uint32_t flags, LayerColourEntry entry, LayerRecord* mask = nullptr) {
    const auto i = static_cast<std::int32_t>(count_++);
    layers_[static_cast<size_t>(i)] = LayerRecord{};
    layers_[static_cast<size_t>(i)].flags = flags;
    layers_[static_cast<size_t>(i)].linked = mask;
    layers_[static_cast<size_t>(i)].layerNumber = static_cast<std::int16_t>(i);
    entries_[static_cast<size_t>(i)] = entry;
    return &layers_[static_cast<size_t>(i)];
  }
  // The list of the given layers, front first.
  const RecordLink* List(std::vector<LayerRecord*> order) {
    for (size_t k = 0; k < order.size(); ++k)
      links_[k] = RecordLink{k + 1 < order.size() ? &links_[k + 1] : nullptr, order[k]};
    return order.empty() ? nullptr : links_.data();
  }
  ColourSums Composite(const RecordLink* list, std::array<std::uint8_t, 3> background = {0, 0, 0}) {
    ColourSums sums{77, 77, 77};
    CompositeLayerColours(list, entries_.data(), &sums, background.data(), values_, &mask_);
    return sums;
  }

  static LayerColourEntry Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t opacity) {
    return LayerColourEntry{blue, green, red, opacity, 0, 255, 0, 0, {0, 0}};
  }
  static LayerColourEntry Mask(std::uint8_t value, std::uint8_t coverage) {
    return LayerColourEntry{0, 0, 0, 0, value, coverage, 0, 0, {0, 0}};
  }

  std::array<LayerRecord, 8> layers_{};
  std::array<LayerColourEntry, 8> entries_{};
  std::array<RecordLink, 8> links_{};
  size_t count_ = 0;
  std::int16_t values_[2] = {-5, -5};
  std::uint16_t mask_ = 0x1234;
};

TEST_F(LayerCompositingTest, CompositingTable) {
  struct Case {
    const char* what;
    std::vector<std::pair<LayerColourEntry, int>> layers;  // entry, mask (index of a mask entry, -1 none)
    std::vector<LayerColourEntry> masks;
    std::array<std::uint8_t, 3> background;
    std::uint16_t red, green, blue;
  };
  const Case cases[] = {
      {"one opaque layer", {{Colour(30, 20, 10, 255), -1}}, {}, {255, 255, 255}, 30, 20, 10},
      {"two layers at 127", {{Colour(200, 100, 50, 127), -1}, {Colour(100, 100, 100, 127), -1}}, {},
       {0, 0, 255}, 99 + 25, 50 + 25, 25 + 25 + (255 * 65 >> 8)},
      {"a mask of coverage 0 passes", {{Colour(30, 20, 10, 255), 0}}, {Mask(0, 0)}, {255, 255, 255}, 30, 20, 10},
      {"a mask value 0 hides the layer", {{Colour(30, 20, 10, 255), 0}}, {Mask(0, 255)}, {9, 8, 7}, 9, 8, 7},
      {"no layers: the background", {}, {}, {9, 8, 7}, 9, 8, 7},
  };
  for (const Case& c : cases) {
    count_ = 0;
    std::vector<LayerRecord*> maskLayers;
    for (const LayerColourEntry& m : c.masks) maskLayers.push_back(Add(0, m));
    std::vector<LayerRecord*> order;
    for (const auto& [entry, mask] : c.layers)
      order.push_back(Add(kLayerColour, entry, mask >= 0 ? maskLayers[static_cast<size_t>(mask)] : nullptr));
    const ColourSums sums = Composite(List(order), c.background);
    EXPECT_EQ(sums.red, c.red) << c.what;
    EXPECT_EQ(sums.green, c.green) << c.what;
    EXPECT_EQ(sums.blue, c.blue) << c.what;
  }
}

TEST_F(LayerCompositingTest, TheWalkEndsAtTheFirstLayerThatIsNotAColourLayer) {
  LayerRecord* front = Add(kLayerColour, Colour(100, 0, 0, 127));
  LayerRecord* disabled = Add(0, Colour(0, 200, 0, 255));
  LayerRecord* back = Add(kLayerColour, Colour(0, 0, 200, 255));
  const ColourSums sums = Composite(List({front, disabled, back}), {0, 0, 0});
  EXPECT_EQ(sums.red, (101 * 127) >> 8);
  EXPECT_EQ(sums.green, 0);
  EXPECT_EQ(sums.blue, 0);
}

TEST_F(LayerCompositingTest, SubSampleEntriesAddNothing) {
  SubSampleSwitch = 1;
  LayerColourEntry sub = Colour(200, 200, 200, 255);
  sub.subSampleFlag = 1;
  sub.subSampleMask = 0xFF;
  sub.subSampleValues[0] = 3;
  LayerRecord* a = Add(kLayerColour, sub);
  const ColourSums sums = Composite(List({a}), {9, 8, 7});
  EXPECT_EQ(sums.red, 9);
  EXPECT_EQ(mask_, 0x1234);
  EXPECT_EQ(values_[0], -5);
}

TEST_F(LayerCompositingTest, ModifiersScaleTheShadingFactors) {
  LayerColourEntry lift = Mask(255, 255);
  LayerColourEntry zero = Mask(0, 255);
  LayerColourEntry half = Mask(255, 128);
  const RecordLink* list = List({Add(kLayerModifiesSecond, lift), Add(kLayerModifiesFirst, zero),
                                 Add(kLayerModifiesThird, half)});
  ShadingFactors f{100, 100, 200};
  EXPECT_EQ(ApplyLayerModifiers(list, entries_.data(), &f), &f);
  EXPECT_EQ(f.f2, 255);
  EXPECT_EQ(f.f1, 0);
  EXPECT_EQ(f.f3, (201 * 127) >> 8);
}

TEST_F(LayerCompositingTest, TheSingleLayersMaskWeakensItsEntry) {
  LayerRecord* mask = Add(0, Mask(127, 255));
  LayerRecord* single = Add(kLayerColour, Colour(200, 100, 50, 255), mask);
  CurrentSingleLayer = single;
  LayerColourEntry entry = Colour(200, 100, 50, 255);
  EXPECT_EQ(ApplySingleLayerMask(&entry, entries_.data()), 128);
  EXPECT_EQ(entry.red, 100);
  EXPECT_EQ(entry.blue, 25);
  EXPECT_EQ(entry.opacity, 127);
  entries_[0] = Mask(0, 255);
  EXPECT_EQ(ApplySingleLayerMask(&entry, entries_.data()), 0);
  EXPECT_EQ(entry.red, 0);
  EXPECT_EQ(entry.opacity, 0);
  // A partly covering mask lets the rest of the pixel through.
  EXPECT_EQ(EffectiveMask(Mask(0, 128)), (255 * 127) >> 8);
}

}  // namespace
