// The SDL2 window, renderer, clock and input translation.
#include "sdl/sdl_platform.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <thread>

#include "files/settings_file.hpp"
#include "sdl/sdl_first_window.hpp"
#include "sdl/sdl_renderer_choice.hpp"

namespace sdlbackend {

namespace {

// Texts are drawn at twice their size so that they stay sharp in a larger window; the
// software renderer draws a frame of at most the design size, so there they are drawn at
// their own (a quarter of the memory and of the painting).
constexpr float kTextScale = 2.0f;
// The longest real-time step a window frame may take (after a stall, say).
constexpr double kLongestStep = 0.1;
// How often a window in the background looks for its return.
constexpr auto kBackgroundNap = std::chrono::milliseconds(50);

engine::InputEvent event(engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    return e;
}

void requestGlBuffers(const engine::GLContextAttrs& gl) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
}

}  // namespace

bool SdlPlatform::startVideo(std::string& why) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Asking SDL would try every driver (and let some print errors of their own).
    const bool named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!named && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; unless one was asked
    // for by name (SDL_VIDEODRIVER), that means there is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                   SDL_strcmp(driver, "evdev") == 0);
    if (invisible && !named) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        why = "neither X11 nor Wayland could be reached";
        return false;
    }
    return true;
}

SdlPlatform::SdlPlatform(SdlPlatformOptions options)
    : options_(std::move(options)),
      assets_(options_.assetDir),
      textures_(SdlTextureTable::Decode::Ahead, kTextScale, assets_),
      render_(textures_, design_),
      start_(SDL_GetPerformanceCounter()) {
    render_.setWantsFrames(true);
}

SdlPlatform::~SdlPlatform() {
    render_.setRenderer(nullptr);
    render_.setSpareTimeWork({});
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::AudioDevice& SdlPlatform::audio() {
    // Opened on first use (the director asks for it when it is made), after video.
    if (!audio_) {
        audio_ = std::make_unique<SdlAudioDevice>(assets_);
        // The effects preloaded are decoded in what a frame's pictures leave of its time.
        render_.setSpareTimeWork([audio = audio_.get()](double ms) { audio->prepare(ms); });
    }
    return *audio_;
}

namespace {

// Decoded pictures, texts and sounds are large and come and go with the screens. glibc
// maps a large block of its own only below a threshold that rises to the size of the
// largest one freed; past that, such blocks come from the heap, which keeps what a screen
// left behind (about 9 MB more at the peak of a walk through every screen). A fixed
// threshold gives each its own mapping, returned to the system when freed.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why) {
    if (!options.assetDir.empty()) files::warnIfNoAssetDirectory(options.assetDir);
    keepLargeBlocksMapped();
    if (!SdlPlatform::startVideo(why)) return nullptr;
    return std::make_unique<SdlPlatform>(options);
}

void SdlPlatform::pace(double interval) {
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    const auto now = std::chrono::steady_clock::now();
    if (nextFrameDue_ > now) std::this_thread::sleep_until(nextFrameDue_);
    nextFrameDue_ = std::max(nextFrameDue_, now) + step;
}

int SdlPlatform::run(engine::LoopClient& client) {
    if (!client.init()) return 1;
    auto last = std::chrono::steady_clock::now();
    while (!client.done()) {
        const auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        client.frame(std::clamp(dt, 0.0, kLongestStep));
        if (client.paused()) std::this_thread::sleep_for(kBackgroundNap);
    }
    client.quit();
    return 0;
}

std::unique_ptr<engine::SettingsStorage> SdlPlatform::openSettings(const std::string& name) {
    return files::openSettingsFile(options_.dataDir, name);
}

bool SdlPlatform::openWindow(const std::string& title, int width, int height) {
    if (window_) return true;
    std::string why;
    if (!startVideo(why)) {
        std::fprintf(stderr, "window: %s\n", why.c_str());
        return false;
    }
    requestGlBuffers(options_.gl);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The first window: the largest of the design's shape that fits the display.
    const SDL_Point size = firstWindowSize(width, height);
    ChosenWindow chosen;
    if (!openChosenWindow(rendererChoiceNamed(options_.renderer).value_or(RendererChoice::Auto),
                          title, size.x, size.y, flags, chosen, why)) {
        std::fprintf(stderr, "window: %s\n", why.c_str());
        return false;
    }
    window_ = chosen.window;
    renderer_ = chosen.renderer;
    rendererName_ = chosen.name;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        textures_.setTextScale(1.0f);
    if (!options_.fullscreen) fitFirstWindow(window_, width, height);
    render_.setRenderer(renderer_);
    return true;
}

double SdlPlatform::now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::setDesignSize(engine::Size design) {
    design_ = design;
    render_.setDesignSize(design);
}

void SdlPlatform::present() {
    if (!renderer_ || !render_.hasUnpresentedFrame()) return;
    render_.present();
    // The frame is on screen before the next screens' pictures take the rest of its time.
    render_.workAhead();
}

bool SdlPlatform::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::toggleFullscreen() {
    if (window_)
        SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

engine::Vec2 SdlPlatform::windowToDesign(int x, int y) const {
    int w = 1, h = 1;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    return {static_cast<float>(x) * design_.width / static_cast<float>(w),
            design_.height - static_cast<float>(y) * design_.height / static_cast<float>(h)};
}

void SdlPlatform::cancelTouches(std::vector<engine::InputEvent>& out) {
    engine::InputEvent e = event(engine::InputEvent::Type::TouchCancel);
    e.touchId = engine::kEveryTouch;
    out.push_back(e);
    mouseDown_ = false;
}

namespace {

// The keys of keyboard and switch play (Other for every other key).
engine::Key playKey(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_TAB:
            return (k.mod & KMOD_SHIFT) ? engine::Key::BackTab : engine::Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        default:
            return engine::Key::Other;
    }
}

}  // namespace

void SdlPlatform::translate(const SDL_Event& ev, std::vector<engine::InputEvent>& out) {
    using T = engine::InputEvent::Type;
    switch (ev.type) {
        case SDL_QUIT:
            out.push_back(event(T::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The system takes the fingers away first (a call, a notification).
            cancelTouches(out);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            out.push_back(event(T::Background));
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            out.push_back(event(T::Foreground));
            break;
        case SDL_WINDOWEVENT:
            // The window system may have lost what the window showed: all of it is shown
            // with the next frame.
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                ev.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                render_.showWholeNext();
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Another window took the input: no up will come for a held touch.
                cancelTouches(out);
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                out.push_back(event(T::Background));
            } else if ((ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                        ev.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                       minimised_) {
                minimised_ = false;
                out.push_back(event(T::Foreground));
            }
            break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) toggleFullscreen();
            // Keyboard play's keys go down and up; Tab repeats while held, the others not.
            if (const engine::Key k = playKey(ev.key.keysym); k != engine::Key::Other) {
                const bool tab = k == engine::Key::Tab || k == engine::Key::BackTab;
                if (ev.key.repeat && !tab) break;
                engine::InputEvent e = event(T::KeyPressed);
                e.key = k;
                out.push_back(e);
            }
            break;
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                engine::InputEvent e = event(T::KeyReleased);
                e.key = engine::Key::Back;
                out.push_back(e);
            } else if (const engine::Key k = playKey(ev.key.keysym); k != engine::Key::Other) {
                engine::InputEvent e = event(T::KeyReleased);
                e.key = k;
                out.push_back(e);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; skip the mouse events SDL makes from them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            if ((ev.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break;
            mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
            {
                engine::InputEvent e = event(mouseDown_ ? T::TouchDown : T::TouchUp);
                e.point = windowToDesign(ev.button.x, ev.button.y);
                out.push_back(e);
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                engine::InputEvent e = event(T::TouchMove);
                e.point = windowToDesign(ev.motion.x, ev.motion.y);
                out.push_back(e);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            engine::InputEvent e = event(ev.type == SDL_FINGERDOWN ? T::TouchDown
                                         : ev.type == SDL_FINGERUP ? T::TouchUp
                                                                   : T::TouchMove);
            // Finger ids are 1 and up; 0 is the mouse's.
            e.touchId = static_cast<int>(ev.tfinger.fingerId & 0x3fffffff) + 1;
            e.point = {ev.tfinger.x * design_.width, (1.0f - ev.tfinger.y) * design_.height};
            out.push_back(e);
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::pollInput(std::vector<engine::InputEvent>& out) {
    if (!window_) return;
    // A frame begins with its input: building a screen in its update leaves less of the
    // frame to decode ahead in.
    render_.startFrameClock();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) translate(ev, out);
}

}  // namespace sdlbackend
