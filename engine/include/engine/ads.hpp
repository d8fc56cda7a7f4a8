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

// How a request is tagged. Untagged unless the plugin that builds the request tags it, so
// that a request built without its tags shows as such.
struct AdRequestTags {
    bool childDirected = false;
    std::string maxContentRating;  // empty: no ceiling asked for
};
// What every request of this game asks for: child-directed treatment, rated G at most.
inline AdRequestTags childDirectedTags() {
    return AdRequestTags{true, "G"};
}

// One request to the network: a placement to load or to show, with its tags.
struct AdRequest {
    std::string placement;
    AdRequestTags tags;
};

class AdPlugin {
  public:
    // One logged call: op "init", "prepare", "show", "listener" or "close". A prepare or a
    // show is a request and carries the tags of the request as it was built; the other
    // calls reach no network and carry none.
    struct LogEntry {
        double t;
        std::string op;
        std::string placement;
        std::optional<AdRequestTags> tags;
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

}  // namespace engine
