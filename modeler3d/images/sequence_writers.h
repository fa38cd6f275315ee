// The picture-sequence writer (one numbered picture file a frame) and the
// animated GIF writer (one file of changed rectangles, with lead-in and
// tail delays), both over the movie frame loop.
#pragma once

#include <memory>

#include "images/gif_codec.h"
#include "images/image_buffer.h"
#include "images/movie_writer.h"
#include "images/simple_string.h"

class PictureSequenceWriter : public FrameFileSequence {
 public:
  PictureSequenceWriter() = default;
  ~PictureSequenceWriter() override = default;

  int RenderMovie(ImageBase* monitor, MovieSettings* settings) override;
  // Writes the frame as the next numbered picture; the index is not used,
  // so lead-in, frames and tail are numbered one after another.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override;

  int SetFormat(int pictureType, const PackedPixelFormat& format, int codecOption, const SimpleString& extension);
  void SetTransparency(int transparent, int blendEdges);
  // The number the next picture gets; -1 before the first.
  int NextNumber() const { return nextNumber_; }

 private:
  int pictureType_ = 0;
  PackedPixelFormat format_;
  int codecOption_ = 0;
  int nextNumber_ = -1;
  SimpleString extension_;
  int transparent_ = 0;
  int blendEdges_ = 0;
};

class GifMovieWriter : public FrameFileSequence {
 public:
  GifMovieWriter() = default;
  ~GifMovieWriter() override;

  int RenderMovie(ImageBase* monitor, MovieSettings* settings) override;
  int WriteLeadIn(ImageBase* frame, const MovieSettings* settings) override;
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override;
  // Writes the tail frame, then ends and closes the file.
  int WriteTail(ImageBase* frame, const MovieSettings* settings, int count) override;

  void SetOptions(int transparent, int blendEdges, int loopValue);
  int OpenGif(const MovieSettings* settings);
  // 0, 4 for a frame that is not 8-bit paletted, or the codec's error.
  int WriteGifFrame(ImageBase* frame, const MovieSettings* settings, int delay);
  // The rectangle in which the frame differs from the previous one (the
  // whole frame when there is none of its size); 0 for an empty frame.
  int ComputeChangedRect(ImageBase* frame, Rect* out);
  int KeepPreviousFrame(ImageBase* frame);
  // After a run that kept its frames (keepFrames): writes the file again
  // from them with a palette of that many colours, showing each frame on
  // the monitor. 0 done, 1 nothing kept, else the second pass's result.
  int Rewrite(ImageBase* monitor, int colours);

 private:
  std::unique_ptr<GifCodec> codec_;
  int transparent_ = 0;
  int blendEdges_ = 0;
  int loopValue_ = 1000;
  // Without a movie palette the first frame's palette heads the file.
  Palette* framePalette_ = nullptr;
  ImageBuffer previous_;
  // The frames the last run rendered.
  int renderedFrames_ = 0;
};
