#pragma once

// The new-order sound's player lives in its own library, data/audio.so, so
// that Qt Multimedia, the audio server's client and the codecs are loaded
// when the first sound is due instead of at every start of the program.
namespace zunaro {
class AudioPlayerPlugin;
}

// The one symbol the library exports: its process-wide audio plug-in, never
// deleted (the library stays loaded).
extern "C" {
using ZunaroAudioPluginEntry = zunaro::AudioPlayerPlugin* (*)();
}
inline constexpr const char* kAudioPluginEntry = "zunaro_audio_plugin";
