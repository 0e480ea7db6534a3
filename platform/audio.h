#pragma once

// The audio service: mixer with group levels, sources, the listener pause, curves for fades,
// clips synthesized from the records in assets/sounds and assets/music, WAV output.
#include "platform/audio_clip.h"
#include "platform/audio_clip_library.h"
#include "platform/audio_curve.h"
#include "platform/audio_device.h"
#include "platform/audio_engine.h"
#include "platform/audio_listener.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/audio_synth.h"
#include "platform/audio_wav.h"
