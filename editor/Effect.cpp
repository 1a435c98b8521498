#include "editor/Effect.h"

std::vector<Effect> PlacedEffects;
