// The ad plugin interface (initialise, prepare and show placements by name, a listener
// for its events) and the desktop's simulated ad network. Events reach the listener on
// the main thread at the start of a frame. Every request is tagged for child-directed
// treatment with a maximum content rating of G.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/recent_log.hpp"

namespace engine {

class Renderer;

// The events a plugin reports, in the order of the listener interface.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void onAdReceived(const std::string& placement) {}
    virtual void onAdFailedToLoad(const std::string& placement, const std::string& error) {}
    virtual void onFullScreenWillPresent(const std::string& placement) {}
    virtual void onAdDismissed(const std::string& placement) {}
    virtual void onAdWillDismiss(const std::string& placement) {}
    virtual void onUserLeftApp(const std::string& placement) {}
    virtual void onRewardGranted(const std::string& placement, const std::string& currency,
                                 int amount) {}
    virtual void onAdPresented(const std::string& placement) {}
    virtual void onAdFailedToPresent(const std::string& placement) {}
};

// How an ad request is tagged. The defaults are an untagged request: a children's game
// builds every one of its requests with kChildDirectedTags.
struct AdRequestTags {
    bool childDirected = false;
    std::string maxContentRating;
};

// Child-directed treatment, content rated G at most.
inline const AdRequestTags kChildDirectedTags{true, "G"};

class AdPlugin {
  public:
    // One logged call: op "init", "prepare", "show", "listener" or "close".
    struct LogEntry {
        double t;
        std::string op;
        std::string placement;
        std::optional<AdRequestTags> tags;  // what a request (prepare, show) went out with
    };

    virtual ~AdPlugin() = default;
    virtual void initialise() = 0;
    virtual void prepare(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
    virtual void setListener(AdListener* listener) = 0;

    // Engine side: called at the start of every frame with the real frame time (also while
    // the game is paused); delivers due events to the listener.
    virtual void update(double dt) {}
    // Draws the banner and a full-screen ad over the game, in window design units.
    virtual void drawOverlay(Renderer& renderer) {}
    // Offered every input event first; true when the ad took it (a full-screen ad takes all).
    virtual bool takeInput(const InputEvent& e) { return false; }
    // The full-screen placement on screen, or empty.
    virtual std::string showing() const { return {}; }
    virtual bool bannerShown() const { return false; }
    // The newest calls (and how many older ones were dropped).
    virtual const RecentLog<LogEntry>& log() const = 0;
};

// The desktop build's stand-in network. Modes: "fill" (every prepared placement loads
// after `latency` seconds), "nofill" (every one fails with "no fill"), "off" (no ad network:
// the game's requests are only logged; nothing ever loads or shows). The banner draws in the bottom
// 95 units; the full-screen ad covers the game until closed: its close button appears 2 s after the
// ad and fills x 944–1024, y 688–768; a tap there closes it. While it shows, the director is paused
// as in the background and no touch or key reaches the game. Showing uses up a loaded ad (prepare
// it again to show it again); preparing one that is loading or loaded does nothing more; results
// that come before a listener is set wait for it.
class SimulatedAdNetwork : public AdPlugin {
  public:
    enum class Mode { Fill, NoFill, Off };
    // Every request (prepare, show) is built with `tags`.
    SimulatedAdNetwork(Mode mode, double latency, AdRequestTags tags);
    void initialise() override;
    void prepare(const std::string& placement) override;
    void show(const std::string& placement) override;
    void setListener(AdListener* listener) override;
    void update(double dt) override;
    void drawOverlay(Renderer& renderer) override;
    bool takeInput(const InputEvent& e) override;
    std::string showing() const override { return showing_; }
    bool bannerShown() const override { return bannerShown_; }
    const RecentLog<LogEntry>& log() const override { return log_; }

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
    void record(const char* op, const std::string& placement,
                std::optional<AdRequestTags> tags = std::nullopt);
    bool isLoaded(const std::string& placement) const;
    // The pretend-ad pictures, loaded once from the current director's texture cache;
    // false when the assets do not have them (the ads are then drawn as plain shapes).
    bool loadPictures();

    // One pretend-ad picture: its texture id (0 = none) and pixel size.
    struct Picture {
        int id = 0;
        Size size;
    };
    const void* picturesFrom_ = nullptr;  // the texture cache the ids below belong to
    Picture bannerPicture_, fullPicture_, closePicture_;

    Mode mode_;
    double latency_;
    AdRequestTags tags_;
    double clock_ = 0.0;
    bool initialised_ = false;
    AdListener* listener_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::string> loaded_;
    std::vector<Event> undelivered_;  // results kept until a listener is set
    std::vector<Event> outbox_;       // delivered at the next update
    std::string showing_;
    double shownFor_ = 0.0;
    bool bannerShown_ = false;
    RecentLog<LogEntry> log_;
};

}  // namespace engine
