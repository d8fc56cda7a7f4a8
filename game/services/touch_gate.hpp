// The touch gate: one switch over all input (touches and keys). It keeps its state across
// scene changes, so a screen that closes it before leaving leaves the next one deaf until
// that one opens it.
#pragma once

namespace TouchGate {

// Lets touches and keys through again.
void open();
// Stops every touch and key.
void close();
bool isOpen();

}  // namespace TouchGate
