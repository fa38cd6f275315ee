// Row-pipeline pieces around a rendered frame: a producer that tiles a
// picture over the output (the tile grid anchored to the scene), and a relay
// that lays the scene's foreground picture over every row passing through.
#pragma once

#include <cstdint>
#include <vector>

#include "images/image_producer.h"
#include "images/image_registry.h"
#include "images/image_relay.h"

// The scene's foreground picture: its registry entry, whether one is set,
// and the options (bit 0 on; bits 1, 2, 3 select coverage modes 2, 3, 1).
extern ImageHandle ForegroundPictureHandle;
extern int ForegroundPicturePresent;
extern uint8_t ForegroundOptions;

class TiledPictureProducer : public ImageProducer {
 public:
  TiledPictureProducer() = default;
  ~TiledPictureProducer() override = default;

  // 0 done, 9 no tile size, 12 cancelled.
  int Produce() override;
  // The output rectangle is the intersection of a and b, the one given, or
  // the whole output. Answers 0.
  virtual int Setup(int tileWidth, int tileHeight, int, int, int outputWidth, int outputHeight, int, int,
                    const Rect* a, const Rect* b, int flags);

 private:
  // Where the tile grid starts within the first tile, from the view.
  void TilePhase(int& x0, int& y0) const;

  int tileWidth_ = 0;
  int tileHeight_ = 0;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  Rect output_;
};

class ForegroundCompositor : public ImageRelay {
 public:
  ForegroundCompositor();
  ~ForegroundCompositor() override = default;

  // 1 ready, 0 no foreground picture registered, 2 out of memory.
  int Setup(const Rect* output);
  int CoverageMode() const { return coverageMode_; }

  void GetSize(int size[2]) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  void Clear(IntPair colour) override { RelayClear(colour); }
  void SetPixel(int x, int y, int red, int green, int blue) override { RelaySetPixel(x, y, red, green, blue); }
  void ProcessRow(const uint8_t* row, const PixelFormat* format) override { RelayPutNextRow(row, format); }

 private:
  ImageSource* picture_ = nullptr;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::vector<uint8_t> rowBuffer_;
  int coverageMode_ = 2;
  std::vector<uint8_t> coverage_;
  Rect output_;
};
