#include "editor_state/Effect.h"

PlacedList<Effect> PlacedEffects;
