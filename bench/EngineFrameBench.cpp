// Cost of one engine frame over a large scene: ns per object per frame.
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/HeadlessHostServices.h"

#include <benchmark/benchmark.h>
