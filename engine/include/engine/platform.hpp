// The platform contract: the few calls a backend supplies to the engine core: the clock,
// input, drawing, textures, audio, the asset reader and the settings' persistence.
// Backends: headless (virtual clock, records, renders only for screenshots) and SDL2
// (window, renderer, mixer). The core never includes a backend header. Assets are named
// by their file name ("hand.png") and read through the platform's AssetReader.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/settings_storage.hpp"

namespace engine {

// An RGBA colour, 0–255 a channel.
struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
};

// A texture made by the backend. id 0 means "none".
struct TextureInfo {
    int id = 0;
    int width = 0;
    int height = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a label's text is laid out and drawn.
struct TextStyle {
    std::string fontPath;  // the TrueType file's asset name
    float size = 20.0f;
    Size box;  // 0 × 0: as wide and tall as the text; else a fixed box (wraps)
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    Color color;
    bool bold = false;
};

// One textured quad in window design units: corners bottom-left, bottom-right,
// top-right, top-left; texture coordinates cover the whole texture.
struct Quad {
    int textureId = 0;
    Vec2 corners[4];
    Color tint;             // a = opacity
    bool additive = false;  // adds its light to what is behind it (a glow) instead of covering it
};

// What a backend draws with; the engine batches quads that share a texture and a blending.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    // False when nothing would be seen (headless without a screenshot pending).
    virtual bool wantsFrame() const = 0;
    virtual void beginFrame(Color clear) = 0;
    virtual void drawQuads(const Quad* quads, int count) = 0;
    // Quads of a scene about to be shown (the incoming one while a fade still shows the
    // old): a backend may get their pictures ready to draw; nothing is drawn.
    virtual void prepareQuads(const Quad* quads, int count) {}
    // A filled rectangle in window design units (placeholders, banner, overlays).
    virtual void fillRect(const Rect& r, Color c) = 0;
    // A snapshot: what is drawn between beginSnapshot and endSnapshot is kept offscreen
    // (and shown too), so that a picture that does not change can be shown again at the
    // cost of one copy. Devices without one keep the defaults, which keep nothing.
    // Starts a snapshot of what is drawn from here on; false when none will be kept.
    virtual bool beginSnapshot() { return false; }
    // Ends the snapshot and shows what was drawn into it.
    virtual void endSnapshot() {}
    // Draws the snapshot over the whole output; false when there is none or it no longer
    // fits the output (the window was resized).
    virtual bool drawSnapshot() { return false; }
    // Forgets the snapshot.
    virtual void dropSnapshot() {}
    virtual void endFrame() = 0;
    // Saves the last drawn frame as PNG; false on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Why the last saveScreenshot that failed did (empty when the device cannot tell).
    virtual std::string lastSaveError() const { return {}; }
    // Draw calls made by the last frame (after batching).
    virtual int lastFrameDrawCalls() const = 0;
};

// Decodes pictures and lays out text into textures.
class TextureDevice {
  public:
    virtual ~TextureDevice() = default;
    // Loads a PNG asset; nullopt when it is missing or does not decode.
    virtual std::optional<TextureInfo> loadPicture(const std::string& name) = 0;
    // Lays out and renders text; the size is the text's extent or the style's box.
    virtual std::optional<TextureInfo> makeText(const TextStyle& style,
                                                const std::string& text) = 0;
    // A solid texture (placeholders).
    virtual TextureInfo makeSolid(int width, int height, Color c) = 0;
    virtual void release(int textureId) = 0;
};

// Plays sound assets (by name). Volumes are 0–1.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;
    // Returns an id (0 when the sound could not be played).
    virtual int playEffect(const std::string& name, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void stopAllEffects() = 0;
    // False when the sound is missing or does not decode.
    virtual bool preload(const std::string& name) = 0;
};

// Everything a backend supplies.
class Platform {
  public:
    virtual ~Platform() = default;
    // Opens the game's window (no-op headless); false when no display is available.
    virtual bool openWindow(const std::string& title, int width, int height) = 0;
    virtual bool hasWindow() const = 0;
    // Seconds on a monotonic clock (the headless clock advances 1/60 s a frame).
    virtual double now() = 0;
    // Appends the input that arrived since the last call.
    virtual void pollInput(std::vector<InputEvent>& out) = 0;
    virtual RenderDevice& render() = 0;
    virtual TextureDevice& textures() = 0;
    virtual AudioDevice& audio() = 0;
    // The reader the game's assets are read through.
    virtual const AssetReader& assets() = 0;
    // Where a settings store keeps its bytes, by the set's name (the game's own is
    // kGameSettings; a host keeps its own beside it); null keeps them in memory only.
    virtual std::unique_ptr<SettingsStorage> openSettings(const std::string& name) = 0;
};

}  // namespace engine
