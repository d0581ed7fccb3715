#pragma once

// The shared bonus types live with the other shared types, at the bottom of the game's headers.
#include "core/BonusType.h"
