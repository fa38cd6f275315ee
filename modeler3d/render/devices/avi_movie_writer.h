// The AVI movie writer: the frame sequence hands it each rendered frame,
// which it turns into a bottom-up DIB and appends to a compressed video
// stream of an AVI file.
#pragma once

#include <platform/vfw.h>

#include <cstdint>
#include <vector>

#include "images/movie_writer.h"
#include "render/devices/movie_output_settings.h"

struct AviStreamState {
  PAVIFILE file = 0;
  PAVISTREAM stream = 0;
  PAVISTREAM compressed = 0;
  AVICOMPRESSOPTIONS options{};
};

class AviMovieWriter : public FrameFileSequence {
 public:
  AviMovieWriter();
  ~AviMovieWriter() override;

  // Runs the frame loop with the edge blending off unless kept, and on the
  // superblack background when asked.
  int RenderMovie(ImageBase* monitor, MovieSettings* settings) override;
  // 0, or 9 when the file or its streams cannot be made.
  int OpenOutput(const MovieSettings* settings) override;
  // Sets the stream's format, then writes the first frame for the lead-in.
  int WriteLeadIn(ImageBase* frame, const MovieSettings* settings) override;
  // 0, or 1 when the frame cannot be converted or written.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override;
  int CloseOutput(const MovieSettings* settings) override;

  // The frame format: a BITMAPINFOHEADER, then the palette's colours for an
  // 8-bit movie. False without an output block.
  bool MakeBitmapInfo(const MovieSettings* settings, std::vector<uint8_t>* out, const Palette* palette) const;
  // The frame as bottom-up DIB rows of the movie's depth, in the writer's
  // frame buffer; NULL for a frame of another depth or smaller than the
  // output rectangle.
  const uint8_t* GetFrameBits(ImageBase* frame, const MovieSettings* settings, int* size);
  bool CreateMovieFile(const char* path, const MovieSettings* settings);
  // Releases the streams and the file (which completes it). 1.
  int ReleaseStreams();
  // 9 for no settings, else 0.
  int SetCompressor(const CompressorSettings* s, CompressorState* state, int keepRenderSwitch);
  void SetSuperblack(int on) { superblack_ = on; }

  const AviStreamState& StreamState() const { return state_; }
  int NextFramePosition() const { return framePosition_; }

 private:
  AviStreamState state_;
  std::vector<uint8_t> frameBuffer_;
  int framePosition_ = 0;
  int keepRenderSwitch_ = 1;
  int superblack_ = 0;
};
