// Frames of the compressions the layer does not decode itself (older
// movies' "cvid" among them), through libavcodec, converted to 24-bit
// bottom-up rows.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "vfw/frame_codecs.h"

namespace platform::vfw {
namespace {

// Runs when a unique_ptr lets go of the context. avcodec_free_context also frees the extradata
// hung on it, so MakeLibavDecoder can return early at any point without freeing that itself.
struct ContextFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

class LibavDecoder final : public FrameDecoderCodec {
 public:
  // The frame and packet allocations can fail without the constructor saying so; Ready reports it
  // afterwards.
  LibavDecoder(std::unique_ptr<AVCodecContext, ContextFree> context, long width, long height)
      : context_(std::move(context)), frame_(av_frame_alloc()), packet_(av_packet_alloc()), width_(width),
        height_(height) {}

  bool Ready() const { return frame_ && packet_; }
  int CanvasBits() const override { return 24; }
  // Drops the reference pictures and pending input held inside libavcodec. The canvas belongs to
  // the caller and is not touched.
  void Restart() override { avcodec_flush_buffers(context_.get()); }

  bool Decode(std::span<const std::uint8_t> chunk, std::vector<std::uint8_t>& canvas) override {
    const std::size_t stride = DibStride(width_, 24);
    // Resizing to the size it already has keeps the old pixels, which a held-back frame relies on.
    // A width of 3 gives rows of 12 bytes.
    canvas.resize(stride * static_cast<std::size_t>(height_));
    // av_new_packet takes an int and adds the padding to it, so the sum has to stay within an int.
    if (chunk.size() > static_cast<std::size_t>(INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE)) return false;
    if (av_new_packet(packet_.get(), static_cast<int>(chunk.size())) < 0) return false;
    // The bytes are copied because decoders may read past the end of their input, and a span
    // promises no padding there.
    std::copy(chunk.begin(), chunk.end(), packet_->data);
    const int sent = avcodec_send_packet(context_.get(), packet_.get());
    // Released before the result is looked at, so a refused packet does not keep its buffer.
    av_packet_unref(packet_.get());
    if (sent < 0) return false;
    const int received = avcodec_receive_frame(context_.get(), frame_.get());
    // A decoder that holds frames back leaves the picture as it was.
    if (received == AVERROR(EAGAIN)) return true;
    if (received < 0) return false;
    // The canvas was sized from the stream's dimensions; a picture of another size would be scaled
    // to rows that do not match it.
    const bool fits = frame_->width == width_ && frame_->height == height_;
    bool converted = false;
    if (fits) {
      // sws_getCachedContext either hands back the scaler it was given or frees it and makes
      // another. Ownership is therefore released first and the result taken back, or the old one
      // would be freed twice.
      scaler_.reset(sws_getCachedContext(scaler_.release(), frame_->width, frame_->height,
                                         static_cast<AVPixelFormat>(frame_->format), frame_->width, frame_->height,
                                         AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr));
      if (scaler_) {
        // The last canvas row is the top picture row.
        std::uint8_t* planes[1] = {canvas.data() + stride * static_cast<std::size_t>(height_ - 1)};
        // A negative stride makes swscale write upwards. With 4 x 3 pixels, the rows start at
        // bytes 24, 12 and 0.
        const int strides[1] = {-static_cast<int>(stride)};
        converted = sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, frame_->height, planes, strides) ==
                    frame_->height;
      }
    }
    // Reached for converted and refused pictures alike, so the frame is empty before the next
    // receive.
    av_frame_unref(frame_.get());
    return converted;
  }

 private:
  std::unique_ptr<AVCodecContext, ContextFree> context_;
  std::unique_ptr<AVFrame, FrameFree> frame_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::unique_ptr<SwsContext, ScalerFree> scaler_;
  long width_;
  long height_;
};

// Reads four bytes, low byte first, without a bounds check: the caller makes sure that at + 4 lies
// within b.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8 | static_cast<std::uint32_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

std::unique_ptr<FrameDecoderCodec> MakeLibavDecoder(std::span<const std::uint8_t> format, DWORD handler, long width,
                                                    long height) {
  // The reads at offsets 0, 14 and 16 below depend on these 40 bytes.
  if (format.size() < 40 || width <= 0 || height <= 0) return nullptr;
  const AVCodecTag* const tags[] = {avformat_get_riff_video_tags(), nullptr};
  AVCodecID id = av_codec_get_id(tags, Le(format, 16));
  // The stream's handler counts only when the format's own compression field names nothing known.
  if (id == AV_CODEC_ID_NONE) id = av_codec_get_id(tags, handler);
  const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(id);
  if (!codec) return nullptr;
  std::unique_ptr<AVCodecContext, ContextFree> context(avcodec_alloc_context3(codec));
  if (!context) return nullptr;
  context->width = static_cast<int>(width);
  context->height = static_cast<int>(height);
  context->codec_tag = Le(format, 16);
  context->bits_per_coded_sample = format[14] | format[15] << 8;
  // What follows the header (a colour table, codec data) goes as extradata.
  const std::size_t headerSize = std::min<std::size_t>(Le(format, 0), format.size());
  // A 40-byte header followed by 256 four-byte colours leaves 1024 bytes of extradata; a header
  // size at or beyond the end leaves none.
  if (format.size() > headerSize) {
    const std::size_t extra = format.size() - headerSize;
    // Allocated with libavutil because the context frees it, and zeroed so that the padding behind
    // the data is clear.
    context->extradata = static_cast<std::uint8_t*>(av_mallocz(extra + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context->extradata) return nullptr;
    std::copy(format.begin() + static_cast<long>(headerSize), format.end(), context->extradata);
    context->extradata_size = static_cast<int>(extra);
  }
  // Frame threading would delay pictures by several packets, while Decode expects the picture of
  // the chunk it has just sent.
  context->thread_count = 1;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
  auto decoder = std::make_unique<LibavDecoder>(std::move(context), width, height);
  if (!decoder->Ready()) return nullptr;
  return decoder;
}

}  // namespace platform::vfw
