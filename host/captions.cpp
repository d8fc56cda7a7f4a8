// Captions: which prompt's piece shows, from the audio log, and the band that shows it.
#include "host/captions.hpp"

#include <algorithm>
#include <string_view>

#include "engine/renderer.hpp"
#include "host/overlay_drawing.hpp"

namespace host {

namespace {

constexpr engine::Color kPanel{14, 16, 28, 230};
constexpr engine::Color kEdge{255, 214, 90, 255};
constexpr engine::Color kText{255, 255, 255, 255};
constexpr float kPadding = 8.0f;
constexpr float kEdgeWidth = 3.0f;

}  // namespace

Captions::Captions(CaptionTable table, const HostSettings& settings, std::string fontPath)
    : table_(std::move(table)), settings_(settings), fontPath_(std::move(fontPath)) {}

void Captions::update(const engine::RecentLog<engine::Audio::LogEntry>& log, double t,
                      const void* scene) {
    // Entries are counted from the log's start, the ones it has dropped included.
    const std::size_t total = log.dropped() + log.size();
    if (total < seen_) seen_ = 0;  // a new log
    for (seen_ = std::max(seen_, log.dropped()); seen_ < total; ++seen_) {
        const engine::Audio::LogEntry& e = log[seen_ - log.dropped()];
        if (std::string_view(e.kind) != "effect") continue;
        const PromptCaption* caption = table_.find(e.file);
        if (!caption) continue;
        // A newer prompt replaces the caption, shown or not.
        const bool wanted = settings_.captionsAlwaysOn || e.volume <= 0.0f;
        current_ = wanted ? caption : nullptr;
        startedAt_ = e.t;
        scene_ = scene;
    }
    if (current_ && (scene != scene_ || t >= startedAt_ + current_->seconds + kLinger))
        current_ = nullptr;
    piece_ = nullptr;
    if (!current_) return;
    for (const CaptionPiece& p : current_->pieces) {
        piece_ = &p;
        if (t - startedAt_ < p.until) break;
    }
}

const std::string* Captions::shown() const {
    return piece_ ? &piece_->text : nullptr;
}

void Captions::draw(engine::Renderer& renderer, engine::TextureDevice& textures) {
    if (!piece_) return;
    if (piece_ != drawnPiece_) {
        releaseTextures(textures);
        drawnPiece_ = piece_;
        engine::TextStyle style;
        style.fontPath = fontPath_;
        style.size = kTextSize;
        style.box = {kBand.size.width - 2 * kPadding, kBand.size.height - 2 * kPadding};
        style.color = kText;
        style.bold = true;
        // Without the font the band still shows that something is said.
        text_ = overlay::makeText(textures, style, piece_->text);
    }
    overlay::drawPanel(renderer, kBand, kPanel, kEdgeWidth, kEdge);
    overlay::drawCentred(renderer, text_, {kBand.midX(), kBand.midY()}, kText);
}

void Captions::releaseTextures(engine::TextureDevice& textures) {
    overlay::release(textures, text_);
    drawnPiece_ = nullptr;
}

}  // namespace host
