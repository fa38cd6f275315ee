/*
 * Drives small pictures through producers and checks what reaches the consumers: row order, pixel
 * format, flags and the number of source fetches. CountingSource stands at the input and
 * RecordingImage at the output, so expectations are read from their public fields once the calls
 * are done. The zoom tests run Setup, AddSource, AddConsumer and then Produce; the plain producer
 * tests call the broadcasting methods directly on a producer whose Produce does nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "images/image_buffer.h"
#include "images/image_producer.h"
#include "images/zoom_producer.h"

using namespace pixel_code;

namespace {

// A consumer that records the calls it receives.
class RecordingImage : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  // Copies the bounds, so they can be read after the call; the pointer is not checked, so a caller
  // has to pass a rectangle.
  void StartRows(int flags, const Rect* bounds) override {
    startFlags = flags;
    startBounds = *bounds;
  }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
    rows.push_back(rect->top);
    lastFormat = format->GetCode();
    // The copy's length comes from the rectangle: one 32-bit pixel, right 1 and left 0, gives 4
    // bytes. Each span replaces the one before.
    lastRow.assign(row, row + static_cast<size_t>(rect->right - rect->left) * format->BytesPerPixel());
  }
  void FillRect(int, int, int, int, IntPair) override { ++fills; }

  int startFlags = -1;
  Rect startBounds;
  std::vector<int> rows;
  std::vector<uint8_t> lastRow;
  uint16_t lastFormat = 0;
  int fills = 0;
};

// A 32-bit source that counts the rows it is asked for.
class CountingSource : public ImageBuffer {
 public:
  CountingSource(int w, int h, uint8_t value) {
    const PixelFormat format(kRgba32);
    Allocate(w, h, &format, 1.0, 0);
    std::memset(GetData(), value, GetStorageSize());
  }
  // Counts first and then leaves the work to the base class, so the pixels are those of a plain
  // ImageBuffer.
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override {
    ++fetches;
    return ImageBuffer::GetRowSpan(buffer, rect, format);
  }
  int fetches = 0;
};

class TestProducer : public ImageProducer {
 public:
  int Produce() override { return 0; }
};

}  // namespace

TEST(ImageProducerTest, IndexesAndNullConsumers) {
  TestProducer producer;
  EXPECT_EQ(producer.RemoveLastConsumer(), 0);
  producer.AddConsumer(nullptr, 0);
  EXPECT_EQ(producer.GetConsumerCount(), 0);
  RecordingImage a;
  producer.SetProductionFlags(2);
  producer.AddConsumer(&a, 0);
  EXPECT_EQ(a.startFlags, 2);
  // With no bounds set beforehand, the consumer is still given a rectangle, whose right edge is
  // 0x7FFF.
  EXPECT_EQ(a.startBounds.right, 0x7FFF);
  EXPECT_EQ(producer.GetConsumer(1), nullptr);
  EXPECT_EQ(producer.GetConsumer(0), &a);
  PixelFormat format;
  // No source was added, so kRgba32 is the answer for a missing source.
  producer.GetSourceFormat(&format, 0);
  EXPECT_EQ(format.GetCode(), kRgba32);
}

TEST(ImageProducerTest, RowsOnlyCookieSkipsDrawing) {
  TestProducer producer;
  RecordingImage drawing, rowsOnly;
  producer.AddConsumer(&drawing, 0);
  producer.AddConsumer(&rowsOnly, cookie::kRowsOnly);
  const uint8_t row[4] = {};
  const PixelFormat format(kRgba32);
  // Left 0, top 3, right 1, bottom 4: a single pixel on row 3, which is why four bytes of row data
  // are enough.
  const Rect rect{0, 3, 1, 4};
  producer.BroadcastPutRowSpan(&rect, row, &format);
  producer.FillRect(0, 0, 1, 1, IntPair{});
  EXPECT_EQ(rowsOnly.rows.size(), 1u);
  EXPECT_EQ(rowsOnly.fills, 0);
  EXPECT_EQ(drawing.fills, 1);
}

TEST(ZoomProducerTest, EnlargingRoundsSourceUpAndFetchesOncePerTwoRows) {
  CountingSource source(3, 3, 9);
  ZoomProducer zoom;
  const Rect output{0, 0, 5, 5};
  zoom.Setup(&output, -1, 0);
  // Zoom -1 doubles the size, so 5 output columns need 5 / 2 rounded up, 3 source columns;
  // rounding down would leave column 4 without a source.
  EXPECT_EQ(zoom.GetSourceRect().right, 3);
  EXPECT_EQ(zoom.GetSourceRect().bottom, 3);
  zoom.AddSource(&source);
  RecordingImage consumer;
  zoom.AddConsumer(&consumer, 0);
  zoom.Produce();
  EXPECT_EQ(consumer.rows, (std::vector<int>{0, 1, 2, 3, 4}));
  // Output rows 0 and 1 share a fetch, rows 2 and 3 share the next, and row 4 needs a third.
  EXPECT_EQ(source.fetches, 3);
}

// A part that starts on an odd row (a paint below the top of the window)
// still repeats each source row over the output rows it covers.
TEST(ZoomProducerTest, EnlargingFromAnOddRowRepeatsTheRowsItCovers) {
  CountingSource source(2, 3, 0);
  // Eight bytes are one row of two 32-bit pixels; the rows hold 10, 20 and 30.
  for (int y = 0; y < 3; ++y) std::memset(source.GetRowAddress(y), 10 * (y + 1), 8);
  ZoomProducer zoom;
  const Rect output{0, 1, 4, 5};
  zoom.Setup(&output, -1, 0);
  zoom.AddSource(&source);
  struct FirstBytes : RecordingImage {
    void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
      RecordingImage::PutRowSpan(rect, row, format);
      first.push_back(row[0]);
    }
    std::vector<int> first;
  } consumer;
  zoom.AddConsumer(&consumer, 0);
  zoom.Produce();
  EXPECT_EQ(consumer.rows, (std::vector<int>{1, 2, 3, 4}));
  // Output row y shows source row y / 2 rounded down: rows 1, 2, 3 and 4 take 0, 1, 1 and 2.
  // Pairing rows from the first output row instead would give 10, 10, 20, 20.
  EXPECT_EQ(consumer.first, (std::vector<int>{10, 20, 20, 30}));
  EXPECT_EQ(source.fetches, 3);
}

TEST(ZoomProducerTest, ReducingAveragesShiftedBytes) {
  CountingSource source(2, 2, 255);
  ZoomProducer zoom;
  const Rect output{0, 0, 1, 1};
  zoom.Setup(&output, 1, 0);
  zoom.AddSource(&source);
  RecordingImage consumer;
  zoom.AddConsumer(&consumer, 0);
  zoom.Produce();
  ASSERT_EQ(consumer.lastRow.size(), 4u);
  // Halving each byte before adding gives 127 + 127 = 254, and a second halving in the other
  // direction gives 254 again. Adding before shifting would keep 255.
  EXPECT_EQ(consumer.lastRow[0], 254);
  EXPECT_EQ(consumer.lastFormat, kRgba32);
}

TEST(ZoomProducerTest, BottomUpFlagReversesRows) {
  CountingSource source(2, 3, 1);
  ZoomProducer zoom;
  const Rect output{0, 0, 2, 3};
  zoom.Setup(&output, 0, 2);
  zoom.AddSource(&source);
  RecordingImage consumer;
  zoom.AddConsumer(&consumer, 0);
  zoom.Produce();
  EXPECT_EQ(consumer.rows, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(consumer.startFlags, 2);
}

TEST(ImageBaseTest, WidthAndHeightAreTheBoundsExtents) {
  RecordingImage image;
  const Rect bounds{10, 20, 110, 70};
  image.SetBounds(&bounds);
  // RecordingImage answers 0 by 0 from GetSize, so 100 and 50 can only come from the bounds: 110 -
  // 10 and 70 - 20.
  ImageBase& base = image;
  EXPECT_EQ(base.GetWidth(), 100);
  EXPECT_EQ(base.GetHeight(), 50);
  // A picture class's own size comes from its bounds the same way.
  CountingSource picture(7, 3, 0);
  EXPECT_EQ(picture.GetWidth(), picture.Bounds().right - picture.Bounds().left);
  EXPECT_EQ(picture.GetHeight(), picture.Bounds().bottom - picture.Bounds().top);
}
