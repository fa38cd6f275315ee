/*
 * Turns the frames of a movie run into numbered picture files or into one animated GIF. Both
 * writers set up edge blending, background and histogram, hand over to
 * FrameFileSequence::RenderMovie, and put the renderer's settings back afterwards. The GIF writer
 * opens its file at the first frame it writes, then stores the part of each later frame that
 * changed, or the whole picture when transparent. It keeps a copy of the previous frame for that
 * comparison, and WriteTail closes the file. Rewrite encodes the kept frames of a finished run a
 * second time.
 */
#include "images/sequence_writers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "animation/script_names.h"
#include "images/picture_file.h"

namespace {

constexpr double kTransparentBackground = 99.3;

// Rows of one byte a pixel of any image, top to bottom.
const uint8_t* IndexedRow(ImageBase* frame, std::vector<uint8_t>& buffer, int y, const PixelFormat& format) {
  // A picture in memory hands out its own row and leaves the buffer untouched. Other images get
  // the buffer to work with, so it must hold a full row, and the result should be used before the
  // next call.
  if (auto* image = dynamic_cast<ImageBuffer*>(frame)) return image->GetPixelAddress(0, y);
  return frame->GetRow(buffer.data(), y, &format);
}

}  // namespace

int PictureSequenceWriter::SetFormat(int pictureType, const PackedPixelFormat& format, int codecOption,
                                     const SimpleString& extension) {
  pictureType_ = pictureType;
  format_ = format;
  codecOption_ = codecOption;
  extension_ = extension;
  return 0;
}

void PictureSequenceWriter::SetTransparency(int transparent, int blendEdges) {
  transparent_ = transparent;
  blendEdges_ = blendEdges;
}

int PictureSequenceWriter::RenderMovie(ImageBase* monitor, MovieSettings* settings) {
  if (!services_ || !settings) return 1;
  const bool transparentGif = transparent_ && pictureType_ == picture_type::kGif;
  if (!blendEdges_) services_->SetEdgeBlend(0);
  if (transparentGif) {
    // The background must be saved before its transparency changes, since RestoreBackground below
    // brings back what was saved.
    services_->SaveBackground();
    settings->transparentBackground = 1;
    services_->SetBackgroundTransparency(kTransparentBackground);
    histogram_->reserveBlack = 1;
  } else {
    // Written in both branches because the histogram keeps its value from one run to the next.
    histogram_->reserveBlack = 0;
  }
  // The result is held back until the settings are restored, so a failed run does not leave the
  // renderer with blending off.
  const int rc = FrameFileSequence::RenderMovie(monitor, settings);
  if (!blendEdges_) services_->SetEdgeBlend(1);
  if (transparentGif) services_->RestoreBackground();
  return rc;
}

int PictureSequenceWriter::WriteFrame(ImageBase* frame, const MovieSettings* settings, int) {
  auto* image = dynamic_cast<ImageSource*>(frame);
  if (!image) return codec_error::kFormatNotSupported;
  // Numbering starts at the movie's start time: 25 frames a second from second 2 gives 25 * 2 + 1
  // = 51. It is worked out once, and a number is used up even when saving that frame fails.
  if (nextNumber_ == -1) nextNumber_ = static_cast<int>(static_cast<float>(settings->frameRate) * settings->start) + 1;
  const int number = nextNumber_++;
  char name[16] = {};
  MakeNumberedName(name, baseName_.c_str(), number, 4);
  const char* extension = extension_.GetText() ? extension_.GetText() : "";
  const std::string path = (folder_.empty() ? std::string() : folder_ + separator_) + name + "." + extension;

  PackedPixelFormat format = format_;
  // The movie palette replaces any palette given to SetFormat, so that the paletted pictures of a
  // sequence share one.
  if (format.GetCode() == pixel_code::kIndexed8) format = PackedPixelFormat(pixel_code::kIndexed8, MoviePalette());
  PictureFile file(pictureType_, 0);
  file.format = format;
  std::unique_ptr<PictureCodec> codec = file.CreateCodec(path.c_str());
  if (!codec) return codec_error::kNoCodec;
  if (auto* gif = dynamic_cast<GifCodec*>(codec.get())) {
    gif->transparent = transparent_;
    std::memset(gif->transparentColour, 0, sizeof gif->transparentColour);
    // Transparency needs the 89a form of GIF.
    if (transparent_) gif->useGif89a = 1;
  }
  image->SetCodec(std::move(codec), codecOption_);
  const int rc = image->Save(&format);
  // The codec belongs to this one file. Taking it off the frame keeps a later save of the same
  // image from going through it.
  image->SetCodec(nullptr, 0);
  return rc;
}

GifMovieWriter::~GifMovieWriter() {
  // Ends a file that WriteTail did not reach, for instance after a run that stopped early. Kept
  // frames live as long as the writer because Rewrite may need them more than once.
  if (codec_) codec_->Close();
  if (settings_.keepFrames) DeleteTempFrames(1, renderedFrames_);
}

void GifMovieWriter::SetOptions(int transparent, int blendEdges, int loopValue) {
  transparent_ = transparent;
  blendEdges_ = blendEdges;
  loopValue_ = loopValue;
}

int GifMovieWriter::RenderMovie(ImageBase* monitor, MovieSettings* settings) {
  if (!services_ || !settings) return 1;
  if (transparent_) {
    // Blending is touched in transparent runs alone, and restored below under the same two
    // conditions.
    if (!blendEdges_) services_->SetEdgeBlend(0);
    services_->SaveBackground();
    settings->transparentBackground = 1;
    services_->SetBackgroundTransparency(kTransparentBackground);
    histogram_->reserveBlack = 1;
  } else {
    histogram_->reserveBlack = 0;
  }
  const int rc = FrameFileSequence::RenderMovie(monitor, settings);
  // MovieFrameCounter is global and later runs change it, so the count is copied for Rewrite and
  // for the destructor's clean-up.
  renderedFrames_ = MovieFrameCounter;
  if (transparent_) {
    if (!blendEdges_) services_->SetEdgeBlend(1);
    services_->RestoreBackground();
  }
  return rc;
}

int GifMovieWriter::Rewrite(ImageBase* monitor, int colours) {
  if (!settings_.keepFrames || renderedFrames_ <= 0) return 1;
  if (codec_) codec_->Close();
  // With no codec, OpenGif starts over and truncates the file.
  codec_.reset();
  // The new file starts with a whole first frame of its own palette.
  const PixelFormat rgba(pixel_code::kRgba32);
  // A previous picture of size 0 x 0 matches no frame, which makes ComputeChangedRect report the
  // first one as wholly changed.
  previous_.Allocate(0, 0, &rgba, 1.0, 0);
  framePalette_ = nullptr;
  const int16_t counter = MovieFrameCounter;
  // The global counter is lent the length of the kept run while EncodeFrames works, then gets its
  // own value back.
  MovieFrameCounter = static_cast<int16_t>(renderedFrames_);
  const int rc = EncodeFrames(monitor, colours);
  MovieFrameCounter = counter;
  return rc;
}

int GifMovieWriter::OpenGif(const MovieSettings* settings) {
  // An open file is kept. codec_ is set at the very end, after the header is written, so a failed
  // attempt leaves it null and the next frame tries again.
  if (codec_) return 0;
  auto codec = std::make_unique<GifCodec>(settings->outputName.GetText());
  codec->transparent = transparent_;
  std::memset(codec->transparentColour, 0, sizeof codec->transparentColour);
  if (transparent_) codec->useGif89a = 1;
  if (const int rc = codec->Open(open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive)) return rc;
  int width = settings->area.right - settings->area.left;
  int height = settings->area.bottom - settings->area.top;
  // An empty render area stands for the full picture size.
  if (width < 1 || height < 1) {
    width = settings->width;
    height = settings->height;
  }
  codec->loop = 1;
  codec->loopCount = loopValue_;
  // GIF delays count hundredths of a second and the fraction is dropped: 25 frames a second give
  // 4, and 30 give 3 rather than 3.33. A lead-in of 0.5 seconds gives 50.
  codec->frameDelay = settings->frameRate > 0 ? static_cast<int>(100.0 / settings->frameRate) : 0;
  codec->firstFrameDelay = static_cast<int>(settings->leadIn * 100.0);
  codec->useGif89a = 1;
  // The movie palette comes first, then the palette of the frame being written, which
  // WriteGifFrame must have stored before it calls here.
  const PixelFormat format(pixel_code::kIndexed8, MoviePalette() ? MoviePalette() : framePalette_);
  if (const int rc = codec->WriteHeader(width, height, 1.0, &format, 1, 72)) {
    codec->Close();
    return rc;
  }
  codec_ = std::move(codec);
  return 0;
}

int GifMovieWriter::WriteGifFrame(ImageBase* frame, const MovieSettings* settings, int delay) {
  PixelFormat format;
  frame->GetPixelFormat(&format);
  if (format.GetCode() != pixel_code::kIndexed8) return codec_error::kFormatNotSupported;
  framePalette_ = format.GetPalette();
  Rect rect;
  // A transparent movie writes the full area each time and skips the comparison with the previous
  // frame.
  if (transparent_) {
    rect = Rect{0, 0, settings->area.right - settings->area.left, settings->area.bottom - settings->area.top};
    if (rect.right < 1 || rect.bottom < 1) rect = Rect{0, 0, settings->width, settings->height};
  } else {
    ComputeChangedRect(frame, &rect);
    // An unchanged frame still needs an entry in the file to take up its time, so a 4 x 4 corner
    // is written.
    if (rect.right <= rect.left || rect.bottom <= rect.top) rect = Rect{0, 0, 4, 4};
  }
  int size[2];
  frame->GetSize(size);
  // The area or the 4 x 4 corner can be larger than the frame; the cut keeps the row reads below
  // inside it.
  rect.right = std::min(rect.right, size[0]);
  rect.bottom = std::min(rect.bottom, size[1]);
  if (rect.right <= rect.left || rect.bottom <= rect.top) return codec_error::kFormatNotSupported;
  // The first frame follows the header directly and takes its delay from firstFrameDelay, so the
  // delay argument has no effect on it. Later frames announce their own delay and rectangle.
  if (!codec_) {
    if (const int rc = OpenGif(settings)) return rc;
  } else if (const int rc = codec_->BeginFrame(delay, rect.left, rect.top, rect.right - rect.left,
                                                rect.bottom - rect.top)) {
    return rc;
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(size[0]));
  for (int y = rect.top; y < rect.bottom; ++y) {
    const uint8_t* row = IndexedRow(frame, buffer, y, format);
    if (!row) return codec_error::kBadContent;
    // Rows are numbered from the top of the rectangle, and the pointer skips the pixels to its
    // left.
    if (const int rc = codec_->WriteRows(y - rect.top, 1, row + rect.left, &format)) return rc;
  }
  return 0;
}

int GifMovieWriter::ComputeChangedRect(ImageBase* frame, Rect* out) {
  int size[2];
  frame->GetSize(size);
  if (size[0] <= 0 || size[1] <= 0) return 0;
  PixelFormat format;
  frame->GetPixelFormat(&format);
  if (previous_.GetWidth() == size[0] && previous_.GetHeight() == size[1]) {
    std::vector<uint8_t> buffer(static_cast<size_t>(size[0]));
    // The box starts inside out, so the first difference sets all four edges. Right and bottom are
    // exclusive: differences at (3, 5) and (10, 7) give left 3, top 5, right 11, bottom 8.
    Rect changed{size[0], size[1], 0, 0};
    for (int y = 0; y < size[1]; ++y) {
      const uint8_t* now = IndexedRow(frame, buffer, y, format);
      const uint8_t* before = previous_.GetPixelAddress(0, y);
      if (!now || !before) continue;
      for (int x = 0; x < size[0]; ++x) {
        // Palette indices are compared, not colours.
        if (now[x] == before[x]) continue;
        changed.left = std::min(changed.left, x);
        changed.right = std::max(changed.right, x + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = std::max(changed.bottom, y + 1);
      }
    }
    *out = changed.right > changed.left ? changed : Rect{};
    // The copy is replaced after the comparison; doing it earlier would compare the frame with
    // itself.
    KeepPreviousFrame(frame);
    return 1;
  }
  if (!KeepPreviousFrame(frame)) return 0;
  *out = Rect{0, 0, size[0], size[1]};
  return 1;
}

int GifMovieWriter::KeepPreviousFrame(ImageBase* frame) {
  int size[2];
  frame->GetSize(size);
  // An empty frame counts as success and leaves the earlier copy alone; 0 is for a failed
  // allocation.
  if (size[0] <= 0 || size[1] <= 0) return 1;
  PixelFormat format;
  frame->GetPixelFormat(&format);
  const PixelFormat indexed(pixel_code::kIndexed8, format.GetPalette());
  if (previous_.Allocate(size[0], size[1], &indexed, 1.0, 0) != 0) return 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(size[0]));
  for (int y = 0; y < size[1]; ++y) {
    const uint8_t* row = IndexedRow(frame, buffer, y, format);
    if (row) std::memcpy(previous_.GetPixelAddress(0, y), row, static_cast<size_t>(size[0]));
  }
  return 1;
}

int GifMovieWriter::WriteLeadIn(ImageBase* frame, const MovieSettings* settings) {
  // When there is a lead-in, its frame opens the file, and OpenGif takes that frame's delay from
  // the same leadIn value.
  return settings->leadIn > 0.0f ? WriteGifFrame(frame, settings, 0) : 0;
}

int GifMovieWriter::WriteFrame(ImageBase* frame, const MovieSettings* settings, int) {
  return WriteGifFrame(frame, settings, 0);
}

int GifMovieWriter::WriteTail(ImageBase* frame, const MovieSettings* settings, int) {
  int rc = 0;
  // The tail repeats the picture with its own delay: 1.5 seconds become 150 hundredths. An error
  // from it is returned, but the file is closed all the same.
  if (settings->tail > 0.0f) rc = WriteGifFrame(frame, settings, static_cast<int>(settings->tail * 100.0));
  if (codec_) codec_->Close();
  codec_.reset();
  return rc;
}
