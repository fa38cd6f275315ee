// A sound stream of any container FFmpeg reads, decoded whole to PCM.
#include "mm/ffmpeg_io.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace platform::mm {

namespace {

// Rates beyond any sound card's are damaged headers; their byte rates would overflow.
constexpr int kMaxRate = 768000;

}  // namespace

// Appends to pcm, whose size counts towards the limit, so callers pass it empty. A mostMs of 0
// means no limit in time. The rate of the stream is kept; only the sample format and the number of
// channels change.
bool DecodeSound(AVFormatContext* format, int index, WAVEFORMATEX* wave, std::vector<char>* pcm, DWORD mostMs) {
  const AVStream* stream = format->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return false;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  SwrContext* resample = nullptr;
  AVPacket* packet = av_packet_alloc();
  FramePtr frame(av_frame_alloc());
  bool ok = avcodec_parameters_to_context(context, stream->codecpar) >= 0 && avcodec_open2(context, codec, nullptr) >= 0 &&
            context->sample_rate > 0 && context->sample_rate <= kMaxRate && context->ch_layout.nb_channels > 0;
  AVChannelLayout layout{};
  if (ok) {
    // Mono stays mono, and anything above two channels is mixed down to stereo.
    const int channels = std::min(context->ch_layout.nb_channels, 2);
    av_channel_layout_default(&layout, channels);
    ok = swr_alloc_set_opts2(&resample, &layout, AV_SAMPLE_FMT_S16, context->sample_rate, &context->ch_layout,
                             context->sample_fmt, context->sample_rate, 0, nullptr) == 0 &&
         swr_init(resample) >= 0;
    *wave = {WAVE_FORMAT_PCM, static_cast<WORD>(channels), static_cast<DWORD>(context->sample_rate),
             static_cast<DWORD>(context->sample_rate * channels * 2), static_cast<WORD>(channels * 2), 16, 0};
  }
  // With a limit in time the sound is cut there; without one a sound past
  // the byte limit is not kept at all.
  const size_t most = mostMs != 0 && ok ? std::min<size_t>(kMaxAudioBytes, size_t{mostMs} * wave->nAvgBytesPerSec / 1000 /
                                                                                wave->nBlockAlign * wave->nBlockAlign)
                                        : kMaxAudioBytes;
  // Ends both loops at the limit. With a limit in time ok stays true and the sound so far is kept;
  // without one ok turns false and pcm is cleared at the end.
  bool full = false;
  auto drain = [&] {
    while (ok && !full && avcodec_receive_frame(context, frame.get()) == 0) {
      // An upper bound on the frames this conversion can give. The limit is tested against it, so
      // a cut drops the whole decoded frame that might not fit.
      const int room = swr_get_out_samples(resample, frame->nb_samples);
      const size_t bytes = static_cast<size_t>(std::max(room, 0)) * wave->nBlockAlign;
      if (pcm->size() + bytes > most) {
        if (mostMs == 0) ok = false;
        full = true;
        break;
      }
      const size_t at = pcm->size();
      pcm->resize(at + bytes);
      auto* out = reinterpret_cast<uint8_t*>(pcm->data() + at);
      const int made = swr_convert(resample, &out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      // Shrinks to what was really made: with room for 1024 stereo frames, 4096 bytes are added,
      // and 1000 frames made leave 4000. A failed conversion leaves none.
      pcm->resize(at + static_cast<size_t>(std::max(made, 0)) * wave->nBlockAlign);
    }
  };
  // Any failure to read ends the loop like the end of the file, also when the caller's interrupt
  // callback breaks it off, and what was decoded until then is kept.
  while (ok && !full && av_read_frame(format, packet) == 0) {
    // A packet the decoder refuses is skipped. Draining after each accepted one makes room for the
    // next.
    if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0) drain();
    av_packet_unref(packet);
  }
  // A null packet tells the decoder that the input is over, so it gives out the frames it still
  // holds back.
  if (ok && !full && avcodec_send_packet(context, nullptr) >= 0) drain();
  av_channel_layout_uninit(&layout);
  av_packet_free(&packet);
  swr_free(&resample);
  avcodec_free_context(&context);
  if (!ok) pcm->clear();
  return ok;
}

}  // namespace platform::mm
