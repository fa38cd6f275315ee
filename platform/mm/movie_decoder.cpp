// FFmpeg behind the movie devices: demuxing through a custom reader over the
// kernel's buffered files, picture decoding with one frame of look-ahead so
// that playing in order never decodes a frame twice, and the sound track
// resampled to 16-bit PCM once at open.
#include "mm/movie_decoder.h"

#include "mm/ffmpeg_io.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace platform::mm {

namespace {

bool PlanarYuv(const AVPixFmtDescriptor* d) {
  return (d->flags & AV_PIX_FMT_FLAG_PLANAR) != 0 && (d->flags & AV_PIX_FMT_FLAG_RGB) == 0;
}

int Threads() { return static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency()))); }

// Runs job(0) .. job(count - 1), all but the first on threads of their own;
// true when every one succeeded.
bool OnThreads(int count, const std::function<bool(int)>& job) {
  if (count == 1) return job(0);
  std::vector<std::thread> workers;
  std::vector<char> done(static_cast<size_t>(count), 0);
  for (int i = 1; i < count; ++i) workers.emplace_back([&, i] { done[i] = job(i); });
  done[0] = job(0);
  for (std::thread& t : workers) t.join();
  return std::all_of(done.begin(), done.end(), [](char ok) { return ok != 0; });
}

// The frame's planes from its row y0 (a whole chroma row).
std::array<const uint8_t*, 4> PlanesFrom(const AVFrame* f, const AVPixFmtDescriptor* d, int y0) {
  std::array<const uint8_t*, 4> planes{};
  for (int i = 0; i < 4; ++i) {
    if (f->data[i] == nullptr) continue;
    const int shift = i == 1 || i == 2 ? d->log2_chroma_h : 0;
    planes[i] = f->data[i] + static_cast<ptrdiff_t>(y0 >> shift) * f->linesize[i];
  }
  return planes;
}

// 4:2:0 pictures of the movie's size convert row by row (swscale's direct
// path), so a few rows at a time come out as the whole picture would.
bool InChunks(const AVFrame* f, int width, int height) {
  const auto format = static_cast<AVPixelFormat>(f->format);
  return (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) && f->width == width && f->height == height;
}

struct ContextFree {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// A converter to 32-bit rows of one size and layout, made again only when
// they change: swscale's cached contexts come back remade for short slices,
// and a remade one takes its slow path.
class Converter {
 public:
  SwsContext* get(int width, int rows, AVPixelFormat format) {
    if (!context_ || width != width_ || rows != rows_ || format != format_) {
      context_.reset(sws_getContext(width, rows, format, width, rows, AV_PIX_FMT_BGR0, SWS_BICUBIC, nullptr, nullptr, nullptr));
      width_ = width;
      rows_ = rows;
      format_ = format;
    }
    return context_.get();
  }

 private:
  std::unique_ptr<SwsContext, ContextFree> context_;
  int width_ = 0;
  int rows_ = 0;
  AVPixelFormat format_ = AV_PIX_FMT_NONE;
};

// A thread's share of a converted part: its converters (for whole chunks
// and for the shorter last one) and its rows.
struct Chunker {
  Converter whole;
  Converter last;
  std::vector<uint8_t> rows;
};

}  // namespace

struct MovieDecoder::State {
  std::unique_ptr<ByteSource> source;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  AVRational timeBase{1, 1000};
  int64_t startPts = 0;
  std::vector<SwsContext*> bands;  // one converter per band of rows
  std::vector<Chunker> chunkers;
  AVPacket* packet = av_packet_alloc();
  FramePtr shown{av_frame_alloc()};
  FramePtr ahead{av_frame_alloc()};
  bool shownValid = false;
  bool aheadValid = false;
  bool endOfStream = false;
  bool converted = false;
  DWORD shownMs = 0;
  DWORD aheadMs = 0;
  DWORD lastMs = 0;
  bool decoded = false;  // a frame was decoded since the last seek
  DWORD frameTime = 40;
  MovieFrame picture;

  ~State() {
    for (SwsContext* band : bands) sws_freeContext(band);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avformat_close_input(&format);
    if (io != nullptr) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  DWORD toMs(int64_t pts) const {
    if (pts == AV_NOPTS_VALUE) return lastMs;
    const int64_t ms = av_rescale_q(pts - startPts, timeBase, AVRational{1, 1000});
    return static_cast<DWORD>(std::clamp<int64_t>(ms, 0, std::numeric_limits<LONG>::max()));
  }

  // The next picture of the stream into frame; false at its end or on an error.
  bool decodeNext(AVFrame* frame, DWORD* ms) {
    for (;;) {
      const int got = avcodec_receive_frame(video, frame);
      if (got == 0) {
        // Frames without a time of their own, or out of order (program
        // streams time only some packets), follow the last at the nominal rate.
        const int64_t pts = frame->best_effort_timestamp;
        DWORD at = toMs(pts);
        if (decoded && (pts == AV_NOPTS_VALUE || at <= lastMs)) at = lastMs + frameTime;
        *ms = lastMs = at;
        decoded = true;
        return true;
      }
      if (got != AVERROR(EAGAIN)) return false;
      int read = 0;
      while ((read = av_read_frame(format, packet)) == 0 && packet->stream_index != videoIndex) av_packet_unref(packet);
      if (read < 0) {
        avcodec_send_packet(video, nullptr);  // drains the frames held back
      } else {
        const int sent = avcodec_send_packet(video, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
      }
    }
  }

  // The frame as 32-bit bottom-up rows, bits holding the bottom row. 4:2:0
  // pictures of the movie's size go through convertPart; other planar YUV
  // pictures of some height are converted in bands on threads of their own
  // (whole chroma rows each, so the bands join exactly), the rest in one piece.
  bool convert(const AVFrame* f, uint8_t* bits, int width, int height) {
    const int stride = width * 4;
    if (InChunks(f, width, height))
      return convertPart(f, bits + static_cast<size_t>(stride) * (height - 1), -stride, RECT{0, 0, width, height}, width);
    const auto format = static_cast<AVPixelFormat>(f->format);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    if (d == nullptr) return false;
    const int align = 1 << d->log2_chroma_h;
    const int count = PlanarYuv(d) && f->height == height && f->width == width && height >= 256 ? Threads() : 1;
    bands.resize(static_cast<size_t>(std::max<int>(count, static_cast<int>(bands.size()))), nullptr);
    std::vector<int> starts;
    for (int b = 0; b <= count; ++b) starts.push_back(b == count ? f->height : (f->height * b / count) / align * align);
    return OnThreads(count, [&](int b) {
      const int y0 = starts[b];
      const int rows = starts[b + 1] - y0;
      const int outRows = count == 1 ? height : rows;
      bands[b] = sws_getCachedContext(bands[b], f->width, rows, format, width, outRows, AV_PIX_FMT_BGR0, SWS_BICUBIC,
                                      nullptr, nullptr, nullptr);
      if (bands[b] == nullptr) return false;
      const auto planes = PlanesFrom(f, d, y0);
      // Bottom-up: a band's first row is the picture's row y0 from the top.
      uint8_t* rowsOut[1] = {bits + static_cast<size_t>(stride) * (height - 1 - y0)};
      const int strides[1] = {-stride};
      sws_scale(bands[b], planes.data(), f->linesize, 0, rows, rowsOut, strides);
      return true;
    });
  }

  // Part of a 4:2:0 frame of the movie's size: its row part.top + k to
  // at + k * pitch, from column part.left. Whole rows are converted a few at
  // a time on threads into small buffers and the part copied on while they
  // are still in the cache. Each buffer row has room past its end: swscale's
  // vector code stores up to 15 pixels beyond a row, which would land on the
  // start of a neighbouring row.
  bool convertPart(const AVFrame* f, uint8_t* at, ptrdiff_t pitch, const RECT& part, int width) {
    const auto format = static_cast<AVPixelFormat>(f->format);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    constexpr int kChunk = 16;  // rows a conversion, whole chroma rows
    const int first = part.top / kChunk * kChunk;
    const int chunks = (part.bottom - first + kChunk - 1) / kChunk;
    const int count = std::min(Threads(), chunks);
    chunkers.resize(static_cast<size_t>(std::max<int>(count, static_cast<int>(chunkers.size()))));
    const int stride = width * 4 + 64;
    const size_t span = static_cast<size_t>(part.right - part.left) * 4;
    return OnThreads(count, [&](int t) {
      Chunker& chunker = chunkers[t];
      chunker.rows.resize(static_cast<size_t>(stride) * kChunk);
      for (int c = chunks * t / count; c < chunks * (t + 1) / count; ++c) {
        const int y0 = first + c * kChunk;
        const int rows = std::min(kChunk, f->height - y0);
        SwsContext* context = (rows == kChunk ? chunker.whole : chunker.last).get(width, rows, format);
        if (context == nullptr) return false;
        const auto planes = PlanesFrom(f, d, y0);
        uint8_t* rowsOut[1] = {chunker.rows.data()};
        const int strides[1] = {stride};
        sws_scale(context, planes.data(), f->linesize, 0, rows, rowsOut, strides);
        for (int y = std::max<int>(y0, part.top); y < std::min<int>(y0 + rows, part.bottom); ++y)
          std::memcpy(at + pitch * (y - part.top), chunker.rows.data() + static_cast<ptrdiff_t>(stride) * (y - y0) + 4 * part.left,
                      span);
      }
      return true;
    });
  }

  // To the key frame at or before a time; with fromFirstByte to the file's
  // start (streams without an index may land late on a time seek).
  void seek(LONG ms, bool fromFirstByte = false) {
    const int64_t target = startPts + av_rescale_q(std::max<LONG>(ms, 0), AVRational{1, 1000}, timeBase);
    if (fromFirstByte || av_seek_frame(format, videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0) {
      if (av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) < 0) {
        av_seek_frame(format, videoIndex, startPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
      }
    }
    avcodec_flush_buffers(video);
    shownValid = aheadValid = endOfStream = decoded = false;
    lastMs = 0;
  }
};

MovieDecoder::MovieDecoder() : state_(std::make_unique<State>()) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& element) {
  std::string name = element;
  HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (mmio == 0) return nullptr;
  std::unique_ptr<MovieDecoder> movie(new MovieDecoder);
  movie->state_->source = std::make_unique<MmioSource>(mmio);
  if (!movie->start()) return nullptr;
  return movie;
}

std::unique_ptr<MovieDecoder> MovieDecoder::OpenBytes(std::vector<BYTE> bytes) {
  std::unique_ptr<MovieDecoder> movie(new MovieDecoder);
  movie->state_->source = std::make_unique<MemorySource>(std::move(bytes));
  if (!movie->start()) return nullptr;
  return movie;
}

bool MovieDecoder::start() {
  State& s = *state_;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
  if (buffer == nullptr) return false;
  s.io = avio_alloc_context(buffer, kIoBuffer, 0, s.source.get(), &ReadPacket, nullptr, &SeekSource);
  if (s.io == nullptr) {
    av_free(buffer);
    return false;
  }
  s.format = avformat_alloc_context();
  if (s.format == nullptr) return false;
  s.format->pb = s.io;
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) return false;  // frees the context on failure
  if (avformat_find_stream_info(s.format, nullptr) < 0) return false;
  s.videoIndex = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (s.videoIndex < 0) return false;
  const AVStream* stream = s.format->streams[s.videoIndex];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return false;
  s.video = avcodec_alloc_context3(codec);
  if (s.video == nullptr || avcodec_parameters_to_context(s.video, stream->codecpar) < 0) return false;
  s.video->thread_count = 0;  // as many as the machine has
  if (avcodec_open2(s.video, codec, nullptr) < 0) return false;
  if (s.video->width <= 0 || s.video->height <= 0 || s.video->width > 16384 || s.video->height > 16384) return false;
  width_ = s.video->width;
  height_ = s.video->height;
  s.timeBase = stream->time_base;
  if (s.timeBase.num <= 0 || s.timeBase.den <= 0) return false;
  s.startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

  AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = {25, 1};
  frameRate_ = static_cast<DWORD>(std::clamp<int64_t>(av_rescale(rate.num, 1000, rate.den), 1, 1000000));
  frameTime_ = static_cast<DWORD>(std::clamp<int64_t>(av_rescale(rate.den, 1000, rate.num), 1, 10000));

  int64_t duration = 0;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    duration = av_rescale_q(stream->duration, s.timeBase, AVRational{1, 1000});
  } else if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0) {
    duration = av_rescale(s.format->duration, 1000, AV_TIME_BASE);
  } else if (stream->nb_frames > 0) {
    duration = stream->nb_frames * static_cast<int64_t>(frameTime_);
  }
  s.frameTime = frameTime_;
  length_ = static_cast<DWORD>(std::clamp<int64_t>(duration, 0, std::numeric_limits<LONG>::max()));

  s.audioIndex = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, s.videoIndex, nullptr, 0);
  if (s.audioIndex >= 0) {
    DecodeSound(s.format, s.audioIndex, &audioFormat_, &audio_);
    s.seek(0);
  }
  // Only the picture stream is read from here on.
  for (unsigned i = 0; i < s.format->nb_streams; ++i) {
    s.format->streams[i]->discard = static_cast<int>(i) == s.videoIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  return frameAt(0) != nullptr;
}

const MovieFrame* MovieDecoder::frameAt(DWORD ms) {
  State& s = *state_;
  if (!reach(ms)) return nullptr;
  if (!s.converted) {
    MovieFrame& p = s.picture;
    const int stride = width_ * 4;
    p.bits.resize(static_cast<size_t>(stride) * height_);
    p.header = {};
    p.header.biSize = sizeof(BITMAPINFOHEADER);
    p.header.biWidth = width_;
    p.header.biHeight = height_;
    p.header.biPlanes = 1;
    p.header.biBitCount = 32;
    p.header.biSizeImage = static_cast<DWORD>(p.bits.size());
    if (!s.convert(s.shown.get(), p.bits.data(), width_, height_)) return nullptr;
    p.ms = s.shownMs;
    s.converted = true;
  }
  return &s.picture;
}

bool MovieDecoder::drawPartAt(DWORD ms, uint8_t* at, ptrdiff_t pitch, const RECT& part) {
  return reach(ms) && InChunks(state_->shown.get(), width_, height_) &&
         state_->convertPart(state_->shown.get(), at, pitch, part, width_);
}

bool MovieDecoder::reach(DWORD ms) {
  State& s = *state_;
  const bool covered = s.shownValid && ms >= s.shownMs && (s.aheadValid ? ms < s.aheadMs : s.endOfStream);
  if (!covered) {
    // Backwards, or further ahead than a short run of decoding: seek to the key frame before.
    const bool near = s.shownValid && ms >= s.shownMs && ms - s.shownMs <= 1000;
    LONG seekTo = static_cast<LONG>(std::min<DWORD>(ms, std::numeric_limits<LONG>::max()));
    if (!near) s.seek(seekTo);
    // How far each retry steps back; it doubles, so a late-landing seek
    // reaches the first byte after a few tries even in a very long movie.
    LONG back = 1000;
    for (;;) {
      if (!s.aheadValid) {
        if (s.endOfStream || !s.decodeNext(s.ahead.get(), &s.aheadMs)) {
          s.endOfStream = true;
          break;
        }
        s.aheadValid = true;
      }
      if (!s.shownValid && s.aheadMs > ms && seekTo >= 0) {
        // The seek landed after the time: go back further, at last to the first byte.
        seekTo = seekTo > back ? seekTo - back : seekTo > 0 ? 0 : -1;
        back = back > std::numeric_limits<LONG>::max() / 2 ? std::numeric_limits<LONG>::max() : back * 2;
        s.seek(seekTo, seekTo < 0);
        continue;
      }
      if (s.shownValid && s.aheadMs > ms) break;
      std::swap(s.shown, s.ahead);
      s.shownMs = s.aheadMs;
      s.shownValid = true;
      s.aheadValid = false;
      s.converted = false;
    }
  }
  return s.shownValid;
}

}  // namespace platform::mm
