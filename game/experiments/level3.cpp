// Level3's nodes and the sequences that are its own: the thread drawn out from its
// spool, the lighting (flame, beam through the three CDs, reflections, the eye and the
// think bubble's comments) and the final tap that moves the middle CD out of the beam.
#include "experiments/level3.hpp"

#include <initializer_list>
#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;
using engine::Vec2;

namespace {

// Runs "for the rest of the scene".
constexpr unsigned int kForever = 4294967295u;
// The think bubble's place beside the eye and above the middle CD.
constexpr Vec2 kBubbleByEye{900, 564.5f};
constexpr Vec2 kBubbleOverMiddleCd{585.5f, 564.5f};
constexpr Vec2 kCdAt[3] = {{410, 477}, {585, 477}, {760, 477}};
constexpr Vec2 kFirstClipAt[3] = {{435.5f, 359}, {618.5f, 359}, {783.5f, 359}};
// The second clips' two halves, by CD (the left one's halves stand 2 apart).
constexpr Vec2 kSecondClipAt[3][2] = {
    {{366, 419}, {364, 419}}, {{538, 419}, {538, 419}}, {{711, 419}, {711, 419}}};

std::string indexed(const char* name, int k) {
    return std::string(name) + "[" + std::to_string(k) + "]";
}
std::string indexed(const char* name, int k, int n) {
    return indexed(name, k) + "[" + std::to_string(n) + "]";
}

}  // namespace

std::unique_ptr<engine::Scene> Level3::createScene() {
    return makeScene<Level3>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level3::buildOwnNodes() {
    auto collapsed = [this](const std::string& name, const std::string& file, Vec2 p, int z) {
        return addSprite(name, file, p, z, 0.0f, 1.0f);
    };
    auto parkedAt = [this](const char* name, const char* file, Vec2 p, int z) {
        engine::Sprite* s = addSprite(name, file, p, z);
        park(*s);
        return s;
    };
    threadLine = collapsed("threadLine", "v3_thread_use_line.png", {193, 368}, 0);
    threadLine->setAnchorPoint({0.0f, 0.5f});
    thread = parkedAt("thread", "v3_thread_use.png", {193, 368}, 0);
    lightBeam = collapsed("lightBeam", "v3_red_line.png", {202, 472}, 2);
    lightBeam->setAnchorPoint({0.0f, 0.5f});
    eye = addSprite("eye", "eye.png", {900, 472}, 2, 0.0f, 0.0f);

    for (std::size_t k = 0; k < 3; ++k) {
        const int i = static_cast<int>(k);
        cds[k] = collapsed(indexed("cds", i), "v3_cd_use.png", kCdAt[k], 1);
        cdTops[k] = collapsed(indexed("cdTops", i), "v3_cd_use_upr.png", kCdAt[k], 3);
        cdReflections[k] =
            collapsed(indexed("cdReflections", i),
                      "v3_cd_" + std::to_string(i + 1) + "_reflection_candle.png", kCdAt[k], 3);
        for (std::size_t n = 0; n < 2; ++n) {
            const int j = static_cast<int>(n);
            firstClips[k][n] =
                collapsed(indexed("firstClips", i, j),
                          "v3_clip_1_first_" + std::to_string(j) + ".png", kFirstClipAt[k], 4 * j);
            secondClips[k][n] = collapsed(indexed("secondClips", i, j),
                                          "v3_clip_2_down_" + std::to_string(j) + ".png",
                                          kSecondClipAt[k][n], 4 * j);
        }
    }

    dragCd = parkedAt("dragCd", "v3_cd_use.png", {}, 0);
    dragFirstClip = parkedAt("dragFirstClip", "v3_clip_1_first_up_touch.png", {}, 0);
    dragSecondClip = parkedAt("dragSecondClip", "v3_clip_2_back_touch.png", {}, 0);
    candle = parkedAt("candle", "v3_candle_use.png", {196, 417.5f}, 2);
    candleFire = collapsed("candleFire", "v3_candle_use_fire_1.png", {196.5f, 417}, 1);
    addLighter({52, 365.5f}, 3);
}

// ---- Own sequences ---------------------------------------------------------------------

// Step 0: the line grows out to the right from its knot while the spool rolls along
// with its end, then leaves off the right edge.
void Level3::threadAnimation() {
    threadLine->runAction(act::sequence(act::delay(1.0f), scaleTo(2.0f, 1, 1)));
    thread->runAction(
        act::sequence(act::delay(1.0f), act::moveTo(2.0f, DesignSpace::point(864, 368)),
                      act::delay(0.5f), act::moveBy(0.5f, DesignSpace::point(500, 0))));
}

// Step 11: the lighter lights the candle and leaves to the left; the beam and the
// reflections grow; the eye and the bubble ("Watch from here") show for 6 s, the end
// of that first showing making the bubble's opacity 255; at 15 s the bubble asks, over
// the middle CD, to move it.
void Level3::lightingSequence() {
    candleFireAnimation = act::animate(act::frameNames("v3_candle_use_fire_%d.png", 1, 4), 0.1f);

    lightLighter();
    candleFire->runAction(act::sequence(act::delay(1.2f), scaleTo(0.1f, 1, 1),
                                        act::repeat(candleFireAnimation->clone(), kForever)));
    lighter->runAction(
        act::sequence(act::delay(2.0f), act::moveBy(1.0f, DesignSpace::point(-300, 0))));
    lightBeam->runAction(act::sequence(act::delay(1.4f), scaleTo(2.0f, 1, 1)));
    for (engine::Sprite* r : cdReflections) {
        r->runAction(act::sequence(act::delay(1.4f), scaleTo(2.0f, 1, 1)));
    }
    eye->runAction(act::sequence(act::delay(4.0f), scaleTo(0.1f, 1, 1), act::delay(6.0f),
                                 scaleTo(0.1f, 0, 0)));
    thinkBubble->runAction(act::sequence(act::delay(4.0f), scaleTo(0.1f, 1, 1), act::delay(6.0f),
                                         act::callFunc([this] { thinkBubble->setOpacity(255); }),
                                         scaleTo(0.1f, 0, 0)));
    playVoice(6, 4.0f);
    playVoice(8, 11.0f);
    playVoice(9, 15.0f);
    runAction(act::sequence(act::delay(15.0f), act::callFunc([this] {
                                thinkLabel->setString("Move this \nCD a bit.");
                                DesignSpace::place(*thinkBubble, kBubbleOverMiddleCd.x,
                                                   kBubbleOverMiddleCd.y);
                                DesignSpace::scale(*thinkBubble, 1.0f);
                            })));
}

void Level3::touchBeganExtra(bool taken) {
    if (!taken) finalTap();
}

// The last tap, on the middle CD, once its think bubble shows.
void Level3::addOwnTargets(std::vector<engine::TouchTarget>& out) const {
    if (step == 12 && thinkBubble->getOpacity() == 255) out.push_back(engine::targetOver(*cds[1]));
}

void Level3::finalTap() {
    if (step != 12 || !cds[1]->getBoundingBox().containsPoint(location) ||
        thinkBubble->getOpacity() != 255) {
        return;
    }
    park(*hand);
    clickedSound();
    step = 13;

    DesignSpace::scale(*thinkBubble, 0.0f);
    runAction(act::sequence(act::delay(3.0f), act::callFunc([this] {
                                DesignSpace::scale(*eye, 1.0f);
                                thinkLabel->setString("Watch from \nhere.");
                                DesignSpace::place(*thinkBubble, kBubbleByEye.x, kBubbleByEye.y);
                                DesignSpace::scale(*thinkBubble, 1.0f);
                            })));
    for (engine::Sprite* part : {cds[1], cdReflections[1], firstClips[1][0], firstClips[1][1],
                                 secondClips[1][0], secondClips[1][1], cdTops[1]}) {
        part->runAction(
            act::sequence(act::delay(0.5f), act::moveBy(1.0f, DesignSpace::point(0, -60))));
    }
    // The beam now ends at the middle CD, and the third CD gets no light.
    lightBeam->runAction(act::sequence(act::delay(0.8f), scaleTo(0.5f, 0.5f, 1)));
    cdReflections[2]->setScaleX(0.0f);
    playVoice(11, 1.0f);
    playVoice(13, 6.0f);
    startClosing();
}
