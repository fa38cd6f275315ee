// Animated-picture sources: for every scene frame a picture takes a frame of
// a numbered picture sequence, of an AVI movie or of a live video device,
// timed in exact seconds. One global list holds a source for each animated
// picture; the script keeps them in its "#ROTOSCOPING" block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "animation/rotoscope_block.h"
#include "animation/rotoscope_timing.h"
#include "animation/script_text.h"
#include "images/file_path.h"
#include "images/image_registry.h"
#include "images/pixel_format.h"
#include "images/rotoscope_source.h"
#include "scene/owning_list.h"

class ImageSource;
struct AviMovieInfo;

class AnimatedPictureSource : public OwningListLinkedNode, public RotoscopeSource {
 public:
  explicit AnimatedPictureSource(std::int32_t kind);
  ~AnimatedPictureSource() override;

  // The scene's length from time 0, played once backwards frame by frame.
  void ResetTiming();
  void ForgetFrame() { loadState = 0; }
  // Re-times the source for the two seconds of a scene without animation.
  void FitToStillScene();
  // Field mode: the rows of the other field become the mean of their
  // neighbours; 1 done, 0 when there is nothing to do.
  int InterpolateField();
  virtual int GetFrameFormat(int size[2], PixelFormat* format);
  virtual int GetStreamInfo(int size[2], std::int32_t* count, std::int32_t* rate);
  virtual int LoadFrame(std::int32_t frame, ImageSource* image) = 0;
  virtual int ReadKeyword(const char* line, const char* keyword, int rest) = 0;
  virtual void WriteSettings(ScriptTextWriter& writer) const;

  int MapTime(TimePoint t, Rational* position) const;
  // The source frame for a scene frame; 0 when it maps none.
  int MapFrame(std::int32_t sceneFrame, std::int32_t* frame) const;
  std::int32_t LastFrame() const;
  void ApplyTiming(const RotoscopeTimingRecord& record, int version);
  void MarkLoaded(std::int32_t frame) {
    loadState = 2;
    loadedFrame = frame;
  }
  bool IsLoaded(std::int32_t frame) const { return loadState == 2 && loadedFrame == frame; }

  int GetSizeAndFormat(int, int size[2], PixelFormat* format) override { return GetFrameFormat(size, format); }
  int DecodeFrame(int frame, ImageBuffer* buffer) override;

  std::int32_t kind;
  RotoscopeTiming timing;
  ImageHandle picture;
  std::int32_t fieldMode = 0;
  std::int32_t fieldParity = 0;
  std::int32_t loadState = 0;
  std::int32_t loadedFrame = 0;
  std::int32_t keepFrame = 1;
  std::int32_t rescalePending = 0;
};

class PictureSequenceSource : public AnimatedPictureSource {
 public:
  PictureSequenceSource();
  // The sequence from its first file; the periods follow from the number of
  // files found.
  explicit PictureSequenceSource(const char* name);
  // The file of a number, drive, folder and extension of the first file.
  std::string FileFor(std::int32_t frame) const;
  int LoadFrame(std::int32_t frame, ImageSource* image) override;
  int ReadKeyword(const char* line, const char* keyword, int rest) override;
  void WriteSettings(ScriptTextWriter& writer) const override;

  FilePath first{};
  std::int32_t fileStep = 1;
};

class AviFileSource : public AnimatedPictureSource {
 public:
  AviFileSource();
  explicit AviFileSource(const char* name);
  ~AviFileSource() override;
  int GetFrameFormat(int size[2], PixelFormat* format) override;
  int GetStreamInfo(int size[2], std::int32_t* count, std::int32_t* rate) override;
  int LoadFrame(std::int32_t frame, ImageSource* image) override;
  int ReadKeyword(const char* line, const char* keyword, int rest) override;
  void WriteSettings(ScriptTextWriter& writer) const override;

  std::string fileName;
  std::unique_ptr<AviMovieInfo> reader;
  PixelFormat format;
  int frameSize[2] = {0, 0};
  std::int32_t frameCount = 0;
  std::int32_t framesPerSecond = 0;
};

// A capture device's live frame; nothing here feeds one, so it loads nothing.
class RemoteVideoSource : public AnimatedPictureSource {
 public:
  RemoteVideoSource();
  int LoadFrame(std::int32_t frame, ImageSource* image) override;
  int ReadKeyword(const char* line, const char* keyword, int rest) override;
  void WriteSettings(ScriptTextWriter& writer) const override;

  int width = 0;
  int height = 0;
  int stride = 0;
  std::uint16_t formatCode = 0;
  const std::uint8_t* pixels = nullptr;
};

class RotoscopeSourceList : public OwningList {
 public:
  // 1 when the picture has a source or got one; 0 when it is not registered,
  // has no file name, or is neither an AVI movie nor a TGA sequence.
  int AddSourceForImage(const ImageHandle& picture);
  static std::unique_ptr<AnimatedPictureSource> CreateSourceForFile(const char* name);
  AnimatedPictureSource* FindSourceForImage(const ImageHandle& picture) const;
  int HasSourceForImage(const ImageHandle& picture) const { return FindSourceForImage(picture) != nullptr ? 1 : 0; }
  void RemoveSourceForImage(const ImageHandle& picture);
  int HasUsedPicture() const;
  // Brings every picture to the scene frame; 0 when the user aborted a
  // failing load.
  int UpdateFrame(std::int32_t sceneFrame, int refresh);
  void ForgetFrames();
  void FitToStillScene();
  // The scene went from oldSteps + 1 to newSteps + 1 frames.
  void Rescale(std::int32_t newSteps, std::int32_t oldSteps);
  void SetStillDuration(double seconds);
  std::int32_t LastFrame() const;
  // The "#ROTOSCOPING" block, when the playback options write it; 1.
  int Write(ScriptTextWriter& writer) const;
  void Append(std::unique_ptr<AnimatedPictureSource> source);
  AnimatedPictureSource* First() const { return static_cast<AnimatedPictureSource*>(head); }
  static AnimatedPictureSource* Next(const AnimatedPictureSource* s) { return static_cast<AnimatedPictureSource*>(s->next); }
};

extern RotoscopeSourceList RotoscopeSources;

// Reads one block after its IMAGE or BUFFER line (256 bytes a line) into a
// new source, or none (null) when the block names no source, a frame line
// cannot be read, the user pressed Escape or the block is not read while
// the playback options leave rotoscoping out.
std::unique_ptr<AnimatedPictureSource> ReadRotoscopeBlock(ScriptLineSource& source, int version);

extern "C" {

// Reads the block for picture index of the picture table. Without that
// picture the block is passed over (1, or 0 when the user pressed Escape);
// with it, 1 when the block gave a source, which joins the list, else 0.
int ReadRotoscopeImage(ScriptLineSource& source, int pictureIndex, int version);
// Reads one block and drops its source.
void SkipRotoscopeBlock(ScriptLineSource& source, int version);

}  // extern "C"
