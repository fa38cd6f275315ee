// A producer fans rows and drawing out to its consumers; each consumer has
// a cookie (bit 0x20: rows only, no overlay drawing). Sources and consumers
// are borrowed, never deleted.
#pragma once

#include <cstddef>
#include <vector>

#include "images/image_base.h"

namespace cookie {
inline constexpr int kRowsOnly = 0x20;
}
namespace production {
// A bit of the production flags, which this class passes on without testing. ImageResampler tests
// the same bit value to decide whether the lower or the upper border goes out first.
inline constexpr int kBottomUp = 0x2;
}

// Base for objects that generate or transform rows. A subclass implements Produce and uses the
// source getters and the broadcast calls from there; the base keeps the lists but does not enforce
// an order such as begin, rows, end.
class ImageProducer {
 public:
  ImageProducer() = default;
  // A copy would hold the same borrowed pointers and drive the same images a second time.
  ImageProducer(const ImageProducer&) = delete;
  ImageProducer& operator=(const ImageProducer&) = delete;
  virtual ~ImageProducer() = default;

  virtual void AddConsumer(ImageBase* consumer, FlagWord cookie);
  virtual int RemoveLastConsumer();
  virtual int RemoveLastSource();
  virtual ImageBase* GetConsumer(unsigned i);
  virtual void AddSource(ImageBase* source);
  virtual ImageBase* GetSource(unsigned i);
  virtual void NotifyConsumers();
  virtual void GetBounds(Rect* out);
  virtual int Produce() = 0;

  void Reset();
  int GetConsumerCount() const { return static_cast<int>(consumers_.size()); }
  // An index out of range answers 0, which is also the cookie of a consumer that takes drawing, so
  // check the index against GetConsumerCount where the difference matters.
  FlagWord GetCookie(unsigned i) const { return i < cookies_.size() ? cookies_[i] : FlagWord(0); }
  int GetSourceCount() const { return static_cast<int>(sources_.size()); }
  int GetProductionFlags() const { return productionFlags_; }
  // Only stores the value; images already attached keep the flags they were given.
  void SetProductionFlags(int flags) { productionFlags_ = flags; }

  void GetSourceFormat(PixelFormat* out, unsigned i);
  const uint8_t* GetSourceRow(unsigned i, uint8_t* buffer, const Rect* rect, const PixelFormat* format);
  const uint8_t* GetSourceRowAt(unsigned i, uint8_t* buffer, int y, const PixelFormat* format);
  void SendBeginUpdate(unsigned i, const Rect* rect);
  void PutRowTo(unsigned i, int y, const uint8_t* data, const PixelFormat* format);
  void PutRowSpanTo(unsigned i, const Rect* rect, const uint8_t* data, const PixelFormat* format);

  void BroadcastBeginUpdate(const Rect* rect);
  void BroadcastSetPalette(Palette* palette);
  void BroadcastBeginFrame(int mode);
  int BroadcastEndFrame();
  void BroadcastPutRow(int y, const uint8_t* data, const PixelFormat* format);
  void BroadcastPutRowSpan(const Rect* rect, const uint8_t* data, const PixelFormat* format);

  // Overlay drawing: only to consumers whose cookie lacks 0x20.
  void AbortUpdate();
  void BeginDrawing();
  void EndDrawing();
  void SetColor(int red, int green, int blue, int alpha);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void DrawLine(int x1, int y1, int x2, int y2, IntPair colour);
  void FillRect(int x1, int y1, int x2, int y2, IntPair colour);
  void Clear(IntPair colour);
  void SetPixel(int x, int y, int red, int green, int blue);

 protected:
  // Walks by index because the cookie at i belongs to the consumer at i. Only the one bit counts:
  // cookie 0x21 is skipped, cookie 0x01 is drawn to.
  template <typename F>
  void ForDrawingConsumers(F&& f) {
    for (std::size_t i = 0; i < consumers_.size(); ++i)
      if (!(cookies_[i].value & cookie::kRowsOnly)) f(*consumers_[i]);
  }
  // The callback must not add or remove consumers, since changing the vector would invalidate this
  // loop's iterators.
  template <typename F>
  void ForAllConsumers(F&& f) {
    for (ImageBase* consumer : consumers_) f(*consumer);
  }

  std::vector<ImageBase*> sources_;
  std::vector<ImageBase*> consumers_;
  // Parallel to consumers_: same length and same order at all times.
  std::vector<FlagWord> cookies_;
  int productionFlags_ = 0;
};
