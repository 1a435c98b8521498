#include "editor/Effect.h"

PlacedList<Effect> PlacedEffects;
