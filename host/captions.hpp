// Captions of the spoken prompts, drawn by the host above the game (like the exit prompt),
// so that the scene tree and every timing of the game stay as they are. A prompt is a file
// of the caption table ("start_%d", "voice_%d_%d", "end_%d"); its caption shows from the
// moment the audio log says it was played, piece by piece, until its spoken time (and a short
// linger) is over,
// a newer prompt replaces it, or the running scene changes (leaving a screen stops its
// voices). Captions show when the prompt was muted (the sound switch is off: it played at
// effects volume 0) or when the host settings say always. The band is large white text on
// a dark panel across the top of the window, clear of the corner buttons (the experiments'
// back button, the full-screen ad's close box); it takes no input.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/geometry.hpp"
#include "engine/platform.hpp"
#include "host/caption_table.hpp"
#include "host/host_settings.hpp"
#include "host/overlay_drawing.hpp"

namespace engine {
class Renderer;
}

namespace host {

class Captions {
  public:
    // The caption band in window design units (origin bottom left).
    static constexpr engine::Rect kBand{{120.0f, 664.0f}, {784.0f, 98.0f}};
    // The captions' text size, in design units.
    static constexpr float kTextSize = 34.0f;
    // How long the last piece stays after the voice has ended, for slow readers.
    static constexpr double kLinger = 0.75;

    // `settings` must outlive the captions; fontPath is the TrueType file of the text.
    Captions(CaptionTable table, const HostSettings& settings, std::string fontPath);
    Captions(const Captions&) = delete;
    Captions& operator=(const Captions&) = delete;

    // Takes the log's plays since the last call; `t` is the game time now and `scene`
    // names the running scene (any pointer that changes with it).
    void update(const engine::RecentLog<engine::Audio::LogEntry>& log, double t, const void* scene);
    // The text shown now, or null.
    const std::string* shown() const;
    // Draws the band when a caption shows; its text is made when the piece changes.
    void draw(engine::Renderer& renderer, engine::TextureDevice& textures);
    // Gives back the text texture (before the texture device goes away).
    void releaseTextures(engine::TextureDevice& textures);

  private:
    CaptionTable table_;
    const HostSettings& settings_;
    std::string fontPath_;
    std::size_t seen_ = 0;                      // log entries taken so far (dropped ones too)
    const PromptCaption* current_ = nullptr;    // the prompt shown, or null
    double startedAt_ = 0;                      // when it was played
    const void* scene_ = nullptr;               // the scene it was played in
    const CaptionPiece* piece_ = nullptr;       // the piece shown now
    const CaptionPiece* drawnPiece_ = nullptr;  // the piece the texture holds
    overlay::Texture text_;
};

}  // namespace host
