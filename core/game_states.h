#pragma once

// The eight state objects, one per GameState value, for the machine that registers them all.
#include "core/game_over_state.h"
#include "core/intro_state.h"
#include "core/menu_state.h"
#include "core/none_state.h"
#include "core/pause_state.h"
#include "core/play_state.h"
#include "core/safezone_state.h"
#include "core/tutorial_state.h"
