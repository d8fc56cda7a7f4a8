// The application object the engine calls at launch and when the app goes to the
// background and returns. The game subclasses it.
#pragma once

namespace engine {

// Bits of each buffer the game asks for before the window exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
  public:
    virtual ~Application() = default;
    virtual GLContextAttrs glContextAttributes() const { return {}; }
    // Runs the start-up; returns true when the game is ready.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
