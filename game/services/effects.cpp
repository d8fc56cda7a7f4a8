// The shared effects, played through the engine's audio.
#include "services/effects.hpp"

#include "engine/director.hpp"

namespace Effects {

void click() {
    engine::director().audio().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);
}

void sparkle() {
    engine::director().audio().playEffect(kSparkle, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace Effects
