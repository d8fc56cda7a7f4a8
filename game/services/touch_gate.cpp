// The touch gate, on the engine's event dispatcher switch.
#include "services/touch_gate.hpp"

#include "engine/director.hpp"

namespace TouchGate {

void open() {
    engine::director().eventDispatcher().setEnabled(true);
}

void close() {
    engine::director().eventDispatcher().setEnabled(false);
}

bool isOpen() {
    return engine::director().eventDispatcher().isEnabled();
}

}  // namespace TouchGate
