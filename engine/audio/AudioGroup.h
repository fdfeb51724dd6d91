#pragma once
// The volume groups of the mixer: each has its own gain, which the game's
// settings switch at once (sound: effects and interface; music: music).
namespace Engine {

enum class AudioGroup { Effects = 0, Music = 1, Interface = 2 };
inline constexpr int kAudioGroupCount = 3;

} // namespace Engine
