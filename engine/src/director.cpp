// The director: the six phases of a frame, scene replacement (direct and with a fade),
// pause, drawing, and the process-wide director pointer.
#include "engine/director.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "action_manager.hpp"
#include "action_timed.hpp"
#include "current_director.hpp"
#include "engine/renderer.hpp"
#include "texture_cache.hpp"

namespace engine {

namespace {
Director* gDirector = nullptr;
constexpr Color kBlack{0, 0, 0, 255};
}  // namespace

Director* currentDirector() {
    return gDirector;
}

Director& director() {
    if (!gDirector) {
        std::fprintf(stderr, "engine: no director has been set\n");
        std::abort();
    }
    return *gDirector;
}

void setDirector(Director* d) {
    gDirector = d;
}

Director::Director(Platform& platform)
    : platform_(platform),
      actions_(std::make_unique<ActionManager>()),
      audio_(platform.audio()),
      store_(std::make_unique<Store>()),
      textures_(std::make_unique<TextureCache>(platform.textures())),
      renderer_(std::make_unique<Renderer>(platform.render())) {
    audio_.setClock(&time_);
    if (!gDirector) gDirector = this;
}

Director::~Director() {
    // Scenes go first, while this director is the one their nodes report to.
    Director* previous = gDirector;
    gDirector = this;
    clearGraveyard();
    requested_.reset();
    dropSnapshot();
    outgoing_.reset();
    running_.reset();
    clearGraveyard();
    gDirector = previous == this ? nullptr : previous;
}

bool Director::openView(const std::string& title) {
    viewName_ = title;
    if (platform_.hasWindow()) return true;
    return platform_.openWindow(title, static_cast<int>(design_.width),
                                static_cast<int>(design_.height));
}

bool Director::hasView() const {
    return platform_.hasWindow();
}

void Director::setDesignResolution(float width, float height) {
    design_ = {width, height};
}

// ---- Scenes ----------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    enterScene(running_.get());
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    // The last request wins; an earlier one that never entered just goes away.
    if (requested_) deferDestroy(std::move(requested_));
    requested_ = std::move(scene);
    requestedFade_ = 0.0;
}

void Director::replaceSceneWithFade(double duration, std::unique_ptr<Scene> scene) {
    replaceScene(std::move(scene));
    requestedFade_ = duration > 0.0 ? duration : 0.0;
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

const FadeState* Director::fade() const {
    return fade_.get();
}

void Director::enterScene(Scene* scene) {
    if (!scene || scene->isRunning()) return;
    ++scenesEntered_;
    scene->onEnter();
}

void Director::advanceFade(double dt) {
    if (!fade_) return;
    fade_->elapsed += dt;
    // Once the first half is over the outgoing scene shows no more.
    if (fade_->elapsed + detail::kTimeEpsilon >= fade_->duration * 0.5) dropSnapshot();
    if (fade_->elapsed + detail::kTimeEpsilon >= fade_->duration) finishFade();
}

void Director::finishFade() {
    dropSnapshot();
    if (outgoing_) graveyard_.push_back(std::move(outgoing_));
    fade_.reset();
    purgePending_ = true;
}

void Director::applyPendingReplacement() {
    if (!requested_ || fade_) return;
    std::unique_ptr<Scene> next = std::move(requested_);
    const double duration = requestedFade_;
    requestedFade_ = 0.0;
    if (running_) {
        // The outgoing scene stops here: no more timers, actions or input for it.
        running_->onExit();
        dispatcher_.forgetScene(running_.get());
        if (duration > 0.0) {
            outgoing_ = std::move(running_);
        } else {
            graveyard_.push_back(std::move(running_));
            purgePending_ = true;
        }
    }
    running_ = std::move(next);
    if (duration > 0.0 && outgoing_) {
        dropSnapshot();
        fade_ = std::make_unique<FadeState>();
        Layer* layer = running_ ? running_->mainLayer() : nullptr;
        fade_->to = layer ? layer->className() : "Scene";
        fade_->duration = duration;
    }
    // The incoming scene enters now, at the start of its fade if it has one.
    enterScene(running_.get());
}

// ---- Pause -----------------------------------------------------------------------------

void Director::pause() {
    ++paused_;
}

void Director::resume() {
    if (paused_ > 0) --paused_;
}

// ---- The loop --------------------------------------------------------------------------

void Director::deliverInput(const InputEvent& e) {
    using T = InputEvent::Type;
    if (e.type == T::Background || e.type == T::Foreground || e.type == T::Quit) {
        if (lifecycle_) lifecycle_(e.type);
        return;
    }
    // A cancel frees its listeners whatever covers the screen.
    if (e.type == T::TouchCancel) {
        dispatcher_.deliver(e, running_.get());
        return;
    }
    if (ads_ && ads_->takeInput(e)) return;
    // A paused game (the app in the background) receives no touches or keys, as on a
    // phone; they are dropped, not kept for its return. A full-screen ad, which pauses the
    // game too, has had its look above.
    if (isPaused()) return;
    // While a fade runs nothing is delivered, and the gate is left as it is.
    if (fade_) return;
    dispatcher_.deliver(e, running_.get());
}

void Director::syncAdPause() {
    const bool showing = ads_ && !ads_->showing().empty();
    if (showing && !adPaused_) {
        // The ad takes every touch from here on, the lifting fingers' too.
        cancelTouches();
        pause();
        adPaused_ = true;
    } else if (!showing && adPaused_) {
        resume();
        adPaused_ = false;
    }
}

void Director::runFrame(double dt) {
    inFrame_ = true;
    ++frame_;
    time_ += dt;
    lastDt_ = dt;
    scheduler_.setFrame(frame_);
    actions_->setFrame(frame_);
    const float step = static_cast<float>(dt);

    // (1) Input and ad events.
    input_.clear();
    platform_.pollInput(input_);
    for (const InputEvent& e : dispatcher_.takeQueue()) input_.push_back(e);
    for (std::size_t i = 0; i < input_.size(); ++i) deliverInput(input_[i]);
    if (ads_) {
        ads_->update(dt);
        syncAdPause();
    }

    const bool live = !isPaused();
    if (live) {
        // (2) Actions, (3) every-frame timers, (4) due timers.
        actions_->step(step);
        scheduler_.runEveryFrame(frame_);
        scheduler_.runDue(step, frame_);
    }

    // (5) Scene replacement (a running fade first moves on, and may end here).
    advanceFade(live ? dt : 0.0);
    applyPendingReplacement();

    // (6) Drawing.
    if (platform_.render().wantsFrame()) drawFrame();

    clearGraveyard();
    if (purgePending_) {
        textures_->purgeUnused();
        purgePending_ = false;
    }
    inFrame_ = false;
}

void Director::clearGraveyard() {
    // Destructors may remove more nodes; keep going until nothing is left.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Node>> dead;
        dead.swap(graveyard_);
        dead.clear();
    }
}

void Director::drawFrame() {
    Renderer& r = *renderer_;
    r.begin(kBlack);
    const Affine identity;
    // While the old scene still shows, the incoming one is handed over unseen, so that the
    // backend can have its pictures ready when it appears.
    if (fade_ && outgoing_ && running_ &&
        fade_->elapsed + detail::kTimeEpsilon < fade_->duration * 0.5) {
        r.setPreparing(true);
        running_->visit(r, identity);
        r.setPreparing(false);
    }
    if (fade_) {
        // First half: the old scene darkens; second half: the new one comes out of black.
        const double half = fade_->duration * 0.5;
        double black;
        if (fade_->elapsed + detail::kTimeEpsilon < half && outgoing_) {
            drawOutgoing(r, identity);
            black = half > 0.0 ? fade_->elapsed / half : 1.0;
        } else {
            if (running_) running_->visit(r, identity);
            black = half > 0.0 ? 1.0 - std::max(0.0, fade_->elapsed - half) / half : 0.0;
        }
        black = black < 0.0 ? 0.0 : (black > 1.0 ? 1.0 : black);
        r.fillRect(Rect{{0.0f, 0.0f}, design_},
                   Color{0, 0, 0, static_cast<unsigned char>(black * 255.0 + 0.5)});
    } else if (running_) {
        running_->visit(r, identity);
    }
    if (ads_) ads_->drawOverlay(r);
    if (overlay_) overlay_(r);
    r.end();
}

void Director::drawOutgoing(Renderer& r, const Affine& world) {
    // The outgoing scene is frozen: it is drawn once into the device's snapshot, which the
    // later frames of the first half show instead.
    RenderDevice& device = platform_.render();
    r.flush();
    if (snapshot_ && device.drawSnapshot()) return;
    snapshot_ = device.beginSnapshot();
    outgoing_->visit(r, world);
    r.flush();
    if (snapshot_) device.endSnapshot();
}

void Director::dropSnapshot() {
    if (!snapshot_) return;
    platform_.render().dropSnapshot();
    snapshot_ = false;
}

bool Director::saveScreenshot(const std::string& path) {
    drawFrame();
    return platform_.render().saveScreenshot(path);
}

// ---- Services --------------------------------------------------------------------------

void Director::setStore(std::unique_ptr<Store> store) {
    store_ = store ? std::move(store) : std::make_unique<Store>();
}

void Director::forgetNode(Node* node) {
    actions_->removeAll(node);
    scheduler_.unscheduleAll(node);
    dispatcher_.forgetNode(node);
}

void Director::deferDestroy(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

}  // namespace engine
