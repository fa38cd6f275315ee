// An image that is itself a producer: it consumes rows, processes them and
// passes rows and overlay drawing on to consumers of its own.
#pragma once

#include <cstddef>
#include <vector>

#include "images/image_base.h"

// The subclass supplies ProcessRow. The plain overrides are the receiving side, and the Relay
// methods are the sending side, so a subclass can alter a call on its way in and still use the
// unaltered forwarding.
class ImageRelay : public ImageBase {
 public:
  ImageRelay() = default;
  ~ImageRelay() override = default;

  void GetSize(int size[2]) override;
  int BeginUpdate(const Rect* rect) override;
  int EndUpdate() override;
  int BeginFrame(int mode) override;
  int EndFrame() override;
  void PutRow(int y, const uint8_t* row, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  void AbortUpdate() override;
  void BeginDrawing() override;
  void EndDrawing() override;

  virtual void GetOutputBounds(Rect* out);
  virtual void RelayBeginDrawing();
  virtual void RelayEndDrawing();
  virtual void RelayAbortUpdate();
  virtual void RelayFillRect(int x1, int y1, int x2, int y2, IntPair colour);
  virtual void RelayClear(IntPair colour);
  virtual void RelaySetColor(int red, int green, int blue, int alpha);
  virtual void RelayMoveTo(int x, int y);
  virtual void RelayLineTo(int x, int y);
  virtual void RelaySetPixel(int x, int y, int red, int green, int blue);
  // Called from both PutRow and PutRowSpan without a position; a subclass that needs to know where
  // it is must count rows itself.
  virtual void ProcessRow(const uint8_t* row, const PixelFormat* format) = 0;
  virtual void AddConsumer(ImageBase* consumer, FlagWord cookie);

  void RelayPutNextRow(const uint8_t* row, const PixelFormat* format);
  void RelayEndUpdate();
  int GetConsumerCount() const { return static_cast<int>(consumers_.size()); }

 protected:
  // Reads the cookie and the consumer by the same index, so the callback must leave both lists
  // alone.
  template <typename F>
  void ForDrawingConsumers(F&& f) {
    for (std::size_t i = 0; i < consumers_.size(); ++i)
      if (!(cookies_[i].value & 0x20)) f(*consumers_[i]);
  }

  std::vector<ImageBase*> consumers_;
  // Grows together with consumers_, one cookie for each, in the same order.
  std::vector<FlagWord> cookies_;
  // Given to each consumer when it is attached; ImageResampler::Setup replaces it.
  int productionFlags_ = 1;
};
