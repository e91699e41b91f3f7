/*
 * Plays audio voices through SDL_mixer channels. Each voice keeps its own clock, and a channel is
 * attached to it only when there is something to play and one is free, so a voice without sound
 * still advances and ends on time. Voice::channel and the owner table link the two sides and have
 * to change together. Play, Seek and SetLoop go through Impl::Start, which halts before it plays,
 * while Update moves the clocks and reacts when a voice loops or ends.
 */
#include "host/desktop/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/voice_state.h"
#include "host/log.h"

namespace host::desktop {
namespace {

// ALSA's own lines (on a machine without a sound card, one per step of the
// failed device search) go to the log as details, not to stderr; what they
// amount to is the one warning below.
__attribute__((format(printf, 5, 6))) void AlsaLine(const char* file, int line,
                                                    const char* function, int err,
                                                    const char* format, ...) {
  // Longer messages are cut to 511 characters.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("sound: ALSA ") + (function ? function : "?") + ": " + text;
  if (err != 0) message += std::string(" (") + snd_strerror(err) + ")";
  Log::Info(message);
}

}  // namespace

std::shared_ptr<MixerDevice> MixerDevice::Open(int channels) {
  // SDL reaches ALSA through the same library, whose error handler is
  // process-wide.
  snd_lib_error_set_handler(&AlsaLine);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: the audio system does not start: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound: the audio device does not open: ") + Mix_GetError());
    // Undoes the successful start above, because no MixerDevice exists yet whose destructor would
    // do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // Made only once the subsystem and the device are both open, so the destructor has exactly these
  // to close.
  std::shared_ptr<MixerDevice> device(new MixerDevice());
  device->channels_ = Mix_AllocateChannels(std::max(1, channels));
  return device;
}

MixerDevice::~MixerDevice() {
  // Channels stop before the device closes under them, then the rest is undone in the reverse
  // order of Open.
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::playingChannels() const {
  return Mix_Playing(-1);
}

struct MixerAudioBackend::Impl {
  struct Voice : audio::VoiceState {
    Mix_Chunk* chunk = nullptr;  // the whole clip, owned by the cache
    Mix_Chunk* part = nullptr;   // the rest of it from a start position, owned here
    int channel = -1;
  };

  std::shared_ptr<MixerDevice> device;
  std::map<audio::VoiceId, Voice> voices;
  // Ids start at 1 because 0 marks a free channel in owner.
  audio::VoiceId next = 1;
  float master = 1;
  std::map<std::string, Mix_Chunk*> chunks;  // by file; null for one that cannot be read
  std::vector<audio::VoiceId> owner;         // the voice on each channel
  int frequency = 44100;
  int outChannels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;

  Voice* Find(audio::VoiceId id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }

  Mix_Chunk* ChunkFor(const audio::AudioClip& clip) {
    if (clip.file.empty()) return nullptr;  // a clip made in code: silence
    auto key = clip.file.string();
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("cannot play " + key + ": " + Mix_GetError());
    // A failed load is stored as null too, so the file is neither read again nor logged again on
    // later plays.
    chunks[key] = chunk;
    return chunk;
  }

  int MixVolume(const Voice& v) const {
    if (v.mute) return 0;
    // Both factors are clamped before they are multiplied: a volume of 0.5 under a master of 0.5
    // gives 0.25, which is 32 of the mixer's 128.
    float heard = std::clamp(v.volume, 0.0f, 1.0f) * std::clamp(master, 0.0f, 1.0f);
    return static_cast<int>(std::lround(heard * MIX_MAX_VOLUME));
  }

  void Halt(audio::VoiceId id, Voice& v) {
    // The channel may have passed to another voice since, and halting it then would cut that
    // voice's sound.
    if (v.channel >= 0 && v.channel < static_cast<int>(owner.size()) && owner[v.channel] == id) {
      Mix_HaltChannel(v.channel);
      owner[v.channel] = 0;
    }
    v.channel = -1;
    if (v.part) {
      // Freed only after the channel has stopped reading it.
      Mix_FreeChunk(v.part);
      v.part = nullptr;
    }
  }

  // Starts the voice's channel at its position; a silent voice only keeps time.
  void Start(audio::VoiceId id, Voice& v) {
    Halt(id, v);
    if (!v.chunk) return;
    // Sixteen-bit stereo takes 2 * 16 / 8 = 4 bytes a frame.
    int bytesPerFrame = outChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerFrame <= 0) return;
    Uint32 frames = v.chunk->alen / static_cast<Uint32>(bytesPerFrame);
    // At 44100 Hz a position of 1.5 seconds is frame 66150; a negative position counts as the
    // beginning.
    auto startFrame =
        static_cast<Uint32>(std::max(0.0f, v.position) * static_cast<float>(frequency));
    Mix_Chunk* play = v.chunk;
    int loops = v.loop ? -1 : 0;
    if (startFrame > 0) {
      // Nothing is left to play from here, so the voice stays without a channel.
      if (startFrame >= frames) return;
      // The part points into the whole clip's samples without copying them, so the cached chunk
      // must outlive it.
      v.part =
          Mix_QuickLoad_RAW(v.chunk->abuf + static_cast<std::size_t>(startFrame) * bytesPerFrame,
                            (frames - startFrame) * static_cast<Uint32>(bytesPerFrame));
      if (!v.part) return;
      play = v.part;
      loops = 0;  // the rest once; Update loops the whole clip after it
    }
    int ch = Mix_PlayChannel(-1, play, loops);
    if (ch < 0) return;  // every channel busy: the voice keeps time silently
    if (ch >= static_cast<int>(owner.size())) owner.resize(static_cast<std::size_t>(ch) + 1, 0);
    // The mixer hands out a channel whose sound has finished, but its former voice may still name
    // it; that link is cut so the voice cannot change the new sound.
    if (audio::VoiceId previous = owner[ch]; previous && previous != id) {
      if (auto* p = Find(previous); p && p->channel == ch) p->channel = -1;
    }
    owner[ch] = id;
    v.channel = ch;
    // A channel keeps the volume of its last user, so it is set at each start.
    Mix_Volume(ch, MixVolume(v));
    if (v.paused) Mix_Pause(ch);
  }

  void ApplyVolume(const Voice& v) {
    if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(v));
  }
};

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<MixerDevice> device)
    : impl_(std::make_unique<Impl>()) {
  impl_->device = std::move(device);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Loaded clips are converted to the device's format, so the byte offsets in Start need the
  // actual values; the defaults stay if the query fails.
  if (Mix_QuerySpec(&frequency, &format, &channels)) {
    impl_->frequency = frequency;
    impl_->format = format;
    impl_->outChannels = channels;
  }
}

MixerAudioBackend::~MixerAudioBackend() {
  // Voices go first, since their parts point into the chunks freed next. The device is still held
  // by impl_ here, so the mixer is open throughout.
  for (auto& [id, v] : impl_->voices) impl_->Halt(id, v);
  for (auto& [file, chunk] : impl_->chunks)
    if (chunk) Mix_FreeChunk(chunk);
}

audio::VoiceId MixerAudioBackend::CreateVoice() {
  audio::VoiceId id = impl_->next++;
  impl_->voices[id] = {};
  return id;
}

void MixerAudioBackend::DestroyVoice(audio::VoiceId voice) {
  if (auto* v = impl_->Find(voice)) {
    impl_->Halt(voice, *v);
    impl_->voices.erase(voice);
  }
}

void MixerAudioBackend::Play(audio::VoiceId voice, std::shared_ptr<const audio::AudioClip> clip,
                             float position) {
  auto* v = impl_->Find(voice);
  if (!v || !clip) return;
  // Reads the clip before the next line moves it away. The voice's position must be set before
  // Impl::Start, which computes the start frame from it.
  v->chunk = impl_->ChunkFor(*clip);
  v->Start(std::move(clip), position);
  impl_->Start(voice, *v);
}

void MixerAudioBackend::Stop(audio::VoiceId voice) {
  if (auto* v = impl_->Find(voice)) {
    impl_->Halt(voice, *v);
    v->Stop();
  }
}

void MixerAudioBackend::Pause(audio::VoiceId voice) {
  auto* v = impl_->Find(voice);
  if (!v || !v->playing) return;
  v->paused = true;
  if (v->channel >= 0) Mix_Pause(v->channel);
}

void MixerAudioBackend::Resume(audio::VoiceId voice) {
  auto* v = impl_->Find(voice);
  if (!v) return;
  v->paused = false;
  if (v->channel >= 0) Mix_Resume(v->channel);
}

void MixerAudioBackend::Seek(audio::VoiceId voice, float position) {
  auto* v = impl_->Find(voice);
  if (!v) return;
  v->SeekTo(position);
  // A voice that is not playing only takes the new position.
  if (v->playing) impl_->Start(voice, *v);
}

void MixerAudioBackend::SetVolume(audio::VoiceId voice, float volume) {
  if (auto* v = impl_->Find(voice)) {
    v->volume = volume;
    impl_->ApplyVolume(*v);
  }
}

void MixerAudioBackend::SetMute(audio::VoiceId voice, bool mute) {
  if (auto* v = impl_->Find(voice)) {
    v->mute = mute;
    impl_->ApplyVolume(*v);
  }
}

void MixerAudioBackend::SetLoop(audio::VoiceId voice, bool loop) {
  auto* v = impl_->Find(voice);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  // The channel's own loop count changes only by starting it again.
  if (v->playing && v->channel >= 0 && !v->part) impl_->Start(voice, *v);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  impl_->master = volume;
  for (auto& [id, v] : impl_->voices) impl_->ApplyVolume(v);
}

bool MixerAudioBackend::IsPlaying(audio::VoiceId voice) const {
  auto* v = impl_->Find(voice);
  return v && v->running();
}

float MixerAudioBackend::Position(audio::VoiceId voice) const {
  auto* v = impl_->Find(voice);
  return v ? v->position : 0;
}

void MixerAudioBackend::Update(float dt) {
  for (auto& [id, v] : impl_->voices) {
    // The voice's clock, not the mixer, decides when a clip loops or ends, so silent voices follow
    // the same path.
    switch (v.Advance(dt)) {
      case audio::VoiceState::Step::Running:
        break;
      case audio::VoiceState::Step::Looped:
        // A start in the middle has played its rest: loop the whole clip now.
        if (v.part) {
          // Position 0 makes Start play the whole chunk with endless looping instead of cutting
          // another part. The clock's real value, say 0.02 seconds into the new round, is then put
          // back so no time is lost.
          float keep = v.position;
          v.position = 0;
          impl_->Start(id, v);
          v.position = keep;
        }
        break;
      case audio::VoiceState::Step::Ended:
        impl_->Halt(id, v);
        break;
    }
  }
}

// Gives -1 both for an unknown voice and for one that has no channel.
int MixerAudioBackend::ChannelOf(audio::VoiceId voice) const {
  auto* v = impl_->Find(voice);
  return v ? v->channel : -1;
}

int MixerAudioBackend::ChannelVolume(audio::VoiceId voice) const {
  auto* v = impl_->Find(voice);
  if (!v || v->channel < 0) return -1;
  // A volume of -1 asks the mixer for the current value without changing it.
  return Mix_Volume(v->channel, -1);
}

}  // namespace host::desktop
