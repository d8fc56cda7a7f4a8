// The main menu. Touches act on touch-began, tested play, sound, music in that order;
// the switches change only the volumes, so the music never restarts.
#include "screens/main_screen.hpp"

#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/screen_building.hpp"
#include "screens/shell_actions.hpp"
#include "services/obj_class.hpp"
#include "services/touch_gate.hpp"

namespace {

constexpr const char* kSoundOn = "sound_on_button.png";
constexpr const char* kSoundOff = "sound_off_button.png";
constexpr const char* kMusicOn = "music_on_button.png";
constexpr const char* kMusicOff = "music_off_button.png";
constexpr const char* kBackground = "main_bg.png";
constexpr const char* kTitle = "title_android.png";
constexpr const char* kGirl = "girl.png";
constexpr const char* kBoyBack = "boy_back.png";
constexpr const char* kTable = "table_up.png";
constexpr const char* kBoyUp = "boy_up.png";
constexpr const char* kAnimationFrame = "v7_ani_%d.png";
constexpr const char* kPlayButton = "play_button.png";
constexpr float kEffectsOn = 0.8f;
constexpr float kMusicOnVolume = 1.0f;

// Both switches are placed and scaled by the middle of their bottom edge, so their pulse grows
// upwards and sideways while the foot stays put.
constexpr engine::Vec2 kBottomCentre{0.5f, 0.0f};
constexpr float kSwitchPulse = 1.05f;
constexpr float kTitlePulse = 0.95f;
constexpr float kPlayPulse = 1.05f;
constexpr float kAnimationScale = 0.7f;
constexpr int kAnimationFrames = 11;
constexpr float kAnimationFrameSeconds = 0.1f;

constexpr float kIdfaDelay = 0.5f;
// Shorter than the press: at 0.3 s the button has grown for 0.2 s and is halfway back when the
// fade begins.
constexpr float kNewGameDelay = 0.3f;
constexpr double kFade = 0.3;

// The tap on the play button and both switches: 0.2 s to 1.1, 0.2 s back, 1.0 s hold.
engine::ActionPtr pressAnimation() {
    return ShellActions::press(1.1f, 0.2f, 0.2f, 1.0f);
}

}  // namespace

std::unique_ptr<engine::Scene> MainScreen::createScene() {
    return ScreenBuilding::makeScene<MainScreen>();
}

std::vector<std::string> MainScreen::pictureFiles() {
    // Both pictures of each switch are listed, whatever SFX and MUSIC say now, since a tap can
    // swap them at any moment.
    std::vector<std::string> files = {kBackground, kSoundOn, kSoundOff,  kMusicOn,
                                      kMusicOff,   kTitle,   kGirl,      kBoyBack,
                                      kTable,      kBoyUp,   kPlayButton};
    // The names are moved out of the temporary list, which lives until the loop ends; the
    // non-const reference is what allows the move.
    for (std::string& frame : engine::actions::frameNames(kAnimationFrame, 1, kAnimationFrames))
        files.push_back(std::move(frame));
    return files;
}

bool MainScreen::init() {
    using ScreenBuilding::addPicture;
    using ShellActions::pulse;
    engine::Audio& audio = engine::director().audio();

    setKeypadEnabled(true);
    setKeyReleasedHandler([](engine::Key key) {
        if (key == engine::Key::Back) ObjClass::exitGame();
    });
    // Main_LevelScreen closes the gate before it builds this menu. A caller that closed it after
    // the build would leave the menu deaf.
    TouchGate::open();

    background = addPicture(*this, {.name = "background", .file = kBackground, .at = {512, 384}});

    // The picture and the volume are both taken from SFX, so a menu built again after a visit
    // elsewhere shows and sounds as the player left it.
    soundSwitch = addPicture(*this, {.name = "soundSwitch",
                                     .file = SFX ? kSoundOn : kSoundOff,
                                     .at = {917.5f, 545},
                                     .narrowed = true,
                                     .anchor = kBottomCentre});
    audio.setEffectsVolume(SFX ? kEffectsOn : 0.0f);
    soundSwitch->runAction(pulse(kSwitchPulse, 1.0f, true));

    musicSwitch = addPicture(*this, {.name = "musicSwitch",
                                     .file = MUSIC ? kMusicOn : kMusicOff,
                                     .at = {951.5f, 656.5f},
                                     .narrowed = true,
                                     .anchor = kBottomCentre});
    // Silence is volume 0 and not a stop: the title music keeps looping unheard, and switching it
    // on again picks it up wherever it has got to.
    audio.setBackgroundMusicVolume(MUSIC ? kMusicOnVolume : 0.0f);
    musicSwitch->runAction(pulse(kSwitchPulse, 1.0f, true));

    title =
        addPicture(*this, {.name = "title", .file = kTitle, .at = {512, 640}, .narrowed = true});
    title->runAction(pulse(kTitlePulse, 1.0f, true));
    // These four are added without a z of their own, so their overlap rests on the order of the
    // calls: the table goes over boyBack and under boyUp. Keep the order.
    girl = addPicture(*this,
                      {.name = "girl", .file = kGirl, .at = {684.5f, 327.5f}, .narrowed = true});
    boyBack = addPicture(*this,
                         {.name = "boyBack", .file = kBoyBack, .at = {525, 303}, .narrowed = true});
    table = addPicture(*this, {.name = "table", .file = kTable, .at = {512, 120}});
    boyUp = addPicture(*this,
                       {.name = "boyUp", .file = kBoyUp, .at = {524.5f, 303.5f}, .narrowed = true});

    // Starts on frame 1, so the sprite has a picture before the animation's first step.
    experimentAnimation =
        addPicture(*this, {.name = "experimentAnimation",
                           .file = engine::actions::frameNames(kAnimationFrame, 1, 1).front(),
                           .at = {175.5f, 296},
                           .scale = kAnimationScale,
                           .narrowed = true});
    {
        using namespace engine::actions;
        // Eleven frames of 0.1 s make a round of 1.1 s, repeated for as long as the menu lives.
        experimentAnimation->runAction(repeatForever(
            animate(frameNames(kAnimationFrame, 1, kAnimationFrames), kAnimationFrameSeconds)));
    }

    playButton = addPicture(
        *this, {.name = "playButton", .file = kPlayButton, .at = {888.5f, 255}, .narrowed = true});
    playButton->runAction(pulse(kPlayPulse, 1.0f, true));

    // Half a second after the build, RequestIDFA asks for the banner; the menu does not wait for
    // it.
    scheduleOnce([this] { RequestIDFA(); }, kIdfaDelay, "RequestIDFA");

    // Moves and ends only record the point. The buttons have already acted in onTouchBegan, so
    // sliding off a button does not cancel it.
    setTouchListener({
        .began = [this](const engine::Touch& t) { return onTouchBegan(t); },
        .moved = [this](const engine::Touch& t) { location = convertToNodeSpace(t.location); },
        .ended = [this](const engine::Touch& t) { location = convertToNodeSpace(t.location); },
    });
    TouchGate::open();
    followBanner();
    return true;
}

std::vector<engine::TouchTarget> MainScreen::touchTargets() const {
    // The same order as the tests in onTouchBegan, with play first.
    return {engine::targetOver(*playButton), engine::targetOver(*soundSwitch),
            engine::targetOver(*musicSwitch)};
}

bool MainScreen::onTouchBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    if (playButton->getBoundingBox().containsPoint(location)) {
        clickedSound();
        playButton->runAction(pressAnimation());
        // The layer's own timer leads to newGame, leaving the press time to be seen before the
        // fade.
        scheduleOnce([this] { newGame(); }, kNewGameDelay, "newGame");
        // Only play closes the gate: a second tap within the 0.3 s wait would start the change
        // again. The switches leave it open because the player stays on this screen.
        TouchGate::close();
    } else if (soundSwitch->getBoundingBox().containsPoint(location)) {
        onSoundSwitch();
    } else if (musicSwitch->getBoundingBox().containsPoint(location)) {
        onMusicSwitch();
    }
    return true;
}

void MainScreen::onSoundSwitch() {
    soundSwitch->runAction(pressAnimation());
    // Picture, flag and volume have to change together, because init rebuilds the switch from the
    // flag alone. Switching off plays no click.
    if (SFX) {
        soundSwitch->setTexture(kSoundOff);
        SFX = false;
        engine::director().audio().setEffectsVolume(0.0f);
    } else {
        clickedSound();
        soundSwitch->setTexture(kSoundOn);
        SFX = true;
        engine::director().audio().setEffectsVolume(kEffectsOn);
    }
}

void MainScreen::onMusicSwitch() {
    musicSwitch->runAction(pressAnimation());
    // The flag is flipped first, and picture and volume follow from its new value: true becomes
    // false, which gives the off picture and volume 0.
    MUSIC = !MUSIC;
    musicSwitch->setTexture(MUSIC ? kMusicOn : kMusicOff);
    engine::director().audio().setBackgroundMusicVolume(MUSIC ? kMusicOnVolume : 0.0f);
}

void MainScreen::newGame() {
    // The mode choice is built here, before the 0.3 s fade begins, and its init sets whichLevel
    // back to 0.
    engine::director().replaceSceneWithFade(kFade, Main_LevelScreen::createScene());
}

void MainScreen::RequestIDFA() {
    // Showing the banner is all that happens here; no identifier is asked for in this method,
    // whatever its name suggests.
    ObjClass::ShowBannerAds();
}
