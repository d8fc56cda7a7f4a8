// The parents' corner: the corner's hold, the gate's keypad, the panel's buttons, their
// drawing and their dump.
#include "host/parents_corner.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace host {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr Color kDim{0, 0, 0, 170};
constexpr Color kPanelColour{250, 246, 236, 255};
constexpr Color kPanelEdge{64, 72, 96, 255};
constexpr Color kButtonColour{70, 120, 190, 255};
constexpr Color kOnColour{86, 170, 92, 255};
constexpr Color kOffColour{150, 150, 150, 255};
constexpr Color kDark{40, 44, 60, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr float kEdge = 4.0f;

constexpr Rect kGatePanel{{232.0f, 120.0f}, {560.0f, 540.0f}};
constexpr Rect kPanel{{112.0f, 24.0f}, {800.0f, 720.0f}};
// Indexed by the digit itself, so "zero" has to stay in front although the gate draws from 1 to 9.
constexpr std::array<const char*, 10> kNumberWords = {"zero", "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};

// The panel's rows: their label's and their controls' centre line.
constexpr float kRowTop = 640.0f;
constexpr float kRowStep = 58.0f;  // leaves the help text five lines above Done
constexpr float kLabelX = 150.0f;
constexpr float kToggleX = 640.0f;
// Steppers span this width too, with a button at each end; 230 less two buttons of 60 leaves 110
// for the value between them.
constexpr float kToggleWidth = 230.0f;
constexpr float kControlHeight = 50.0f;
constexpr float kStepWidth = 60.0f;

constexpr int kVolumeStep = 10;
// In tenths of a second, so one tap changes the pace by 0.5 s.
constexpr int kPaceStep = 5;

constexpr const char* kHelp =
    "Keyboard: Tab and Shift+Tab move the yellow ring, Enter or Space touches. On a thing "
    "to carry, Enter picks it up, Tab carries it to its place, Enter lets go, Escape puts "
    "it back. The arrow keys turn the pages. Switch: with one-key play on, the ring moves "
    "by itself; Space or Enter acts.";

// Rows count downwards while y grows upwards, so a higher row has a smaller y. Row 2 has its
// middle at 640 - 116 = 524 and its box runs from 499 to 549. Text placement calls this with a
// width of 0 just to get the row's heights.
Rect rowBox(int row, float x, float width) {
    const float mid = kRowTop - kRowStep * static_cast<float>(row);
    return {{x, mid - kControlHeight * 0.5f}, {width, kControlHeight}};
}

std::string percent(int v) {
    return std::to_string(v) + " %";
}

// Whole-number arithmetic splits the tenths, so 15 gives "1.5 s"; this relies on the value not
// being negative.
std::string seconds(int tenths) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d.%d s", tenths / 10, tenths % 10);
    return buffer;
}

}  // namespace

// The generator lives as long as the corner, so each opening of the gate continues one sequence
// that the seed fixes.
ParentsCorner::ParentsCorner(std::string fontPath, ParentSettings settings, std::uint32_t seed,
                             std::function<void(const ParentSettings&)> onChange,
                             std::function<void()> onResetLifelines)
    : fontPath_(std::move(fontPath)),
      settings_(settings),
      random_(seed),
      onChange_(std::move(onChange)),
      onResetLifelines_(std::move(onResetLifelines)) {}

void ParentsCorner::setCornerLive(bool live) {
    live_ = live;
    // While the corner is not live, takeInput ignores the finger's release. A hold kept across
    // that time could therefore open the gate later with nobody pressing.
    if (!live) holdSince_ = -1.0;
}

void ParentsCorner::openGate() {
    view_ = View::Gate;
    asked_.clear();
    std::uniform_int_distribution<int> digit(1, 9);
    // Digits are drawn independently, so the same one may be asked for twice.
    for (int i = 0; i < kGateLength; ++i) asked_.push_back(digit(random_));
    entered_ = 0;
    // The reset button reads "Reset" again on each new visit.
    lifelinesReset_ = false;
    // Without this the old start time would still count after the gate closes, and frame() would
    // open it again at once.
    holdSince_ = -1.0;
}

// The index stays in range because the third right digit switches to the panel, which has no
// keypad, and openGate sets the count back to 0.
void ParentsCorner::tapDigit(int digit) {
    if (digit == asked_[static_cast<std::size_t>(entered_)]) {
        if (++entered_ == kGateLength) view_ = View::Panel;
        return;
    }
    // A wrong number starts the task again (a new try of the same numbers).
    entered_ = digit == asked_.front() ? 1 : 0;
}

// The buttons edit settings through here, so the callback sees the complete settings after the
// edit. It also runs when a clamp left the value as it was, such as plus at 100.
void ParentsCorner::change(const std::function<void(ParentSettings&)>& edit) {
    edit(settings_);
    if (onChange_) onChange_(settings_);
}

// The list is built afresh from the current state on each call. Drawing, hit testing and
// touchTargets all use it, so what is seen and what can be touched agree. Buttons are matched
// between calls by name, so names must be unique within a view.
std::vector<ParentsCorner::Button> ParentsCorner::buttons() const {
    std::vector<Button> out;
    // Const methods need the list too, though its actions change the corner. The actions are run
    // from takeInput alone, which is not const. They hold this plain pointer, so a list must not
    // outlive the corner.
    auto* self = const_cast<ParentsCorner*>(this);
    if (view_ == View::Gate) {
        for (int d = 1; d <= 9; ++d) {
            // Digit 5 lands in column 1, row 1, at x 472 and y 310; row 0 is the top one, as on a
            // telephone.
            const int col = (d - 1) % 3, row = (d - 1) / 3;
            const Rect box{{372.0f + 100.0f * static_cast<float>(col),
                            400.0f - 90.0f * static_cast<float>(row)},
                           {80.0f, 70.0f}};
            out.push_back({"gateDigit" + std::to_string(d), box, std::to_string(d),
                           [self, d] { self->tapDigit(d); }});
        }
        out.push_back({"gateClose", {{412.0f, 140.0f}, {200.0f, 50.0f}}, "Close", [self] {
                           self->view_ = View::Closed;
                       }});
        return out;
    }
    if (view_ != View::Panel) return out;
    auto toggle = [&](const char* name, int row, bool on, const char* onText, const char* offText,
                      std::function<void(ParentSettings&)> flip) {
        // The flip is captured by value because the action runs after this helper has returned.
        out.push_back({name, rowBox(row, kToggleX, kToggleWidth), on ? onText : offText,
                       [self, flip] { self->change(flip); }});
    };
    auto stepper = [&](const char* down, const char* up, int row,
                       std::function<void(ParentSettings&, int)> by) {
        // One edit serves both buttons, told apart by a direction of -1 or +1 that it multiplies
        // by its own step.
        out.push_back({down, rowBox(row, kToggleX, kStepWidth), "-",
                       [self, by] { self->change([by](ParentSettings& s) { by(s, -1); }); }});
        out.push_back({up, rowBox(row, kToggleX + kToggleWidth - kStepWidth, kStepWidth), "+",
                       [self, by] { self->change([by](ParentSettings& s) { by(s, +1); }); }});
    };
    toggle("captionsToggle", 0, settings_.captions, "On", "Off",
           [](ParentSettings& s) { s.captions = !s.captions; });
    toggle("switchToggle", 1, settings_.switchScan, "On", "Off",
           [](ParentSettings& s) { s.switchScan = !s.switchScan; });
    stepper("paceDown", "paceUp", 2, [](ParentSettings& s, int d) {
        // Works in tenths: 15 and one tap up give 20, shown as "2.0 s". The clamp stops the value
        // at either end.
        s.scanTenths = std::clamp(s.scanTenths + d * kPaceStep, kScanTenthsMin, kScanTenthsMax);
    });
    stepper("voiceDown", "voiceUp", 3, [](ParentSettings& s, int d) {
        s.voiceVolume = std::clamp(s.voiceVolume + d * kVolumeStep, 0, 100);
    });
    stepper("musicDown", "musicUp", 4, [](ParentSettings& s, int d) {
        s.musicVolume = std::clamp(s.musicVolume + d * kVolumeStep, 0, 100);
    });
    // The setting is stored the other way round from what the row shows, hence the negation:
    // pretendAdsOff false reads "Shown".
    toggle("adsToggle", 5, !settings_.pretendAdsOff, "Shown", "Off",
           [](ParentSettings& s) { s.pretendAdsOff = !s.pretendAdsOff; });
    out.push_back({"lifelinesReset", rowBox(6, kToggleX, kToggleWidth),
                   lifelinesReset_ ? "Done: 4" : "Reset", [self] {
                       // This bypasses change() because no setting is altered; the flag just
                       // switches the label until the gate is next opened.
                       if (self->onResetLifelines_) self->onResetLifelines_();
                       self->lifelinesReset_ = true;
                   }});
    out.push_back({"parentsDone", {{412.0f, 44.0f}, {200.0f, 54.0f}}, "Done", [self] {
                       self->view_ = View::Closed;
                   }});
    return out;
}

bool ParentsCorner::takeInput(const engine::InputEvent& e, double now) {
    using T = engine::InputEvent::Type;
    if (view_ == View::Closed) {
        if (!live_) return false;
        // Another finger landing in the corner takes the hold over and starts its time again.
        if (e.type == T::TouchDown && kCorner.containsPoint(e.point)) {
            holdFinger_ = e.touchId;
            holdSince_ = now;
        } else if (e.touchId == holdFinger_ &&
                   (e.type == T::TouchUp ||
                    (e.type == T::TouchMove && !kCorner.containsPoint(e.point)))) {
            // Just the finger being timed can end the hold, by lifting or by sliding out of the
            // corner.
            holdSince_ = -1.0;
        }
        return false;  // the main menu gets the touch as ever (it does nothing there)
    }
    switch (e.type) {
        case T::KeyReleased:
            // Closing on the release keeps the whole key stroke here. If the press closed the
            // view, the release would go on to the game.
            if (e.key == engine::Key::Back) view_ = View::Closed;
            return true;
        case T::KeyPressed:
            return true;
        case T::TouchDown:
            touchInside_ = true;
            // A touch that hits no button leaves the name empty, which matches none at the
            // release.
            pressed_.clear();
            for (const Button& b : buttons())
                if (b.box.containsPoint(e.point)) pressed_ = b.name;
            return true;
        case T::TouchMove:
            // The hold that opened the gate still belongs to the main menu.
            return touchInside_;
        case T::TouchUp: {
            // The finger that opened the gate went down before the view was open, so its release
            // is passed on to complete the touch the game already saw begin.
            if (!touchInside_) return false;
            touchInside_ = false;
            for (const Button& b : buttons()) {
                // A button acts when the finger lifts over the one it went down on, so sliding off
                // before lifting calls the tap off.
                if (b.name == pressed_ && b.box.containsPoint(e.point)) {
                    // The loop walks a list made before the action, so an action that changes the
                    // view does not disturb it.
                    b.act();
                    break;
                }
            }
            pressed_.clear();
            return true;
        }
        default:
            return false;
    }
}

void ParentsCorner::frame(double now) {
    // A negative start means no hold and has to be ruled out first: at time 5.0 a start of -1.0
    // would otherwise count as 6 s. A finger down at 10.0 opens the gate on the first frame at
    // 13.0 or later.
    if (view_ == View::Closed && live_ && holdSince_ >= 0.0 && now - holdSince_ >= kHoldSeconds)
        openGate();
}

std::vector<engine::TouchTarget> ParentsCorner::touchTargets() const {
    std::vector<engine::TouchTarget> out;
    if (view_ == View::Closed) {
        if (live_)
            out.push_back({.name = "parentsCorner",
                           .box = kCorner,
                           .point = {kCorner.midX(), kCorner.midY()}});
        return out;
    }
    // Each point is the middle of its box, so a touch made there passes the same hit test as a
    // finger's.
    for (const Button& b : buttons())
        out.push_back({.name = b.name, .box = b.box, .point = {b.box.midX(), b.box.midY()}});
    return out;
}

nlohmann::ordered_json ParentsCorner::describe() const {
    // Indexed by the value of View, so the order must follow that enum. The null entry fills the
    // place of Closed, which is handled before the lookup.
    const char* views[] = {nullptr, "gate", "panel"};
    nlohmann::ordered_json out = {
        {"open", view_ == View::Closed ? nlohmann::ordered_json(nullptr)
                                       : nlohmann::ordered_json(views[static_cast<int>(view_)])},
    };
    if (view_ == View::Gate) out["asks"] = asked_;
    out["captions"] = settings_.captions;
    out["switchScan"] = settings_.switchScan;
    // Dividing by 10.0 and not 10 keeps the fraction: 15 gives 1.5.
    out["scanSeconds"] = settings_.scanTenths / 10.0;
    out["voiceVolume"] = settings_.voiceVolume;
    out["musicVolume"] = settings_.musicVolume;
    out["pretendAdsOff"] = settings_.pretendAdsOff;
    return out;
}

// ---- Drawing -------------------------------------------------------------------------------

float ParentsCorner::drawText(engine::Renderer& renderer, engine::TextureDevice& textures,
                              const std::string& string, float pointSize, Color colour, Vec2 at,
                              bool centred, float wrapWidth) {
    // After one failure no further text is tried, which spares a failed attempt per text and
    // frame. The width of 0 lets a caller that places something after the text carry on.
    if (textsFailed_ || string.empty()) return 0.0f;
    // Colours are told apart by their red part, which suffices for the two used here, kDark (40)
    // and kWhite (255). Sizes count in whole points. A new text colour with either red value would
    // need more of the colour in the key.
    const std::string key = std::to_string(static_cast<int>(pointSize)) + "/" +
                            std::to_string(colour.r) + "/" + std::to_string(wrapWidth) + "/" +
                            string;
    // A new key gets an empty texture here, which is what the next test detects. The map grows
    // with each new string, such as every volume value shown, until releaseTextures.
    overlay::Texture& text = texts_[key];
    if (!text) {
        engine::TextStyle style;
        style.fontPath = fontPath_;
        style.size = pointSize;
        style.color = colour;
        if (wrapWidth > 0.0f) {
            // The height leaves room for wrapping: the help text at size 20 gets a box 730 wide
            // and 160 high.
            style.box = {wrapWidth, pointSize * 8.0f};
            style.hAlign = engine::HAlign::Left;
            style.vAlign = engine::VAlign::Top;
        }
        text = overlay::makeText(textures, style, string);
        if (!text) {
            // Without the font the corner still works: coloured buttons, no words.
            textsFailed_ = true;
            // Removes the empty entry made by the lookup; `text` refers into it and must not be
            // used after this.
            texts_.erase(key);
            return 0.0f;
        }
    }
    // Wrapped text hangs from `at`; a line sits on it by its middle.
    overlay::drawAt(renderer, text,
                    {centred ? at.x - text.size.width * 0.5f : at.x,
                     wrapWidth > 0.0f ? at.y - text.size.height : at.y - text.size.height * 0.5f});
    return text.size.width;
}

// Paints from back to front: the dimmed game, the panel, its texts, then the buttons with their
// labels.
void ParentsCorner::draw(engine::Renderer& renderer, engine::TextureDevice& textures) {
    if (view_ == View::Closed) return;
    renderer.fillRect({{0.0f, 0.0f}, {1024.0f, 768.0f}}, kDim);
    const Rect panel = view_ == View::Gate ? kGatePanel : kPanel;
    overlay::drawPanel(renderer, panel, kPanelColour, kEdge, kPanelEdge);
    if (view_ == View::Gate) {
        drawText(renderer, textures, "For grown-ups", 40.0f, kDark,
                 {panel.midX(), panel.maxY() - 50.0f}, true);
        std::string task = "Tap ";
        for (int i = 0; i < kGateLength; ++i) {
            task += kNumberWords[static_cast<std::size_t>(asked_[static_cast<std::size_t>(i)])];
            // For 4, 7, 2 the separators are a comma, then "and then", then nothing: "Tap four,
            // seven and then two".
            task += i + 2 < kGateLength ? ", " : (i + 1 < kGateLength ? " and then " : "");
        }
        drawText(renderer, textures, task, 28.0f, kDark, {panel.midX(), panel.maxY() - 100.0f},
                 true);
    } else {
        drawText(renderer, textures, "Parents' corner", 40.0f, kDark,
                 {panel.midX(), panel.maxY() - 40.0f}, true);
        // The order must match the row numbers that buttons() gives its controls, as nothing else
        // ties a label to its control.
        const char* labels[] = {"Captions always on", "One-key switch play", "Switch pace",
                                "Voice volume",       "Music volume",        "Pretend ads",
                                "Quiz lifelines"};
        float adsLabelWidth = 0.0f;
        for (int row = 0; row < 7; ++row) {
            const Rect r = rowBox(row, kLabelX, 0.0f);
            const float w =
                drawText(renderer, textures, labels[row], 28.0f, kDark, {kLabelX, r.midY()}, false);
            if (row == 5) adsLabelWidth = w;
        }
        // The middle of the gap between minus and plus: 640 + 115 = 755.
        const float mid = kToggleX + kToggleWidth * 0.5f;
        drawText(renderer, textures, seconds(settings_.scanTenths), 28.0f, kDark,
                 {mid, rowBox(2, 0, 0).midY()}, true);
        drawText(renderer, textures, percent(settings_.voiceVolume), 28.0f, kDark,
                 {mid, rowBox(3, 0, 0).midY()}, true);
        drawText(renderer, textures, percent(settings_.musicVolume), 28.0f, kDark,
                 {mid, rowBox(4, 0, 0).midY()}, true);
        // The note follows its label, whatever the font's widths.
        drawText(renderer, textures, "(from the next start)", 18.0f, kDark,
                 {kLabelX + adsLabelWidth + 12.0f, rowBox(5, 0, 0).midY()}, false);
        // Row 6 has its lower edge at 267, so the help text starts at 253 and hangs down from
        // there.
        drawText(renderer, textures, kHelp, 20.0f, kDark, {kLabelX, rowBox(6, 0, 0).minY() - 14.0f},
                 false, 730.0f);
    }
    for (const Button& b : buttons()) {
        Color c = kButtonColour;
        // The colour follows the label's wording, so renaming "On", "Shown" or "Off" in buttons()
        // has to be matched here. Other labels keep the plain button colour.
        if (b.label == "On" || b.label == "Shown") c = kOnColour;
        if (b.label == "Off") c = kOffColour;
        renderer.fillRect(b.box, c);
        drawText(renderer, textures, b.label, 28.0f, kWhite, {b.box.midX(), b.box.midY()}, true);
    }
}

void ParentsCorner::releaseTextures(engine::TextureDevice& textures) {
    for (auto& [key, text] : texts_) overlay::release(textures, text);
    // Emptying the map drops the dead ids, and a later draw makes its texts anew.
    texts_.clear();
}

}  // namespace host
