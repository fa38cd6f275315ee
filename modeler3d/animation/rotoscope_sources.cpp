/*
 * Supplies animated pictures with a source frame for each scene frame. RotoscopeSources owns the
 * sources; UpdateFrame walks it, lets MapFrame turn the scene frame into a source frame by exact
 * timing, and calls the kind's LoadFrame unless a kept frame is already in place. Sources come
 * from a picture's file name through AddSourceForImage or from a script block through
 * ReadRotoscopeImage, and both paths end in Append. The picture handle has to be set before
 * Append, because lookup, removal and writing match a source by its registry entry.
 */
#include "animation/rotoscope_sources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/script_names.h"
#include "animation/timing.h"
#include "animation/whole_numbers.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/scene_context.h"
#include "render/devices/avi_frame_reader.h"
#include "render/devices/device_textures.h"

RotoscopeSourceList RotoscopeSources;

namespace {

constexpr std::uint16_t kDefaultFormatCode = 68;
// More files than any sequence holds: counting stops there.
constexpr std::int32_t kSequenceFileLimit = 100000;

bool Is(const char* a, const char* b) { return ScriptKeywordIs(a, b) != 0; }

Rational Exactly(std::int32_t n, std::int32_t d = 1) {
  Rational r{};
  RationalMake(n, d, &r);
  return r;
}

// 1 / a, plus infinity for an a of 0.
Rational Reciprocal(std::int32_t a) {
  Rational r{};
  if (a == 0) {
    RationalSetPlusInfinity(&r);
  } else {
    RationalMake(1, a, &r);
  }
  return r;
}

ImageRegistry* Registry() { return g_sceneContext != nullptr ? &g_sceneContext->Registry() : nullptr; }

// The text after the keyword without its line end, which would otherwise become part of a file
// name.
std::string Rest(const char* line, int rest) {
  std::string text = line + rest;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The text between the first double quote of the rest and the next one (or
// the line end).
std::string QuotedRest(const char* line, int rest) {
  const std::string text = Rest(line, rest);
  const std::size_t open = text.find('"');
  if (open == std::string::npos) return std::string();
  const std::size_t close = text.find('"', open + 1);
  return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

}  // namespace

AnimatedPictureSource::AnimatedPictureSource(std::int32_t kind) : kind(kind) { ResetTiming(); }

AnimatedPictureSource::~AnimatedPictureSource() = default;

// The length is kept in whole hundredths: without animation and with a time scale of 1, 200
// becomes 200/100 = 2 seconds. The timing is cleared before the span is set, or the clearing would
// wipe the span.
void AnimatedPictureSource::ResetTiming() {
  float d = 200.0f;
  if (AnimationModeFlag != 0) {
    std::int32_t frames = 0;
    AnimGetSceneLength(&d, &frames);
  }
  const Rational p = Exactly(TruncatedInt32(static_cast<double>(d) * AnimTimeScale()), 100);
  TimePoint start{}, end{};
  TimeFromDuration(Exactly(0), &start);
  TimeFromDuration(p, &end);
  timing = RotoscopeTiming{};
  SpanMake(start, end, &timing.span);
  timing.loopLength = p;
  DurationFromFrames(p, &timing.sourcePeriod);
  timing.samplePeriod = timing.sourcePeriod;
  timing.mode = kRotoscopeLinear;
  timing.reverseSense = 1;
}

// Keeps the number of source frames while the end moves to 2 seconds. With an end of 4 and a
// period of 1/30, 4 x 30 x 0.5 = 60 gives a period of 1/60, so 120 frames play before and after.
// Only the period's denominator is used, which takes it to be of the form 1/q. An end with
// denominator 0 counts as 0 and gives an infinite period.
void AnimatedPictureSource::FitToStillScene() {
  TimePoint start{}, end{};
  SpanBounds(&timing.span, &start, &end);
  std::int32_t n = 0, d = 0, q = 0, unused = 0;
  RationalGetParts(end, &n, &d);
  RationalGetParts(timing.sourcePeriod, &unused, &q);
  const double e = d != 0 ? static_cast<double>(n) / d : 0.0;
  timing.sourcePeriod = Reciprocal(TruncatedInt32(e * q * 0.5));
  timing.samplePeriod = timing.sourcePeriod;
  SpanMake(start, Exactly(2), &timing.span);
}

int AnimatedPictureSource::InterpolateField() {
  if (fieldMode == 0 || (fieldParity != 0 && fieldParity != 1)) return 0;
  ImageRegistry* registry = Registry();
  // The row arithmetic below takes four bytes a pixel, so other pictures are turned away rather
  // than converted.
  auto* image = dynamic_cast<ImageBuffer*>(registry != nullptr ? registry->GetAt(picture) : picture.GetImage());
  if (image == nullptr || image->GetBytesPerPixel() != 4) return 0;
  int size[2] = {0, 0};
  image->GetSize(size);
  const int w = size[0], h = size[1];
  if (w <= 0 || h <= 0) return 0;
  for (int i = 0; i < h; ++i) {
    // Rows of the parity stay as they are. A rewritten row reads only such rows, so working in
    // place cannot feed one mean into another. With parity 0 and four rows, row 1 becomes the mean
    // of rows 0 and 2 (bytes 200 and 101 give 150), and row 3 copies row 2.
    if (i % 2 == fieldParity) continue;
    // Rows counted from the top; an edge row copies its only neighbour.
    const std::uint8_t* above = image->GetRowAddress(i > 0 ? i - 1 : i + 1);
    const std::uint8_t* below = image->GetRowAddress(i + 1 < h ? i + 1 : i - 1);
    std::uint8_t* row = image->GetRowAddress(i);
    if (above == nullptr || below == nullptr || row == nullptr || h == 1) continue;
    for (int b = 0; b < w * 4; ++b) row[b] = static_cast<std::uint8_t>((above[b] + below[b]) / 2);
  }
  return 1;
}

// The answer of a kind that knows no frame size: 0 by 0, the default format and a result of 0. The
// size array is required, the format pointer may be null.
int AnimatedPictureSource::GetFrameFormat(int size[2], PixelFormat* format) {
  size[0] = 0;
  size[1] = 0;
  if (format != nullptr) *format = PixelFormat(kDefaultFormatCode);
  return 0;
}

int AnimatedPictureSource::GetStreamInfo(int[2], std::int32_t*, std::int32_t*) { return 0; }

void AnimatedPictureSource::WriteSettings(ScriptTextWriter& writer) const { WriteRotoscopeTiming(writer, timing); }

int AnimatedPictureSource::MapTime(TimePoint t, Rational* position) const {
  return RotoscopeMapTime(&timing, t, position);
}

// Scene frame to time, time to position, then the floor: position 7.9 shows source frame 7. A
// position without a floor counts as unmapped, like an inactive source.
int AnimatedPictureSource::MapFrame(std::int32_t sceneFrame, std::int32_t* frame) const {
  TimePoint t{};
  TimeFromFrame(Exactly(sceneFrame), &t);
  Rational position{};
  if (MapTime(t, &position) == 0) return 0;
  return RationalFloor(position, frame) == kRationalOk ? 1 : 0;
}

std::int32_t AnimatedPictureSource::LastFrame() const {
  TimePoint start{}, end{};
  if (SpanBounds(&timing.span, &start, &end) != 0) return 0;
  Rational frame{};
  TimeToFrame(end, &frame);
  std::int32_t last = 0;
  RationalCeil(frame, &last);
  return last;
}

void AnimatedPictureSource::ApplyTiming(const RotoscopeTimingRecord& record, int version) {
  ApplyRotoscopeTiming(record, version, kind == kRotoscopeSequence, &timing);
}

// Decoding by this way does not mark the frame as loaded; only UpdateFrame does that.
int AnimatedPictureSource::DecodeFrame(int frame, ImageBuffer* buffer) { return LoadFrame(frame, buffer); }

PictureSequenceSource::PictureSequenceSource() : AnimatedPictureSource(kRotoscopeSequence) {}

PictureSequenceSource::PictureSequenceSource(const char* name) : AnimatedPictureSource(kRotoscopeSequence) {
  if (name == nullptr || first.Set(name) == nullptr) return;
  // Probes the numbered files until the first gap, so files after a missing number are not
  // counted. A null or unusable name returns earlier and leaves the timing of ResetTiming.
  std::int32_t i = 0;
  while (i < kSequenceFileLimit) {
    FilePath file{};
    if (file.Set(FileFor(i).c_str()) == nullptr || file.Exists() == 0) break;
    ++i;
  }
  const std::int32_t n = i + 1;
  // Spreads the frames over two seconds times the time scale: at scale 1 an n of 100 gives 50 and
  // a period of 1/50. An n of 1 truncates to 0, which Reciprocal turns into an infinite period.
  timing.sourcePeriod = Reciprocal(TruncatedInt32(n / (2.0 * AnimTimeScale())));
  timing.samplePeriod = timing.sourcePeriod;
}

std::string PictureSequenceSource::FileFor(std::int32_t frame) const {
  char name[sizeof first.name] = {};
  std::memcpy(name, first.name, sizeof name - 1);
  char base[sizeof first.name] = {};
  int number = 1, digits = 0;
  SplitNumberedName(name, base, &number, &digits);
  // The first file's own number is frame 0: number 10 with a step of 2 puts frame 3 at 16. The
  // product is formed in 64 bits and then clamped, so a large frame cannot overflow and a negative
  // step stops at 0 (frame 8 with step -2 would be -6).
  const long long wanted = static_cast<long long>(frame) * fileStep + number;
  const int clamped = wanted > 2147483647LL ? 2147483647 : wanted < 0 ? 0 : static_cast<int>(wanted);
  char numbered[16] = {};
  MakeNumberedName(numbered, base, clamped, digits);
  // Copying the first file keeps its drive, folder and extension. The name is zeroed first and
  // filled to one byte less than its size, so it stays terminated.
  FilePath file = first;
  std::memset(file.name, 0, sizeof file.name);
  std::strncpy(file.name, numbered, sizeof file.name - 1);
  char full[1024];
  return file.GetFullPath(full, sizeof full) != nullptr ? std::string(full) : std::string();
}

// Answers 1 even when the file is missing or has no codec: the image is then left untouched, and
// UpdateFrame marks the frame as loaded instead of trying the file again at every update.
int PictureSequenceSource::LoadFrame(std::int32_t frame, ImageSource* image) {
  const std::string path = FileFor(frame);
  if (path.empty() || image == nullptr) return 1;
  PictureFile file(path.c_str());
  std::unique_ptr<PictureCodec> codec = file.CreateCodec(path.c_str());
  if (codec == nullptr) return 1;
  image->SetCodec(std::move(codec), 0);
  image->Load(nullptr, 0);
  return 1;
}

int PictureSequenceSource::ReadKeyword(const char* line, const char* keyword, int rest) {
  if (Is(keyword, "FILESTEP")) {
    float step = 0.0f;
    // The range is tested before the cast, since converting a float outside the int32 range is
    // undefined; the negated form also turns away NaN. A fraction is cut, so 2.7 becomes 2, and a
    // refused number leaves the old step.
    if (ReadScriptNumbers(line, rest, &step, 1) != 1 || !(step > -2147483520.0f && step < 2147483520.0f)) return 0;
    fileStep = static_cast<std::int32_t>(step);
    return 1;
  }
  if (!Is(keyword, "FILENAME") && !Is(keyword, "FILELOCATION")) return 1;
  const std::string after = Rest(line, rest);
  std::string text = QuotedRest(line, rest);
  FilePath parsed{};
  if (text.empty() || parsed.Set(text.c_str()) == nullptr) return 1;
  // The drive is the letter right before the first colon, searched in the whole rest of the line,
  // so it may also stand outside the quotes. Without such a letter the drive from the parsed path
  // remains.
  const std::size_t colon = after.find(':');
  parsed.drive = colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(after[colon - 1]))
                     ? static_cast<char>(std::toupper(static_cast<unsigned char>(after[colon - 1])))
                     : parsed.drive;
  // The first file is replaced only when the new one exists or has been located; otherwise the
  // earlier value stays.
  if (parsed.Exists() != 0 || AnimSceneOps().LocateMissingFile(parsed) != 0) first = parsed;
  return 1;
}

void PictureSequenceSource::WriteSettings(ScriptTextWriter& writer) const {
  AnimatedPictureSource::WriteSettings(writer);
  char full[1024] = {};
  if (first.GetFullPath(full, sizeof full) == nullptr) full[0] = '\0';
  writer.Format("\t\tFilename \"%s\"", full);
  writer.Format("\t\tFileStep %ld", static_cast<long>(fileStep));
}

AviFileSource::AviFileSource() : AnimatedPictureSource(kRotoscopeAviFile) {}

AviFileSource::AviFileSource(const char* name) : AnimatedPictureSource(kRotoscopeAviFile) {
  if (name == nullptr) return;
  fileName = name;
  // The name is kept even when the movie cannot be read, so that GetFrameFormat can try again. The
  // movie's own rate does not enter the period: 90 frames at time scale 1 give 45 and a period of
  // 1/45.
  if (ReadAviMovieInfo(name, frameSize, &frameCount, &framesPerSecond, &format)) {
    timing.sourcePeriod = Reciprocal(TruncatedInt32(frameCount / (2.0 * AnimTimeScale())));
    timing.samplePeriod = timing.sourcePeriod;
  }
}

AviFileSource::~AviFileSource() {
  // The reader is handed over to CloseAviMovie, which must receive it before the member itself is
  // destroyed.
  if (reader != nullptr) CloseAviMovie(std::move(reader));
}

int AviFileSource::GetFrameFormat(int size[2], PixelFormat* out) {
  // A source made from a script block has only its file name, so the movie is read at the first
  // question and the answer kept. On failure neither output is written.
  if (frameSize[0] == 0 && frameSize[1] == 0 &&
      !ReadAviMovieInfo(fileName.c_str(), frameSize, &frameCount, &framesPerSecond, &format))
    return 0;
  size[0] = frameSize[0];
  size[1] = frameSize[1];
  if (out != nullptr) *out = format;
  return 1;
}

// Reports only what has been read so far and never opens the movie: before that the values are 0.
// Each pointer may be null.
int AviFileSource::GetStreamInfo(int size[2], std::int32_t* count, std::int32_t* rate) {
  if (size != nullptr) {
    size[0] = frameSize[0];
    size[1] = frameSize[1];
  }
  if (count != nullptr) *count = frameCount;
  if (rate != nullptr) *rate = framesPerSecond;
  return 1;
}

int AviFileSource::LoadFrame(std::int32_t frame, ImageSource* image) {
  // The movie is opened at the first frame wanted and stays open for later ones. A failed opening
  // returns 0, so the frame stays unmarked and the next update tries again; a source without a
  // name has nothing to load and returns 1.
  if (reader == nullptr && !fileName.empty()) {
    reader = OpenAviMovie(fileName.c_str());
    if (reader == nullptr) return 0;
  }
  if (reader == nullptr) return 1;
  auto* buffer = dynamic_cast<ImageBuffer*>(image);
  if (buffer == nullptr) return 0;
  // Holds the last frame past the end: of 90 frames, frame 120 reads 89. The lower limit of 0 is
  // needed for a count of 0, because std::clamp must not get an upper bound below its lower one.
  const std::int32_t last = std::max<std::int32_t>(frameCount - 1, 0);
  return ReadAviFrame(reader.get(), std::clamp(frame, 0, last), buffer) ? 1 : 0;
}

int AviFileSource::ReadKeyword(const char* line, const char* keyword, int rest) {
  if (!Is(keyword, "AVIFILE")) return 1;
  std::string text = Rest(line, rest);
  const std::size_t close = text.rfind('"');
  if (close != std::string::npos) text.erase(close);
  const std::size_t open = text.find('"');
  // A name without quotes loses its leading blanks. On a line of blanks only, the search yields
  // npos, and the minimum with the size makes substr return an empty text instead of throwing.
  text = open != std::string::npos ? text.substr(open + 1) : text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
  fileName = text;
  FilePath path{};
  if (text.empty() || path.Set(text.c_str()) == nullptr) {
    fileName.clear();
    return 1;
  }
  if (path.Exists() != 0) return 1;
  char full[1024];
  if (AnimSceneOps().LocateMissingFile(path) != 0 && path.GetFullPath(full, sizeof full) != nullptr) {
    fileName = full;
  } else {
    // An empty name makes LoadFrame pass this source over rather than fail at each update.
    fileName.clear();
  }
  return 1;
}

void AviFileSource::WriteSettings(ScriptTextWriter& writer) const {
  AnimatedPictureSource::WriteSettings(writer);
  writer.Format("\t\tAviFile \"%s\"", fileName.c_str());
}

// A live picture changes under the same frame number, so keepFrame is 0 and UpdateFrame loads it
// every time.
RemoteVideoSource::RemoteVideoSource() : AnimatedPictureSource(kRotoscopeRemote) { keepFrame = 0; }

int RemoteVideoSource::LoadFrame(std::int32_t, ImageSource* image) {
  if (image == nullptr || width == 0 || height == 0 || formatCode == 0) return 0;
  if (pixels == nullptr) return 1;
  const PixelFormat format(formatCode);
  // The stride is in bytes, and the offset is widened before multiplying so that a large picture
  // cannot overflow an int. Field interpolation has to follow, as it works on the rows just put
  // into the picture.
  for (int y = 0; y < height; ++y) image->PutRow(y, pixels + static_cast<std::ptrdiff_t>(y) * stride, &format);
  if (fieldMode != 0) InterpolateField();
  return 1;
}

int RemoteVideoSource::ReadKeyword(const char*, const char* keyword, int) {
  return Is(keyword, "DVISION") || Is(keyword, "REMOTE") ? 1 : 0;
}

void RemoteVideoSource::WriteSettings(ScriptTextWriter& writer) const {
  AnimatedPictureSource::WriteSettings(writer);
  writer.Line("\t\tRemote");
}

std::unique_ptr<AnimatedPictureSource> RotoscopeSourceList::CreateSourceForFile(const char* name) {
  if (HasExtension(name, "AVI")) return std::make_unique<AviFileSource>(name);
  if (HasExtension(name, "TGA")) return std::make_unique<PictureSequenceSource>(name);
  return nullptr;
}

// The list takes ownership, and adding at the tail keeps the sources in the order they came. The
// hook is set again at each call, since there may have been no registry at an earlier one.
void RotoscopeSourceList::Append(std::unique_ptr<AnimatedPictureSource> source) {
  if (source == nullptr) return;
  InsertAfter(static_cast<OwningListLinkedNode*>(tail), source.release());
  // A picture the registry purges takes its source with it.
  if (ImageRegistry* registry = Registry())
    registry->SetRemovedHook([](const ImageHandle& picture) { RotoscopeSources.RemoveSourceForImage(picture); });
}

int RotoscopeSourceList::AddSourceForImage(const ImageHandle& picture) {
  ImageSource* image = picture.GetImage();
  if (image == nullptr) return 0;
  // Comes before the source is made, so a picture never gets a second one by this path and its
  // files are not probed again.
  if (FindSourceForImage(picture) != nullptr) return 1;
  std::unique_ptr<AnimatedPictureSource> source = CreateSourceForFile(image->GetFileName());
  if (source == nullptr) return 0;
  source->picture = picture;
  Append(std::move(source));
  return 1;
}

AnimatedPictureSource* RotoscopeSourceList::FindSourceForImage(const ImageHandle& picture) const {
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s))
    if (s->picture.GetEntry() == picture.GetEntry()) return s;
  return nullptr;
}

void RotoscopeSourceList::RemoveSourceForImage(const ImageHandle& picture) {
  AnimatedPictureSource* source = FindSourceForImage(picture);
  if (source == nullptr) return;
  // Unlinked before it is deleted, or the list would still lead to freed memory.
  Remove(source);
  delete source;
}

int RotoscopeSourceList::HasUsedPicture() const {
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s))
    if (s->timing.active != 0 && s->picture.GetImage() != nullptr && s->picture.IsInUse(1) != 0) return 1;
  return 0;
}

int RotoscopeSourceList::UpdateFrame(std::int32_t sceneFrame, int refresh) {
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s)) {
    if (s->timing.active == 0) continue;
    std::int32_t frame = 0;
    if (s->MapFrame(sceneFrame, &frame) == 0) continue;
    if (s->keepFrame != 0 && s->IsLoaded(frame)) continue;
    ImageSource* image = s->picture.GetImage();
    // Without an image there is nothing to fill; marking the frame spares a kept source this step
    // until its frame changes.
    if (image == nullptr) {
      s->MarkLoaded(frame);
      continue;
    }
    // A failed load leaves the frame unmarked, so a later update tries it again, and the remaining
    // sources still get their turn unless the user aborts. The abort is polled only after a
    // failure and returns before the render device is refreshed.
    if (s->LoadFrame(frame, image) != 0) {
      ++image->version;
      s->MarkLoaded(frame);
    } else if (AnimSceneOps().PollAbort() != 0) {
      return 0;
    }
  }
  if (refresh != 0) LoadPictureIntoRenderDevice();
  return 1;
}

void RotoscopeSourceList::ForgetFrames() {
  // With the load state cleared IsLoaded answers no, so the next update loads even an unchanged
  // frame.
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s)) s->ForgetFrame();
}

void RotoscopeSourceList::FitToStillScene() {
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s)) s->FitToStillScene();
}

void RotoscopeSourceList::Rescale(std::int32_t newSteps, std::int32_t oldSteps) {
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s))
    RotoscopeRescaleTiming(&s->timing, newSteps, oldSteps, &s->rescalePending);
}

void RotoscopeSourceList::SetStillDuration(double seconds) {
  // The duration is kept in steps of 1/200 second, cut downwards for positive values: 1.999
  // becomes 399/200.
  const Rational r = Exactly(TruncatedInt32(seconds * 200.0), 200);
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s)) {
    if (s->timing.active == 0) continue;
    TimePoint start{}, end{};
    SpanBounds(&s->timing.span, &start, &end);
    Rational f{};
    // Dividing the periods by old end over new end keeps the frame count. From 2 to 3 seconds f is
    // 2/3 and a period of 1/30 becomes 1/20: 60 frames both times.
    RationalDivide(end, r, &f);
    RationalDivideInPlace(&s->timing.sourcePeriod, f);
    RationalDivideInPlace(&s->timing.samplePeriod, f);
    SpanMake(Exactly(0), r, &s->timing.span);
    // Makes the next RotoscopeRescaleTiming double its factor once.
    s->rescalePending = 1;
  }
}

std::int32_t RotoscopeSourceList::LastFrame() const {
  std::int32_t last = 0;
  for (AnimatedPictureSource* s = First(); s != nullptr; s = Next(s))
    if (s->timing.active != 0) last = std::max(last, s->LastFrame());
  return last;
}

int RotoscopeSourceList::Write(ScriptTextWriter& writer) const {
  if ((PlaybackOptions & kPlayWriteRotoscoping) == 0) return 1;
  writer.Line();
  writer.Line("#ROTOSCOPING");
  ImageRegistry* registry = Registry();
  for (AnimatedPictureSource* s = First(); s != nullptr && registry != nullptr; s = Next(s)) {
    // The index is the picture's place in registry order, the number that ReadRotoscopeImage gets
    // back. A source whose picture is no longer registered is left out; an inactive one writes an
    // empty block, which reads back as no source.
    int index = -1;
    ImageHandle h;
    int n = 0;
    for (ImageSource* image = registry->GetFirst(&h); image != nullptr; image = registry->GetNext(&h), ++n) {
      if (h.GetEntry() == s->picture.GetEntry()) {
        index = n;
        break;
      }
    }
    if (index < 0 || s->picture.GetImage() == nullptr) continue;
    writer.Line();
    writer.Format("\tIMAGE  %d", index);
    if (s->timing.active != 0) s->WriteSettings(writer);
    writer.Line("\tENDIMAGE");
  }
  writer.Line();
  writer.Line("#END ROTOSCOPING");
  return 1;
}

std::unique_ptr<AnimatedPictureSource> ReadRotoscopeBlock(ScriptLineSource& source, int version) {
  AnimScene& scene = AnimSceneOps();
  const bool reading = (PlaybackOptions & kPlayWriteRotoscoping) != 0;
  std::unique_ptr<AnimatedPictureSource> picture;
  // Timing lines may come before the line that tells the kind, as WriteSettings writes them, so
  // they are collected here and applied after the block has ended.
  RotoscopeTimingRecord record;
  char line[kShortLineSize];
  char keyword[kShortLineSize];
  while (source.Next(line, sizeof line)) {
    if (scene.PollAbort() != 0) return nullptr;
    if (line[0] == '\n' || line[0] == '#') continue;
    int rest = 0;
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    if (Is(keyword, "ENDIMAGE") || Is(keyword, "ENDBUFF")) break;
    // With rotoscoping left out the lines are still consumed up to the end keyword, so that the
    // script goes on after the block.
    if (!reading) continue;
    const int timingLine = ReadRotoscopeTimingLine(keyword, line, rest, &record);
    if (timingLine < 0) return nullptr;
    if (timingLine > 0) continue;
    // The first source keyword fixes the kind; later lines go to that same source, which passes
    // over keywords of other kinds.
    if (picture == nullptr) {
      if (Is(keyword, "FILESTEP") || Is(keyword, "FILENAME") || Is(keyword, "FILELOCATION")) {
        picture = std::make_unique<PictureSequenceSource>();
      } else if (Is(keyword, "DVISION") || Is(keyword, "REMOTE")) {
        picture = std::make_unique<RemoteVideoSource>();
      } else if (Is(keyword, "AVIFILE")) {
        picture = std::make_unique<AviFileSource>();
      } else {
        continue;
      }
    }
    picture->ReadKeyword(line, keyword, rest);
  }
  if (!reading || picture == nullptr) return nullptr;
  picture->ApplyTiming(record, version);
  return picture;
}

int ReadRotoscopeImage(ScriptLineSource& source, int pictureIndex, int version) {
  AnimScene& scene = AnimSceneOps();
  const ImageHandle picture = pictureIndex >= 0 && pictureIndex <= 255 ? scene.GetScriptPicture(pictureIndex) : ImageHandle();
  // Passed over by a loop of its own, because ReadRotoscopeBlock returns null both for an abort
  // and for a block without a source, and here the two need different answers.
  if (picture.GetImage() == nullptr) {
    char line[kShortLineSize];
    char word[kShortLineSize];
    while (source.Next(line, sizeof line)) {
      if (scene.PollAbort() != 0) return 0;
      int position = 0;
      if (line[0] == '\n' || line[0] == '#' || ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
      if (Is(word, "ENDIMAGE") || Is(word, "ENDBUFF")) break;
    }
    return 1;
  }
  std::unique_ptr<AnimatedPictureSource> block = ReadRotoscopeBlock(source, version);
  if (block == nullptr) return 0;
  block->picture = picture;
  RotoscopeSources.Append(std::move(block));
  return 1;
}

void SkipRotoscopeBlock(ScriptLineSource& source, int version) { ReadRotoscopeBlock(source, version); }
