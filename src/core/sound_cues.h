#pragma once

#include <QString>

namespace qv {

class Program;

// Builds every sound path once; a number without a voice file takes the hit sound.
void InitSoundPaths(Program& program);

// An effect: played asynchronously (or synchronously when asked), only while SoundEffects is on.
void PlayEffect(Program& program, const QString& path, bool sync = false);

// A caller voice: played synchronously, only while the caller-voice switch (Caller On) is checked.
void PlayVoice(Program& program, const QString& path);

// A sound that no switch gates.
void PlayAlways(Program& program, const QString& path, bool sync = false);

}  // namespace qv
