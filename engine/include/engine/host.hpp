// Calls from the game into the host program (on a phone, the activity through the
// native-to-Java bridge; on desktop, the desktop host).
#pragma once

#include <string>

namespace engine {

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    // Calls the host's static method `name` with JNI-style `signature` ("()V");
    // false when the host has no such method (nothing happens then).
    virtual bool callStaticVoidMethod(const std::string& name, const std::string& signature) = 0;
    // How many times each method was called (state dumps show "exitpopup").
    virtual int callCount(const std::string& name) const = 0;
};

}  // namespace engine
