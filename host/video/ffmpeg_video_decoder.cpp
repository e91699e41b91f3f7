/*
 * Opens a video through FFmpeg, keeps the frame on screen plus one decoded ahead, and paints the
 * one due into a texture, while the sound is decoded whole into memory and handed to an output.
 * Open fills a State of its own and installs it only on success, so Render and SyncSound do
 * nothing until a file has opened. Pictures and sound share one demuxer, so Open decodes the sound
 * in one go and then rewinds the file for the pictures. After that, Render and SyncSound each
 * follow the time their caller passes in.
 */
#include "host/video/ffmpeg_video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/ui/sprite.h"

namespace host::video {
namespace {

// Larger pictures (a damaged or hostile header) are refused rather than
// converted.
constexpr int kLargestSide = 4096;
// The most sound kept in memory: ten minutes of 48 kHz stereo.
constexpr std::size_t kMostSoundSamples = std::size_t{48000} * 2 * 600;

// Several FFmpeg free functions take the address of a pointer so that they can null it; the
// address of the by-value parameter serves here, since unique_ptr gives up its own copy. This one
// closes the input file as well as freeing the context.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Returns an opened decoder, or null with the reason in error. The context is owned from its
// allocation on, so the later early return frees it.
Codec OpenCodec(const AVStream& stream, std::string& error) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) {
    error = std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id);
    return nullptr;
  }
  Codec context(avcodec_alloc_context3(codec));
  if (!context) {
    error = "out of memory";
    return nullptr;
  }
  // The stream's parameters must be in the context before avcodec_open2, as many decoders cannot
  // start without the size and setup data they carry.
  int rc = avcodec_parameters_to_context(context.get(), stream.codecpar);
  if (rc >= 0) {
    context->thread_count = 1;  // one thread: frames come back in a fixed time
    rc = avcodec_open2(context.get(), codec, nullptr);
  }
  if (rc < 0) {
    error = std::string("cannot open the ") + codec->name + " decoder: " + AvError(rc);
    return nullptr;
  }
  return context;
}

// The rectangle the whole picture takes inside the target, by the aspect
// mode; it may reach past the target's edges (then it is cut there).
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

// Scales about the centre. A 192 x 108 picture in a 384 x 108 target has sx = 2 and sy = 1:
// FitInside takes 1 and gives 192 x 108 at x = 96. In a 192 x 216 target FitOutside takes 2 and
// gives 384 x 216 at x = -96, so 96 columns are cut on each side. The sizes divided by must not be
// 0; Paint checks that first.
Placement Place(VideoAspectRatio aspect, int vw, int vh, int tw, int th) {
  const double sx = static_cast<double>(tw) / vw;
  const double sy = static_cast<double>(th) / vh;
  double scaleX = 1, scaleY = 1;
  switch (aspect) {
    case VideoAspectRatio::NoScaling:
      break;
    case VideoAspectRatio::FitVertically:
      scaleX = scaleY = sy;
      break;
    case VideoAspectRatio::FitHorizontally:
      scaleX = scaleY = sx;
      break;
    case VideoAspectRatio::FitInside:
      scaleX = scaleY = std::min(sx, sy);
      break;
    case VideoAspectRatio::FitOutside:
      scaleX = scaleY = std::max(sx, sy);
      break;
    case VideoAspectRatio::Stretch:
      scaleX = sx;
      scaleY = sy;
      break;
  }
  Placement p;
  // A very flat picture can round to 0, which the scaler cannot use, hence the lower bound. The
  // upper one keeps Paint's scaled buffer to 4096 * 4096 * 4 bytes, 64 MiB.
  p.width = std::clamp(static_cast<int>(std::lround(vw * scaleX)), 1, kLargestSide);
  p.height = std::clamp(static_cast<int>(std::lround(vh * scaleY)), 1, kLargestSide);
  p.x = (tw - p.width) / 2;
  p.y = (th - p.height) / 2;
  return p;
}

}  // namespace

// All that belongs to one opened file. Members are destroyed in reverse order, so `output` goes
// before the `sound` samples it was given a view of.
struct FfmpegVideoDecoder::State {
  Format format;
  int videoIndex = -1;
  Codec video;
  Packet packet{av_packet_alloc()};
  Frame shown{av_frame_alloc()};  // the frame on screen now
  double shownTime = -1;          // its time; -1 before the first
  Frame next{av_frame_alloc()};   // decoded ahead, not yet due
  double nextTime = -1;
  bool hasNext = false;
  bool ended = false;  // no frame after `next`
  // Seconds per unit of the stream's time stamps: with 1/12288, stamp 6144 is 0.5 s.
  double timeBase = 0;
  std::unique_ptr<SwsContext, ScaleFreer> scale;
  std::vector<std::uint8_t> scaled;
  std::vector<std::uint8_t> canvas;
  std::int64_t paintedVersion = -1;  // the shown frame's number last painted
  // Rewind leaves this count alone, so the first frame after a loop still differs from
  // paintedVersion and gets painted.
  std::int64_t shownNumber = -1;
  VideoAspectRatio paintedAspect = VideoAspectRatio::FitInside;

  std::vector<std::int16_t> sound;
  std::unique_ptr<VideoSoundOutput> output;
  int soundRate = 0;
  int soundChannels = 0;
  bool soundPlaying = false;
  float soundTime = 0;  // the player's time when last told
  // Outside the player's range of 0 to 1, so the first SyncSound passes its volume on even when
  // that is 0.
  float soundVolume = -1;

  // The decoder's best-effort stamp comes first because it also covers streams whose own stamps
  // are missing or out of order. A frame with neither counts as time 0.
  double TimeOf(const AVFrame& f) const {
    const std::int64_t pts =
        f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
    return pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts) * timeBase;
  }

  // Decodes the next picture into `next`; false at the end of the file or on
  // an error that ends the stream.
  bool DecodeNext() {
    // The decoder is asked for a picture first and fed only when it answers EAGAIN, since one
    // packet may yield no picture or several.
    while (true) {
      const int got = avcodec_receive_frame(video.get(), next.get());
      if (got == 0) {
        nextTime = TimeOf(*next);
        return true;
      }
      if (got == AVERROR_EOF) return false;
      if (got != AVERROR(EAGAIN)) return false;
      const int read = av_read_frame(format.get(), packet.get());
      if (read < 0) {
        // The null packet switches the decoder to draining: the next receive calls return the
        // pictures it still holds, then AVERROR_EOF, which ends this loop.
        avcodec_send_packet(video.get(), nullptr);  // drain what it holds
        continue;
      }
      if (packet->stream_index == videoIndex) {
        // A packet the decoder refuses is skipped; the picture stays.
        avcodec_send_packet(video.get(), packet.get());
      }
      // Each packet read holds a reference to its data, so those of other streams are released
      // here too.
      av_packet_unref(packet.get());
    }
  }

  // Goes back to the start of the file, not to a wanted time; Advance then decodes forward from
  // there. The flush drops pictures from before the seek and ends draining, without which a
  // decoder that had reached the end would give nothing more.
  void Rewind() {
    av_seek_frame(format.get(), videoIndex, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(video.get());
    hasNext = false;
    ended = false;
    shownTime = -1;
  }

  // Moves `shown` to the last frame due at `time`; true when it changed.
  bool Advance(double time) {
    // Decoding only runs forwards, so an earlier time means starting over. The millisecond absorbs
    // rounding between the player's float time and the double time stamps.
    if (shownTime >= 0 && time + 1e-3 < shownTime) Rewind();
    bool changed = false;
    // Catches up one frame at a time: at 12 frames a second, going from 0 to 0.5 s swaps through
    // frames 1 to 6, and only frame 6 is left for Render to paint. The frame that is not yet due
    // stays in `next` for a later call.
    while (true) {
      if (!hasNext && !ended) {
        hasNext = DecodeNext();
        ended = !hasNext;
      }
      if (!hasNext) break;
      // The first frame shows from the start whatever its time stamp.
      if (shownTime >= 0 && nextTime > time + 1e-3) break;
      // Swapping reuses both frames: avcodec_receive_frame releases the old picture, now in
      // `next`, before it writes there.
      std::swap(shown, next);
      shownTime = nextTime;
      ++shownNumber;
      hasNext = false;
      changed = true;
    }
    return changed;
  }

  // Converts the shown frame to RGBA at its placed size, then copies the visible part onto a
  // canvas of the target's size. The target is written only by the last line, so a failed
  // conversion leaves its pixels as they were.
  void Paint(VideoAspectRatio aspect, ui::Texture& target) {
    const int tw = target.width(), th = target.height();
    const int vw = shown->width, vh = shown->height;
    if (tw <= 0 || th <= 0 || vw <= 0 || vh <= 0) return;
    const Placement p = Place(aspect, vw, vh, tw, th);
    // sws_getCachedContext returns the old context when the sizes and format still match, and
    // otherwise frees it and makes a new one. Ownership is therefore released first, or the old
    // context would be freed twice.
    scale.reset(sws_getCachedContext(scale.release(), vw, vh,
                                     static_cast<AVPixelFormat>(shown->format), p.width, p.height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale) return;
    scaled.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
    std::uint8_t* planes[4] = {scaled.data(), nullptr, nullptr, nullptr};
    int strides[4] = {p.width * 4, 0, 0, 0};
    if (sws_scale(scale.get(), shown->data, shown->linesize, 0, vh, planes, strides) <= 0) return;
    // Opaque black around the picture, then the visible part of it.
    canvas.assign(static_cast<std::size_t>(tw) * th * 4, 0);
    for (std::size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 255;
    // Clips the picture to the target. With a width of 384 at x = -96 on a target 192 wide, x0 is
    // 0 and x1 is 192, and each row is copied from picture column 96 on.
    const int x0 = std::max(0, p.x), x1 = std::min(tw, p.x + p.width);
    const int y0 = std::max(0, p.y), y1 = std::min(th, p.y + p.height);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* from =
          scaled.data() +
          (static_cast<std::size_t>(y - p.y) * p.width + static_cast<std::size_t>(x0 - p.x)) * 4;
      std::memcpy(canvas.data() + (static_cast<std::size_t>(y) * tw + x0) * 4, from,
                  static_cast<std::size_t>(x1 - x0) * 4);
    }
    target.SetPixels(tw, th, canvas);
  }
};

namespace {

// Decodes the file's first sound track whole into 16-bit samples of the
// output's form; empty when there is none or it does not decode.
std::vector<std::int16_t> DecodeSound(AVFormatContext& format, int rate, int channels) {
  // This moves the shared demuxer's read position, so the caller must rewind before it reads
  // pictures again.
  std::vector<std::int16_t> out;
  const int index = av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0 || rate <= 0 || channels <= 0) return out;
  std::string error;
  Codec codec = OpenCodec(*format.streams[index], error);
  if (!codec) return out;
  AVChannelLayout layout;
  av_channel_layout_default(&layout, channels);
  SwrContext* raw = nullptr;
  if (swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_S16, rate, &codec->ch_layout,
                          codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0)
    return out;
  std::unique_ptr<SwrContext, ResampleFreer> resample(raw);
  if (swr_init(resample.get()) < 0) return out;
  Packet packet(av_packet_alloc());
  Frame frame(av_frame_alloc());
  // Appends one converted frame, or with null what the resampler has buffered. The output grows by
  // the resampler's upper estimate and is then cut to the count really made; both count samples
  // per channel, hence the factor.
  auto take = [&](const AVFrame* f) {
    const int room = swr_get_out_samples(resample.get(), f ? f->nb_samples : 0);
    if (room <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(room) * channels);
    auto* dest = reinterpret_cast<std::uint8_t*>(out.data() + at);
    const int made = swr_convert(resample.get(), &dest, room,
                                 f ? const_cast<const std::uint8_t**>(f->extended_data) : nullptr,
                                 f ? f->nb_samples : 0);
    out.resize(at + static_cast<std::size_t>(std::max(made, 0)) * channels);
  };
  // Open has already read packets to decode the first picture, so the sound would otherwise miss
  // its beginning.
  av_seek_frame(&format, index, 0, AVSEEK_FLAG_BACKWARD);
  bool draining = false;
  while (out.size() < kMostSoundSamples) {
    const int got = avcodec_receive_frame(codec.get(), frame.get());
    if (got == 0) {
      take(frame.get());
      continue;
    }
    // Only EAGAIN asks for more input; the end of the stream or an error stops here and keeps what
    // was decoded so far.
    if (got != AVERROR(EAGAIN) || draining) break;
    if (av_read_frame(&format, packet.get()) < 0) {
      avcodec_send_packet(codec.get(), nullptr);
      draining = true;
      continue;
    }
    if (packet->stream_index == index) avcodec_send_packet(codec.get(), packet.get());
    av_packet_unref(packet.get());
  }
  take(nullptr);  // what the resampler still holds
  // The limit is tested between frames, so the last frame and the flush can run past it.
  if (out.size() > kMostSoundSamples) out.resize(kMostSoundSamples);
  return out;
}

}  // namespace

// FFmpeg's log level is global to the process, so this quiets other uses of the libraries too.
FfmpegVideoDecoder::FfmpegVideoDecoder(VideoSoundFactory sound) : soundFactory_(std::move(sound)) {
  // Why a file is refused goes to our own log; the libraries stay quiet.
  av_log_set_level(AV_LOG_QUIET);
}

// Play was given a view into the state's samples, so the output stops before they are freed.
FfmpegVideoDecoder::~FfmpegVideoDecoder() {
  if (state_ && state_->output) state_->output->Stop();
}

// Every refusal returns before `state` is moved into state_, and dropping it closes the file and
// frees the decoder.
std::optional<VideoInfo> FfmpegVideoDecoder::Open(const std::string& file, std::string& error) {
  auto state = std::make_unique<State>();
  if (!state->packet || !state->shown || !state->next) {
    error = "out of memory";
    return std::nullopt;
  }
  AVFormatContext* raw = nullptr;
  if (const int rc = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); rc < 0) {
    error = "cannot read the video " + file + ": " + AvError(rc);
    return std::nullopt;
  }
  state->format.reset(raw);
  if (const int rc = avformat_find_stream_info(raw, nullptr); rc < 0) {
    error = "cannot read the video " + file + ": " + AvError(rc);
    return std::nullopt;
  }
  state->videoIndex = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (state->videoIndex < 0) {
    error = "no picture in " + file;
    return std::nullopt;
  }
  const AVStream& stream = *raw->streams[state->videoIndex];
  const int width = stream.codecpar->width, height = stream.codecpar->height;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    error =
        "the picture of " + file + " is " + std::to_string(width) + " x " + std::to_string(height);
    return std::nullopt;
  }
  state->video = OpenCodec(stream, error);
  if (!state->video) {
    error += " (" + file + ")";
    return std::nullopt;
  }
  state->timeBase = av_q2d(stream.time_base);

  VideoInfo info;
  info.width = width;
  info.height = height;
  // Falls back from the average rate to the stream's base rate, then to 30, so that frameRate is
  // above 0 for the player's frame arithmetic.
  AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
  info.frameRate = rate.num > 0 && rate.den > 0 ? static_cast<float>(av_q2d(rate)) : 30.0f;
  double length = 0;
  if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
    length = static_cast<double>(stream.duration) * state->timeBase;
  else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0)
    length = static_cast<double>(raw->duration) / AV_TIME_BASE;
  info.length = static_cast<float>(std::min(length, 24.0 * 3600));
  // Without a count in the container it is estimated: 2 s at 12 frames a second gives 24.
  info.frameCount = stream.nb_frames > 0
                        ? stream.nb_frames
                        : static_cast<long long>(std::lround(info.length * info.frameRate));

  // The first picture must decode, or the file is refused now rather than
  // showing nothing later.
  state->hasNext = state->DecodeNext();
  if (!state->hasNext) {
    error = "no picture of " + file + " decodes";
    return std::nullopt;
  }

  // An output whose file yields no samples is dropped again, which makes SyncSound do nothing.
  if (soundFactory_) {
    if (auto output = soundFactory_()) {
      state->sound = DecodeSound(*raw, output->rate(), output->channels());
      state->soundRate = output->rate();
      state->soundChannels = output->channels();
      if (!state->sound.empty()) state->output = std::move(output);
      // DecodeSound has read through the file, so the pictures start over and the first one is
      // decoded again.
      state->Rewind();
      state->hasNext = state->DecodeNext();
      state->ended = !state->hasNext;
    }
  }
  state_ = std::move(state);
  return info;
}

// Paints only when the frame or the aspect mode differs from what was last painted. The frame
// number passed in is not used; the time alone picks the picture.
void FfmpegVideoDecoder::Render(float time, std::int64_t, ui::Texture& target) {
  if (!state_) return;
  const bool changed = state_->Advance(time);
  if (state_->shownTime < 0) return;
  if (!changed && state_->paintedVersion == state_->shownNumber && state_->paintedAspect == aspect_)
    return;
  state_->Paint(aspect_, target);
  state_->paintedVersion = state_->shownNumber;
  state_->paintedAspect = aspect_;
}

// Compares the wanted state with what the output was last told and passes on only the differences,
// so it can be called every frame.
void FfmpegVideoDecoder::SyncSound(const VideoSoundState& wanted) {
  if (!state_ || !state_->output) return;
  State& s = *state_;
  if (wanted.volume != s.soundVolume) {
    s.output->SetVolume(wanted.volume);
    s.soundVolume = wanted.volume;
  }
  // A jump back (a loop) or forward (a seek) starts the sound again there.
  const bool jumped = wanted.time < s.soundTime - 1e-3f || wanted.time > s.soundTime + 0.5f;
  if (wanted.playing && (!s.soundPlaying || jumped)) {
    // Whole frames are counted before multiplying by the channels, so playback starts on the first
    // channel. At 8000 Hz mono, 1 s skips 8000 of 16000 samples and plays the other 8000.
    const auto frames = static_cast<std::size_t>(std::max(0.0f, wanted.time) * s.soundRate);
    const std::size_t at =
        std::min(s.sound.size(), frames * static_cast<std::size_t>(s.soundChannels));
    if (at < s.sound.size()) {
      s.output->Play(std::span<const std::int16_t>(s.sound).subspan(at));
    } else {
      s.output->Stop();
    }
    // Set even when the time lies past the end of the sound, so that Stop is not repeated every
    // frame.
    s.soundPlaying = true;
  } else if (!wanted.playing && s.soundPlaying) {
    s.output->Stop();
    s.soundPlaying = false;
  }
  // Kept up to date while paused too, since a jump is judged against the previous call.
  s.soundTime = wanted.time;
}

std::size_t FfmpegVideoDecoder::soundSamples() const {
  return state_ ? state_->sound.size() : 0;
}

// The factory keeps its own copy of `sound` and gives a copy to each decoder it makes.
void UseFfmpegVideoDecoder(Engine& engine, VideoSoundFactory sound) {
  VideoPlayer::SetDecoderFactory(engine, [sound = std::move(sound)]() -> std::unique_ptr<VideoDecoder> {
    return std::make_unique<FfmpegVideoDecoder>(sound);
  });
}

}  // namespace host::video
