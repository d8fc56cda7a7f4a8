// The exit prompt: host call, input while open, and its drawing.
#include "host/exit_prompt.hpp"

#include <utility>

#include "host/overlay_drawing.hpp"

namespace host {

namespace {

// The game's translucent overlays: Night at 60 %.
constexpr engine::Color kDim{43, 33, 86, 153};
// A pressed button is drawn a little darker.
constexpr engine::Color kPressed{214, 214, 214, 255};
// These three pictures are used together or not at all; when one does not load, the prompt is
// drawn from the plain colours below.
constexpr const char* kPanelPicture = "exit_prompt_panel.png";
constexpr const char* kStayPicture = "exit_prompt_stay.png";
constexpr const char* kQuitPicture = "exit_prompt_quit.png";
constexpr engine::Color kPanelColour{250, 246, 236, 255};
constexpr engine::Color kPanelEdge{64, 72, 96, 255};
constexpr engine::Color kStayColour{86, 170, 92, 255};
constexpr engine::Color kQuitColour{214, 92, 72, 255};
constexpr engine::Color kDark{40, 44, 60, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr float kEdge = 4.0f;

// Serves both as the point a made touch aims at and as the place of a button's label.
engine::Vec2 centreOf(const engine::Rect& r) {
    return {r.midX(), r.midY()};
}

}  // namespace

// Both arguments are taken by value and moved into the members, so the prompt owns its own copies.
ExitPrompt::ExitPrompt(std::function<void()> onQuit, std::string fontPath)
    : onQuit_(std::move(onQuit)), fontPath_(std::move(fontPath)) {}

// "()V" is the JNI signature of a method without arguments that returns nothing. Name and
// signature must both match, or the call is neither counted nor acted on. A call while the prompt
// is already open counts again and clears the pressed button.
bool ExitPrompt::callStaticVoidMethod(const std::string& name, const std::string& signature) {
    if (name != "exitpopup" || signature != "()V") return false;
    ++calls_[name];
    open_ = true;
    pressed_ = Button::None;
    return true;
}

// Uses find because operator[] would insert an entry, which a const method cannot do. A name that
// was never accepted gives 0.
int ExitPrompt::callCount(const std::string& name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

// The boxes do not overlap: Stay spans x 302 to 492 and Quit 532 to 722, so the order of the tests
// does not matter and the gap between them gives None.
ExitPrompt::Button ExitPrompt::buttonAt(engine::Vec2 p) const {
    if (kStayButton.containsPoint(p)) return Button::Stay;
    if (kQuitButton.containsPoint(p)) return Button::Quit;
    return Button::None;
}

// Each target's point is the centre of its button, (397, 324) for Stay and (627, 324) for Quit, so
// a touch made there passes buttonAt.
std::vector<engine::TouchTarget> ExitPrompt::touchTargets() const {
    if (!open_) return {};
    auto target = [](const char* name, const engine::Rect& box) {
        return engine::TouchTarget{.name = name, .box = box, .point = centreOf(box)};
    };
    return {target("stayButton", kStayButton), target("quitButton", kQuitButton)};
}

// The result decides who gets the event: true keeps it from the game, false lets it through. A
// closed prompt takes nothing.
bool ExitPrompt::takeInput(const engine::InputEvent& e) {
    using T = engine::InputEvent::Type;
    if (!open_) return false;
    switch (e.type) {
        case T::KeyReleased:
            if (e.key == engine::Key::Back) open_ = false;
            return true;
        case T::TouchDown:
            // Remembers that this touch belongs to the prompt, even when it lands outside both
            // buttons, so its moves and its up are taken too.
            touchInside_ = true;
            pressed_ = buttonAt(e.point);
            return true;
        case T::TouchMove:
            // A touch that began before the prompt opened still belongs to the game.
            return touchInside_;
        case T::TouchUp: {
            // The up of a touch that began before the prompt opened goes to the game, which saw
            // its down.
            if (!touchInside_) return false;
            touchInside_ = false;
            const Button released = buttonAt(e.point);
            // A button acts only when the touch goes down and comes up on it. Sliding from Stay to
            // Quit does nothing, while sliding off a button and back still counts.
            if (released != Button::None && released == pressed_) {
                // Closed before the callback runs, so onQuit_ already finds isOpen() false.
                open_ = false;
                if (released == Button::Quit && onQuit_) onQuit_();
            }
            pressed_ = Button::None;
            return true;
        }
        case T::TouchCancel:
        case T::Background:
            // The touch is gone without an up; the game hears of it too.
            touchInside_ = false;
            pressed_ = Button::None;
            return false;
        default:
            // Foreground and quit are the host's, whatever is on screen.
            return false;
    }
}

// The texture is made on the first call and reused, so string, size and colour matter only then.
// One failed text sets textsFailed_, which stops further attempts for the other texts as well and
// avoids a new try at each frame.
void ExitPrompt::drawText(engine::Renderer& renderer, engine::TextureDevice& textures,
                          overlay::Texture& text, const std::string& string, float pointSize,
                          engine::Color colour, engine::Vec2 centre) {
    if (!text && !textsFailed_) {
        engine::TextStyle style;
        style.fontPath = fontPath_;
        style.size = pointSize;
        style.color = colour;
        text = overlay::makeText(textures, style, string);
        // Without the font the prompt still works: coloured buttons, no words.
        if (!text) textsFailed_ = true;
    }
    overlay::drawCentred(renderer, text, centre);
}

bool ExitPrompt::loadPictures(engine::TextureDevice& textures) {
    if (!picturesTried_) {
        // Set before loading, so a missing picture is not looked for again at each frame.
        picturesTried_ = true;
        panelPicture_ = overlay::loadPicture(textures, kPanelPicture);
        stayPicture_ = overlay::loadPicture(textures, kStayPicture);
        quitPicture_ = overlay::loadPicture(textures, kQuitPicture);
    }
    return panelPicture_ && stayPicture_ && quitPicture_;
}

// Drawn from back to front: the dimming, the panel, then the buttons.
void ExitPrompt::draw(engine::Renderer& renderer, engine::TextureDevice& textures) {
    if (!open_) return;
    renderer.fillRect({{0.0f, 0.0f}, {1024.0f, 768.0f}}, kDim);
    if (!loadPictures(textures)) {
        drawPlain(renderer, textures);
        return;
    }
    overlay::drawOver(renderer, panelPicture_, kPanel);
    overlay::drawOver(renderer, stayPicture_, kStayButton,
                      pressed_ == Button::Stay ? kPressed : kWhite);
    overlay::drawOver(renderer, quitPicture_, kQuitButton,
                      pressed_ == Button::Quit ? kPressed : kWhite);
}

void ExitPrompt::drawPlain(engine::Renderer& renderer, engine::TextureDevice& textures) {
    overlay::drawPanel(renderer, kPanel, kPanelColour, kEdge, kPanelEdge);
    renderer.fillRect(kStayButton, kStayColour);
    renderer.fillRect(kQuitButton, kQuitColour);
    // The question is centred at (512, 454): the panel's top edge is at 244 + 280 = 524, less 70.
    drawText(renderer, textures, question_, "Leave Quazzimo?", 44.0f, kDark,
             {kPanel.midX(), kPanel.maxY() - 70.0f});
    drawText(renderer, textures, stay_, "Stay", 36.0f, kWhite, centreOf(kStayButton));
    drawText(renderer, textures, quit_, "Quit", 36.0f, kWhite, centreOf(kQuitButton));
}

void ExitPrompt::releaseTextures(engine::TextureDevice& textures) {
    for (overlay::Texture* t :
         {&question_, &stay_, &quit_, &panelPicture_, &stayPicture_, &quitPicture_})
        overlay::release(textures, *t);
    // Lets the next draw load the pictures again, for example with a new texture device.
    picturesTried_ = false;
}

}  // namespace host
