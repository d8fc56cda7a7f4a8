// The pretend ad network of the desktop and the tests, on the engine's ad contract
// (engine/ads.hpp): like the exit prompt, it is the host's, drawn above the game through
// the engine's renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/ads.hpp"
#include "engine/geometry.hpp"
#include "host/overlay_drawing.hpp"

namespace engine {
class Director;
}  // namespace engine

namespace host {

// The desktop build's stand-in network. Modes: "fill" (every prepared placement loads
// after `latency` seconds), "nofill" (every one fails with "no fill"), "off" (no ad network:
// the game's requests are only logged; nothing ever loads or shows). The banner draws in the
// bottom 95 units; the full-screen ad covers the game until closed: its close button appears
// 2 s after the ad and fills x 944–1024, y 688–768; a tap there closes it. While it shows,
// the director is paused as in the background and no touch or key reaches the game. Showing
// uses up a loaded ad (prepare it again to show it again); preparing one that is loading or
// loaded does nothing more; results that come before a listener is set wait for it.
class SimulatedAdNetwork : public engine::AdPlugin {
  public:
    enum class Mode { Fill, NoFill, Off };
    // Stamps its log with the director's game time and draws in its window; without a
    // director (tests of the network alone) the time is 0 and the window 1024 × 768.
    SimulatedAdNetwork(Mode mode, double latency, engine::Director* director = nullptr);
    void initialise() override;
    void prepare(const std::string& placement) override;
    void show(const std::string& placement) override;
    void setListener(engine::AdListener* listener) override;
    void update(double dt) override;
    void drawOverlay(engine::Renderer& renderer) override;
    bool takeInput(const engine::InputEvent& e) override;
    std::string showing() const override { return showing_; }
    bool bannerShown() const override { return bannerShown_; }
    const engine::RecentLog<LogEntry>& log() const override { return log_; }

  private:
    struct Pending {
        std::string placement;
        double due;
        bool fills;
    };
    struct Event {
        enum class Kind { Received, Failed, WillPresent, Dismissed, WillDismiss } kind;
        std::string placement;
    };
    void emit(Event::Kind kind, const std::string& placement);
    // Logs a call that reaches no network (init, listener, close).
    void record(const char* op, const std::string& placement);
    // Builds the request a prepare or a show sends, tagged, and logs it with its tags.
    engine::AdRequest request(const char* op, const std::string& placement);
    bool isLoaded(const std::string& placement) const;
    // The pretend-ad pictures, loaded once through the director's texture device; false
    // when the assets do not have them (the ads are then drawn as plain shapes).
    bool loadPictures();

    engine::Director* director_;
    bool picturesLoaded_ = false;
    overlay::Texture bannerPicture_, fullPicture_, closePicture_;

    Mode mode_;
    double latency_;
    double clock_ = 0.0;
    bool initialised_ = false;
    engine::AdListener* listener_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::string> loaded_;
    std::vector<Event> undelivered_;  // results kept until a listener is set
    std::vector<Event> outbox_;       // delivered at the next update
    std::string showing_;
    double shownFor_ = 0.0;
    bool bannerShown_ = false;
    engine::RecentLog<LogEntry> log_;
};

}  // namespace host
