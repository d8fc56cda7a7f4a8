// The renderer choice on SDL: the OpenGL probe (EGL in a child process) and the two ways
// of opening the window.
#include "sdl/sdl_renderer_choice.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sdlbackend {

namespace {

constexpr int kProbeMs = 2000;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GlGetString = const unsigned char* (*)(unsigned);

// EGL, loaded at run time (only the probe needs it); the values of egl.h.
constexpr int kEglRenderableType = 0x3040, kEglOpenGlBit = 0x0008, kEglNone = 0x3038;
constexpr unsigned kEglOpenGlApi = 0x30A2;
using EglGetDisplay = void* (*)(void*);
using EglInitialize = unsigned (*)(void*, int*, int*);
using EglBindApi = unsigned (*)(unsigned);
using EglChooseConfig = unsigned (*)(void*, const int*, void**, int, int*);
using EglCreateContext = void* (*)(void*, void*, void*, const int*);
using EglMakeCurrent = unsigned (*)(void*, void*, void*, void*);
using EglGetProcAddress = void* (*)(const char*);

// GL_RENDERER of a context made through EGL with no surface, or "".
std::string eglRenderer() {
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl) return "";
    auto sym = [egl](const char* name) { return dlsym(egl, name); };
    const auto getDisplay = reinterpret_cast<EglGetDisplay>(sym("eglGetDisplay"));
    const auto initialize = reinterpret_cast<EglInitialize>(sym("eglInitialize"));
    const auto bindApi = reinterpret_cast<EglBindApi>(sym("eglBindAPI"));
    const auto chooseConfig = reinterpret_cast<EglChooseConfig>(sym("eglChooseConfig"));
    const auto createContext = reinterpret_cast<EglCreateContext>(sym("eglCreateContext"));
    const auto makeCurrent = reinterpret_cast<EglMakeCurrent>(sym("eglMakeCurrent"));
    const auto getProcAddress = reinterpret_cast<EglGetProcAddress>(sym("eglGetProcAddress"));
    if (!getDisplay || !initialize || !bindApi || !chooseConfig || !createContext || !makeCurrent ||
        !getProcAddress)
        return "";
    void* display = getDisplay(nullptr);
    int major = 0, minor = 0;
    if (!display || !initialize(display, &major, &minor) || !bindApi(kEglOpenGlApi)) return "";
    const int attributes[] = {kEglRenderableType, kEglOpenGlBit, kEglNone};
    void* config = nullptr;
    int configs = 0;
    if (!chooseConfig(display, attributes, &config, 1, &configs) || configs < 1) return "";
    void* context = createContext(display, config, nullptr, nullptr);
    if (!context || !makeCurrent(display, nullptr, nullptr, context)) return "";
    const auto getString = reinterpret_cast<GlGetString>(getProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Asks EGL in a child process, so that the OpenGL stack it loads (tens of MB with Mesa)
// never stays in the game's memory; the child has its own display connection and ends
// with _exit, touching nothing of SDL's.
std::string probeInChild() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "";
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string name = eglRenderer();
        const ssize_t written = write(fds[1], name.data(), name.size());
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string name;
    char buffer[256];
    pollfd wait{fds[0], POLLIN, 0};
    // A driver that hangs must not hold the game: at most two seconds.
    while (poll(&wait, 1, kProbeMs) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        name.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return name;
}

// The software renderer drawing into the window's own surface, shown without OpenGL.
bool openSoftware(const std::string& title, int width, int height, Uint32 flags,
                  ChosenWindow& out) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!out.window) return false;
    out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    out.name = "software";
    return out.renderer != nullptr;
}

// An OpenGL window with the accelerated renderer (SDL's pick, or SDL_RENDER_DRIVER's).
bool openAccelerated(const std::string& title, int width, int height, Uint32 flags,
                     ChosenWindow& out) {
    out.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags | SDL_WINDOW_OPENGL);
    if (!out.window) return false;
    out.renderer =
        SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (out.renderer && SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name)
        out.name = info.name;
    return out.renderer != nullptr;
}

void close(ChosenWindow& out) {
    if (out.renderer) SDL_DestroyRenderer(out.renderer);
    if (out.window) SDL_DestroyWindow(out.window);
    out.renderer = nullptr;
    out.window = nullptr;
}

bool softwareAskedByName() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

}  // namespace

std::string probeGlRenderer() {
    // Once a process: the machine's OpenGL does not change.
    static const std::string found = probeInChild();
    return found;
}

bool openChosenWindow(RendererChoice choice, const std::string& title, int width, int height,
                      Uint32 flags, ChosenWindow& out, std::string& why) {
    bool software = choice == RendererChoice::Software;
    if (choice == RendererChoice::Auto) {
        // SDL_RENDER_DRIVER=software asks for the software renderer without a probe.
        if (softwareAskedByName()) {
            software = true;
        } else {
            out.glRenderer = probeGlRenderer();
            software = out.glRenderer.empty() || isSoftwareRasteriser(out.glRenderer);
        }
    }
    const bool opened = software ? openSoftware(title, width, height, flags, out)
                                 : openAccelerated(title, width, height, flags, out);
    if (opened) return true;
    // Whatever failed, the other way may still work.
    close(out);
    if (software ? openAccelerated(title, width, height, flags, out)
                 : openSoftware(title, width, height, flags, out))
        return true;
    why = SDL_GetError();
    close(out);
    return false;
}

}  // namespace sdlbackend
