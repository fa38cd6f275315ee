// A consumer-side filter: receives the rows of a picture of one size and
// passes an area-averaged picture of another size, in 32-bit rows, on to
// its own consumers through PutNextRow, border rows included.
#pragma once

#include <vector>

#include "images/box_filter.h"
#include "images/image_relay.h"

class ImageResampler : public ImageRelay {
 public:
  ImageResampler() = default;
  ~ImageResampler() override = default;

  // Source (0, 0, sw, sh), destination and output bounds (0, 0, dw, dh),
  // fitted with ScaleRect in the mode; flags bit 2 means bottom-up
  // production. Answers 0.
  int Setup(int sw, int sh, double fx, int dw, int dh, double fy, int mode, FlagWord flags);
  void Attach(ImageBase* consumer, FlagWord cookie) { AddConsumer(consumer, cookie); }

  void StartRows(int flags, const Rect* bounds) override;
  int BeginUpdate(const Rect* rect) override;
  int EndUpdate() override;
  void GetOutputBounds(Rect* out) override { *out = output_; }
  void ProcessRow(const uint8_t* row, const PixelFormat* format) override;

  // Drawing in source coordinates lands on the destination picture.
  void FillRect(int x1, int y1, int x2, int y2, IntPair colour) override;
  void Clear(IntPair colour) override { RelayClear(colour); }
  void SetColor(int red, int green, int blue, int alpha) override { RelaySetColor(red, green, blue, alpha); }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

  virtual void ClearProduced() { produced_ = false; }
  virtual int GetProduced() { return produced_ ? 1 : 0; }

  const Rect& FittedSource() const { return fittedSource_; }
  const Rect& FittedDestination() const { return fittedDestination_; }

 private:
  bool BottomUp() const { return (productionFlags_ & 2) != 0; }
  // Rows of the output bounds before (leading) or after the fitted
  // rectangle in production order.
  int BorderRows(bool leading) const;
  void SendZeroRows(int count);
  void SendRow(const uint8_t* pixels);
  int MapX(int x) const;
  int MapY(int y) const;
  // The same mapping in single precision, rounded half up.
  void MapPoint(int& x, int& y) const;

  Rect fittedSource_;
  Rect output_;
  Rect fittedDestination_;
  BoxFilter filter_;
  std::vector<uint8_t> row_;
  bool passThrough_ = false;
  bool started_ = false;
  bool produced_ = false;
};
