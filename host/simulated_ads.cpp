// The host's stand-in ad network: placements load (or fail) after a latency, results
// reach the listener at the start of a frame, the banner draws in the bottom 95 units and
// a full-screen ad covers the game, pausing it, until its close button is tapped.
//
// Rules kept deliberately simple:
// - A prepare of a placement that is already loading or loaded is logged and changes
//   nothing (so a listener that prepares on every event does not loop for ever).
// - Showing a placement uses up its loaded ad: to show it again it must be prepared again.
//   The banner, once shown, stays on screen.
// - "home" is the banner; every other placement is full-screen.
// - Events that happen while no listener is set are kept and reported, in order, at the
//   first frame after a listener is set.
// - While a full-screen ad shows (showing() is not empty) the director pauses the game,
//   as on a phone where the ad is a screen of its own; closing it resumes the game.
// - The ads are drawn as pictures that say they are pretend ads ("sim_ad_banner.png",
//   "sim_ad_full.png", "sim_ad_close.png") when the assets have them, else as plain shapes.
#include "host/simulated_ads.hpp"

#include <algorithm>

#include "engine/director.hpp"
#include "engine/platform.hpp"
#include "engine/renderer.hpp"
#include "host/overlay_drawing.hpp"

namespace host {

using engine::AdListener;
using engine::Color;
using engine::InputEvent;
using engine::Rect;
using engine::Renderer;
using engine::Size;

namespace {

constexpr const char* kBannerPlacement = "home";
constexpr float kBannerHeight = 95.0f;
// The close button appears this long after the full-screen ad and fills the top-right
// 80 × 80 corner of the window.
constexpr double kCloseDelay = 2.0;
constexpr float kCloseSize = 80.0f;

constexpr Color kBannerColor{236, 240, 244, 255};
constexpr Color kBannerEdge{120, 132, 148, 255};
constexpr Color kFullScreenColor{24, 30, 44, 255};
constexpr Color kFullScreenPanel{64, 92, 140, 255};
constexpr Color kCloseColor{210, 214, 220, 255};
constexpr Color kCloseCross{40, 40, 40, 255};

constexpr const char* kBannerPicture = "sim_ad_banner.png";
constexpr const char* kFullScreenPicture = "sim_ad_full.png";
constexpr const char* kClosePicture = "sim_ad_close.png";

// The window in design units, and the game time the log is stamped with; the network
// also works without a director.
Size windowSize(const engine::Director* d) {
    return d ? d->getWinSize() : Size{1024.0f, 768.0f};
}

double gameTime(const engine::Director* d) {
    return d ? d->time() : 0.0;
}

Rect closeButtonBox(const engine::Director* d) {
    Size win = windowSize(d);
    return Rect{{win.width - kCloseSize, win.height - kCloseSize}, {kCloseSize, kCloseSize}};
}

bool isBanner(const std::string& placement) {
    return placement == kBannerPlacement;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Mode mode, double latency, engine::Director* director)
    : director_(director), mode_(mode), latency_(std::max(0.0, latency)) {}

void SimulatedAdNetwork::record(const char* op, const std::string& placement) {
    log_.push_back(LogEntry{gameTime(director_), op, placement, std::nullopt});
}

engine::AdRequest SimulatedAdNetwork::request(const char* op, const std::string& placement) {
    // Every request goes out tagged for child-directed treatment, rated G at most; the log
    // keeps the tags of the request itself.
    engine::AdRequest r{placement, engine::childDirectedTags()};
    log_.push_back(LogEntry{gameTime(director_), op, placement, r.tags});
    return r;
}

bool SimulatedAdNetwork::isLoaded(const std::string& placement) const {
    return std::find(loaded_.begin(), loaded_.end(), placement) != loaded_.end();
}

void SimulatedAdNetwork::emit(Event::Kind kind, const std::string& placement) {
    (listener_ ? outbox_ : undelivered_).push_back(Event{kind, placement});
}

void SimulatedAdNetwork::initialise() {
    record("init", "");
    initialised_ = true;
}

void SimulatedAdNetwork::prepare(const std::string& placement) {
    request("prepare", placement);
    if (mode_ == Mode::Off) return;
    bool loading = std::any_of(pending_.begin(), pending_.end(),
                               [&](const Pending& p) { return p.placement == placement; });
    if (loading || isLoaded(placement)) return;
    pending_.push_back(Pending{placement, clock_ + latency_, mode_ == Mode::Fill});
}

void SimulatedAdNetwork::show(const std::string& placement) {
    request("show", placement);
    if (mode_ == Mode::Off || !isLoaded(placement)) return;
    if (isBanner(placement)) {
        loaded_.erase(std::find(loaded_.begin(), loaded_.end(), placement));
        bannerShown_ = true;
        return;
    }
    // One full-screen ad at a time; the one on screen keeps it.
    if (!showing_.empty()) return;
    loaded_.erase(std::find(loaded_.begin(), loaded_.end(), placement));
    showing_ = placement;
    shownFor_ = 0.0;
    emit(Event::Kind::WillPresent, placement);
}

void SimulatedAdNetwork::setListener(AdListener* listener) {
    record("listener", "");
    listener_ = listener;
    if (!listener_) return;
    outbox_.insert(outbox_.end(), undelivered_.begin(), undelivered_.end());
    undelivered_.clear();
}

void SimulatedAdNetwork::update(double dt) {
    clock_ += dt;
    if (!showing_.empty()) shownFor_ += dt;

    // Loads that are due, in the order they were asked for.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > clock_) {
            ++it;
            continue;
        }
        if (it->fills) {
            loaded_.push_back(it->placement);
            emit(Event::Kind::Received, it->placement);
        } else {
            emit(Event::Kind::Failed, it->placement);
        }
        it = pending_.erase(it);
    }

    // Deliver what was there at the start of this frame; events that the listener causes
    // while it runs wait for the next frame.
    if (!listener_ || outbox_.empty()) return;
    std::vector<Event> batch;
    batch.swap(outbox_);
    for (const Event& e : batch) {
        switch (e.kind) {
            case Event::Kind::Received:
                listener_->onAdReceived(e.placement);
                break;
            case Event::Kind::Failed:
                listener_->onAdFailedToLoad(e.placement, "no fill");
                break;
            case Event::Kind::WillPresent:
                listener_->onFullScreenWillPresent(e.placement);
                break;
            case Event::Kind::WillDismiss:
                listener_->onAdWillDismiss(e.placement);
                break;
            case Event::Kind::Dismissed:
                listener_->onAdDismissed(e.placement);
                break;
        }
    }
}

bool SimulatedAdNetwork::takeInput(const InputEvent& e) {
    if (showing_.empty()) return false;
    bool touch = e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::TouchMove ||
                 e.type == InputEvent::Type::TouchUp;
    bool key = e.type == InputEvent::Type::KeyReleased;
    if (!touch && !key) return false;  // background, foreground and quit still reach the app
    if (e.type == InputEvent::Type::TouchUp && shownFor_ >= kCloseDelay &&
        closeButtonBox(director_).containsPoint(e.point)) {
        std::string closed = showing_;
        record("close", closed);
        showing_.clear();
        shownFor_ = 0.0;
        emit(Event::Kind::WillDismiss, closed);
        emit(Event::Kind::Dismissed, closed);
    }
    return true;
}

bool SimulatedAdNetwork::loadPictures() {
    if (!director_) return false;
    if (!picturesLoaded_) {
        picturesLoaded_ = true;
        // Looked up once; a missing picture is no error here, only a plainer ad. The
        // textures last as long as the device.
        engine::TextureDevice& device = director_->platform().textures();
        bannerPicture_ = overlay::loadPicture(device, kBannerPicture);
        fullPicture_ = overlay::loadPicture(device, kFullScreenPicture);
        closePicture_ = overlay::loadPicture(device, kClosePicture);
    }
    return bannerPicture_ && fullPicture_ && closePicture_;
}

void SimulatedAdNetwork::drawOverlay(Renderer& renderer) {
    Size win = windowSize(director_);
    const Rect bannerBox{{0.0f, 0.0f}, {win.width, kBannerHeight}};
    const Rect fullBox{{0.0f, 0.0f}, win};
    const bool closable = shownFor_ >= kCloseDelay;
    if ((bannerShown_ || !showing_.empty()) && loadPictures()) {
        if (bannerShown_) overlay::drawOver(renderer, bannerPicture_, bannerBox);
        if (showing_.empty()) return;
        overlay::drawOver(renderer, fullPicture_, fullBox);
        if (closable) overlay::drawOver(renderer, closePicture_, closeButtonBox(director_));
        return;
    }
    if (bannerShown_) {
        renderer.fillRect(bannerBox, kBannerEdge);
        renderer.fillRect(Rect{{4.0f, 4.0f}, {win.width - 8.0f, kBannerHeight - 8.0f}},
                          kBannerColor);
    }
    if (showing_.empty()) return;
    renderer.fillRect(fullBox, kFullScreenColor);
    renderer.fillRect(
        Rect{{win.width * 0.15f, win.height * 0.2f}, {win.width * 0.7f, win.height * 0.6f}},
        kFullScreenPanel);
    if (!closable) return;
    Rect box = closeButtonBox(director_);
    renderer.fillRect(box, kCloseColor);
    // A cross of small squares along both diagonals.
    constexpr int kSteps = 12;
    constexpr float kDot = 6.0f;
    float inset = 16.0f, span = kCloseSize - 2.0f * inset - kDot;
    for (int i = 0; i <= kSteps; ++i) {
        float f = span * static_cast<float>(i) / kSteps;
        float x = box.minX() + inset + f;
        renderer.fillRect(Rect{{x, box.minY() + inset + f}, {kDot, kDot}}, kCloseCross);
        renderer.fillRect(Rect{{x, box.maxY() - inset - kDot - f}, {kDot, kDot}}, kCloseCross);
    }
}

}  // namespace host
