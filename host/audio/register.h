#pragma once

namespace host::audio {

// Registers the component types "AudioSource" and "AudioListener" for
// templates and the resource loader of audio clips. Safe to call more than
// once; audio sources call it themselves.
void RegisterAudioComponents();

}  // namespace host::audio
