// The null backend: no window, no sound, no files, no dependencies beyond the engine. It
// is the template a new backend copies (every call of the platform contract filled in the
// plainest way) and the platform of the engine's unit tests. Pictures "exist" when they
// are given a size (addPicture); text is laid out with a fixed metric; everything drawn
// and played is recorded, reusing its buffers so that a warm frame allocates nothing.
// Assets are bytes kept in memory by name, the settings a string in memory, and the clock
// is whatever the owner sets. Its loop runs fixed 1/60 s frames.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/platform.hpp"

namespace nullbackend {

using engine::Color;
using engine::InputEvent;
using engine::Quad;
using engine::Rect;
using engine::TextStyle;
using engine::TextureInfo;

class NullRenderDevice : public engine::RenderDevice {
  public:
    bool wants = true;
    int frames = 0;
    std::vector<Quad> quads;                    // the last frame's quads
    std::vector<Quad> prepared;                 // … handed over to get ready, not drawn
    std::vector<int> batchSizes;                // quads per draw call in the last frame
    std::vector<std::pair<Rect, Color>> rects;  // the last frame's filled rectangles
    // Snapshots, kept only when asked for (otherwise the defaults: none).
    bool keepsSnapshots = false;
    bool snapshotHeld = false;
    std::vector<std::string> snapshotCalls;  // begin, end, draw (when held), drop; not cleared
    std::vector<Quad> snapshotQuads;         // drawn between the last begin and end

    bool wantsFrame() const override { return wants; }
    void beginFrame(Color) override {
        quads.clear();
        prepared.clear();
        batchSizes.clear();
        rects.clear();
    }
    void drawQuads(const Quad* q, int count) override {
        quads.insert(quads.end(), q, q + count);
        batchSizes.push_back(count);
    }
    void prepareQuads(const Quad* q, int count) override {
        prepared.insert(prepared.end(), q, q + count);
    }
    void fillRect(const Rect& r, Color c) override { rects.emplace_back(r, c); }
    bool beginSnapshot() override {
        if (!keepsSnapshots) return false;
        snapshotCalls.push_back("begin");
        snapshotStart_ = quads.size();
        return snapshotHeld = true;
    }
    void endSnapshot() override {
        snapshotCalls.push_back("end");
        snapshotQuads.assign(quads.begin() + static_cast<long>(snapshotStart_), quads.end());
    }
    bool drawSnapshot() override {
        if (snapshotHeld) snapshotCalls.push_back("draw");
        return snapshotHeld;
    }
    void dropSnapshot() override {
        snapshotCalls.push_back("drop");
        snapshotHeld = false;
    }
    void endFrame() override { ++frames; }
    bool saveScreenshot(const std::string&) override { return frames > 0; }
    int lastFrameDrawCalls() const override {
        return static_cast<int>(batchSizes.size() + rects.size());
    }

  private:
    std::size_t snapshotStart_ = 0;
};

class NullTextureDevice : public engine::TextureDevice {
  public:
    // Pictures by file name (the last path component): width and height.
    std::map<std::string, std::pair<int, int>> pictures;
    std::vector<std::string> loads;  // every loadPicture path
    std::vector<int> released;
    int nextId = 1;
    // Text extent: this many units wide per character and per point, one line tall.
    float charWidth = 0.5f;

    void addPicture(const std::string& name, int w, int h) { pictures[name] = {w, h}; }

    std::optional<TextureInfo> loadPicture(const std::string& path) override {
        loads.push_back(path);
        const auto slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        auto it = pictures.find(name);
        if (it == pictures.end()) return std::nullopt;
        return TextureInfo{nextId++, it->second.first, it->second.second};
    }
    std::optional<TextureInfo> makeText(const TextStyle& style, const std::string& text) override {
        if (style.fontPath.find("missing") != std::string::npos) return std::nullopt;
        int lines = 1, longest = 0, current = 0;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else {
                longest = std::max(longest, ++current);
            }
        }
        int w = static_cast<int>(longest * style.size * charWidth + 0.5f);
        int h = static_cast<int>(lines * style.size + 0.5f);
        if (style.box.width > 0 && style.box.height > 0) {
            w = static_cast<int>(style.box.width);
            h = static_cast<int>(style.box.height);
        }
        return TextureInfo{nextId++, w, h};
    }
    TextureInfo makeSolid(int w, int h, Color) override { return TextureInfo{nextId++, w, h}; }
    void release(int id) override { released.push_back(id); }
};

class NullAudioDevice : public engine::AudioDevice {
  public:
    struct Call {
        std::string what, path;
        float value;
    };
    std::vector<Call> calls;
    int nextId = 1;

    void playMusic(const std::string& path, bool) override { calls.push_back({"music", path, 0}); }
    void setMusicVolume(float v) override { calls.push_back({"musicVolume", {}, v}); }
    int playEffect(const std::string& path, bool, float, float, float gain) override {
        calls.push_back({"effect", path, gain});
        return nextId++;
    }
    void setEffectsVolume(float v) override { calls.push_back({"effectsVolume", {}, v}); }
    void stopAllEffects() override { calls.push_back({"stopAll", {}, 0}); }
    bool preload(const std::string& path) override {
        calls.push_back({"preload", path, 0});
        return true;
    }
};

// Assets as bytes in memory, by name.
class MemoryAssets : public engine::AssetReader {
  public:
    std::map<std::string, std::string> files;

    void add(const std::string& name, std::string bytes) { files[name] = std::move(bytes); }
    bool exists(const std::string& name) const override { return files.count(name) != 0; }
    std::unique_ptr<engine::AssetStream> open(const std::string& name) const override;
};

// The settings' bytes in memory (shared with whoever holds `bytes`, to look at them).
class MemorySettings : public engine::SettingsStorage {
  public:
    explicit MemorySettings(std::shared_ptr<std::optional<std::string>> bytes)
        : bytes_(std::move(bytes)) {}
    Loaded load() override;
    void setAside(const std::string&) override { bytes_->reset(); }
    bool replace(const std::string& bytes) override;

  private:
    std::shared_ptr<std::optional<std::string>> bytes_;
};

class NullPlatform : public engine::Backend {
  public:
    NullRenderDevice renderDevice;
    NullTextureDevice textureDevice;
    NullAudioDevice audioDevice;
    MemoryAssets memoryAssets;
    // What each named set of settings holds (nothing until its first flush); kept across
    // openSettings().
    std::map<std::string, std::shared_ptr<std::optional<std::string>>> settings;
    std::vector<InputEvent> pending;  // handed over at the next pollInput
    double clock = 0.0;
    bool window = false;

    bool openWindow(const std::string&, int, int) override { return window = true; }
    bool hasWindow() const override { return window; }
    double now() override { return clock; }
    void pollInput(std::vector<InputEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    engine::RenderDevice& render() override { return renderDevice; }
    engine::TextureDevice& textures() override { return textureDevice; }
    engine::AudioDevice& audio() override { return audioDevice; }
    const engine::AssetReader& assets() override { return memoryAssets; }
    std::unique_ptr<engine::SettingsStorage> openSettings(const std::string& name) override {
        auto& bytes = settings[name];
        if (!bytes) bytes = std::make_shared<std::optional<std::string>>();
        return std::make_unique<MemorySettings>(bytes);
    }
    bool virtualClock() const override { return true; }
    std::string rendererName() const override { return "null"; }
    int run(engine::LoopClient& client) override;
};

// The registry's factory.
std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why);

}  // namespace nullbackend
