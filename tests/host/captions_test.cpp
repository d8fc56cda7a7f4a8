// The captions overlay on its own: which caption shows for a sequence of logged plays (the
// table of cases), how a long text is cut and timed, that every real prompt's pieces fit the
// band, and that the band is drawn only while a caption shows, inside the top strip.
#include "host/captions.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "fake_platform.hpp"
#include "host/caption_table.hpp"

namespace {

using host::Captions;
using host::CaptionTable;
using Entry = engine::Audio::LogEntry;

// Builds a fresh table on each call, and the Captions tests feed it in one pattern: effect() makes
// a logged play, a RecentLog collects plays, update() reads the log for a given time and scene,
// and shown() gives the text to compare, or null. Three rows are usable. The last two are
// malformed on purpose, one without tabs and one whose seconds are not a number, and parsing has
// to get past both without failing.
CaptionTable smallTable() {
    std::istringstream in(
        "file\tseconds\ttext\n"
        "voice_1_1.mp3\t2.0\tPut the ball on the table.\n"
        "voice_1_2.mp3\t3.0\tNow rub the sheet.\n"
        "end_1.mp3\t9.0\tFirst part here. Second part, which is longer.\n"
        "broken row without seconds\n"
        "voice_9_9.mp3\tnot a number\tNever shown.\n");
    return CaptionTable::parse(in);
}

// The time given here is the start from which the caption's end is counted, and volume 0 stands
// for a muted play. The kind is fixed to "effect", so the one music entry in the cases is written
// out by hand.
Entry effect(double t, const char* file, float volume) {
    return {t, "effect", file, volume};
}

// Only the addresses of these two are used, as scene identities; their values are not read.
const int kSceneA = 1, kSceneB = 2;

// One moment of a case: the plays logged by then, the scene, and what must show.
struct Moment {
    double t;
    // Only the plays added since the moment before; earlier ones are still in the log.
    std::vector<Entry> played;
    const void* scene;
    // No value means that shown() must return null.
    std::optional<std::string> shows;
};

struct Case {
    const char* name;
    bool alwaysOn;
    std::vector<Moment> moments;
};

TEST(Captions, ShowFromTheirPlayUntilTheVoiceEndsWhenMutedOrAlwaysOn) {
    const double linger = Captions::kLinger;
    // Times follow from start plus voice length. The first prompt starts at 0.5 and lasts 2.0 s,
    // so it ends at 2.5 plus the linger, and at exactly that time it is already gone. In the
    // replacement case voice_1_2 starts at 1.0 and lasts 3.0 s, so it still shows at 3.5, and at
    // 3.6 only the voiced prompt can have cleared it. The scene case likewise leaves at 0.5, well
    // inside the 3.0 s voice.
    const Case cases[] = {
        {"a muted prompt shows until its voice and the linger are over",
         false,
         {{0.5, {effect(0.5, "voice_1_1.mp3", 0.0f)}, &kSceneA, "Put the ball on the table."},
          {2.4, {}, &kSceneA, "Put the ball on the table."},
          {2.5 + linger - 0.01, {}, &kSceneA, "Put the ball on the table."},
          {2.5 + linger, {}, &kSceneA, std::nullopt}}},
        {"a voiced prompt has no caption unless captions are always on",
         false,
         {{1.0, {effect(1.0, "voice_1_1.mp3", 0.8f)}, &kSceneA, std::nullopt}}},
        {"always on: a voiced prompt shows",
         true,
         {{1.0, {effect(1.0, "voice_1_1.mp3", 0.8f)}, &kSceneA, "Put the ball on the table."}}},
        {"an effect that is not a prompt leaves the caption as it is",
         false,
         {{0.0, {effect(0.0, "voice_1_1.mp3", 0.0f)}, &kSceneA, "Put the ball on the table."},
          {0.5,
           {effect(0.5, "button_common.mp3", 0.0f), {0.5, "music", "voice_1_2.mp3", 0.0f}},
           &kSceneA,
           "Put the ball on the table."}}},
        {"a newer prompt replaces the caption, and a voiced one clears it",
         false,
         {{0.0, {effect(0.0, "voice_1_1.mp3", 0.0f)}, &kSceneA, "Put the ball on the table."},
          {1.0, {effect(1.0, "voice_1_2.mp3", 0.0f)}, &kSceneA, "Now rub the sheet."},
          {3.5, {}, &kSceneA, "Now rub the sheet."},
          {3.6, {effect(3.6, "voice_1_1.mp3", 0.8f)}, &kSceneA, std::nullopt}}},
        {"leaving the scene clears the caption",
         true,
         {{0.0, {effect(0.0, "voice_1_2.mp3", 0.8f)}, &kSceneA, "Now rub the sheet."},
          {0.5, {}, &kSceneB, std::nullopt}}},
        {"a long text shows piece by piece, each for its share of the voice",
         false,
         {{0.0, {effect(0.0, "end_1.mp3", 0.0f)}, &kSceneA, "First part here."},
          // 16 of the 45 characters: the first piece has 3.2 s of the 9.
          {3.1, {}, &kSceneA, "First part here."},
          {3.3, {}, &kSceneA, "Second part, which is longer."},
          {9.0 + linger - 0.01, {}, &kSceneA, "Second part, which is longer."},
          {9.0 + linger, {}, &kSceneA, std::nullopt}}},
        {"malformed rows are no prompts",
         true,
         {{0.0, {effect(0.0, "voice_9_9.mp3", 0.0f)}, &kSceneA, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::HostSettings settings;
        settings.captionsAlwaysOn = c.alwaysOn;
        Captions captions(smallTable(), settings, "");
        // One log serves all moments of a case, so update() meets the old plays again each time
        // and must not start them over.
        engine::RecentLog<Entry> log;
        for (const Moment& m : c.moments) {
            SCOPED_TRACE(m.t);
            for (const Entry& e : m.played) log.push_back(e);
            captions.update(log, m.t, m.scene);
            const std::string* shown = captions.shown();
            if (m.shows) {
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(*shown, *m.shows);
            } else {
                // The message is only evaluated when the check fails, which means that shown is
                // not null there.
                EXPECT_EQ(shown, nullptr) << *shown;
            }
        }
    }
}

TEST(Captions, ASettingChangedWhileTheGameRunsAppliesToTheNextPrompt) {
    host::HostSettings settings;
    Captions captions(smallTable(), settings, "");
    engine::RecentLog<Entry> log;
    log.push_back(effect(0.0, "voice_1_1.mp3", 0.8f));
    captions.update(log, 0.0, &kSceneA);
    EXPECT_EQ(captions.shown(), nullptr);
    // Captions is not told of the change, so this works only if it reads the caller's settings
    // object. That object must therefore outlive it, which the order of declaration ensures.
    settings.captionsAlwaysOn = true;
    log.push_back(effect(1.0, "voice_1_2.mp3", 0.8f));
    captions.update(log, 1.0, &kSceneA);
    ASSERT_NE(captions.shown(), nullptr);
    EXPECT_EQ(*captions.shown(), "Now rub the sheet.");
}

TEST(Captions, AFullLogThatDropsItsOldestEntriesStillBringsEveryNewPrompt) {
    host::HostSettings settings;
    Captions captions(smallTable(), settings, "");
    // With room for two entries, each round pushes out both entries of the round before. The log's
    // size then stays at 2 while its content is all new, so a reader that went by size or index
    // would miss the prompts.
    engine::RecentLog<Entry> log(2);
    // The files alternate, so a missed prompt leaves the other text showing and the comparison
    // fails.
    const char* files[] = {"voice_1_1.mp3", "voice_1_2.mp3", "voice_1_1.mp3", "voice_1_2.mp3"};
    double t = 0.0;
    for (const char* file : files) {
        // A click after each prompt, so the log drops entries it has not yet been read from.
        log.push_back(effect(t, file, 0.0f));
        log.push_back(effect(t, "button_common.mp3", 0.0f));
        captions.update(log, t, &kSceneA);
        ASSERT_NE(captions.shown(), nullptr) << file;
        // The temporary table lives until the end of the comparison, so the pointer from find() is
        // still valid here.
        EXPECT_EQ(*captions.shown(), smallTable().find(file)->pieces.front().text);
        t += 0.5;
    }
}

TEST(CaptionTable, CutsAtSentencesThenAtTheCommaOrSpaceNearestTheMiddle) {
    // Sentences are cut even when the whole text would fit: the second text has 27 characters
    // against a limit of 40. The stop in "3.5" is no cut, as no space follows it. The 60-character
    // text has commas ending at 16 and 35, and 35 is nearer the middle. The 42-character text has
    // no comma and is cut at the space after "rather"; those 23 characters still exceed 20, so
    // they are cut again after "in".
    const struct {
        const char* text;
        std::size_t maxChars;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Short.", 20, {"Short."}},
        {"One here. Two there! Three?", 40, {"One here.", "Two there!", "Three?"}},
        {"Light's path, 3.5 cm long.", 40, {"Light's path, 3.5 cm long."}},
        {"A long sentence, with a comma here, and more words after it.",
         40,
         {"A long sentence, with a comma here,", "and more words after it."}},
        {"no comma in this rather long line of words",
         20,
         {"no comma in", "this rather", "long line of words"}},
        {"Trailing words without a stop", 80, {"Trailing words without a stop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(host::splitCaption(c.text, c.maxChars), c.pieces);
    }
}

TEST(CaptionTable, EveryBuiltPromptIsCaptionedInPiecesThatFitTheBand) {
    const CaptionTable built =
        CaptionTable::load(std::string(QUAZZIMO_TEST_ASSET_DIR) + "/captions.tsv");
    std::ifstream prompts(std::string(QUAZZIMO_SOURCE_DIR) + "/assets/speech/prompts.tsv");
    std::string line;
    // Skips the header row.
    std::getline(prompts, line);
    int rows = 0;
    while (std::getline(prompts, line)) {
        const std::string file = line.substr(0, line.find('\t'));
        // The text is all that follows the first tab. A row without a tab would give the whole
        // line as both file and text, since npos + 1 is 0.
        const std::string text = line.substr(line.find('\t') + 1);
        SCOPED_TRACE(file);
        ++rows;
        const host::PromptCaption* caption = built.find(file);
        ASSERT_NE(caption, nullptr);
        EXPECT_GT(caption->seconds, 0.5);
        // The pieces put back together are the voice's text, word for word.
        std::string joined;
        // Each piece must start where the one before ended, from 0 to the full voice length, so
        // there is no gap or overlap in which the wrong piece could show.
        double until = 0.0;
        for (const host::CaptionPiece& p : caption->pieces) {
            // size() counts bytes, so a character outside ASCII takes more than one of the allowed
            // places.
            EXPECT_LE(p.text.size(), CaptionTable::kPieceChars) << p.text;
            EXPECT_DOUBLE_EQ(p.from, until);
            until = p.until;
            joined += (joined.empty() ? "" : " ") + p.text;
        }
        EXPECT_EQ(joined, text);
        EXPECT_DOUBLE_EQ(until, caption->seconds);
    }
    // Guards against an empty pass: if the prompts file did not open, the loop would run zero
    // times and check nothing.
    EXPECT_GT(rows, 80);
}

TEST(Captions, TheBandIsDrawnOnlyWhileACaptionShowsAndStaysInTheTopStrip) {
    testing_support::FakeRenderDevice device;
    testing_support::FakeTextureDevice textures;
    engine::Renderer renderer(device);
    host::HostSettings settings;
    Captions captions(smallTable(), settings, "font.ttf");
    engine::RecentLog<Entry> log;

    // Runs one frame in order: captions are updated first, then drawn between begin() and end().
    // The checks rely on the fake device holding just the latest frame's shapes, since the last
    // frame expects none after one that had some.
    auto frame = [&](double t) {
        captions.update(log, t, &kSceneA);
        renderer.begin({});
        captions.draw(renderer, textures);
        renderer.end();
    };
    frame(0.0);
    EXPECT_TRUE(device.rects.empty());
    EXPECT_TRUE(device.quads.empty());

    log.push_back(effect(0.1, "voice_1_1.mp3", 0.0f));
    frame(0.1);
    // Must stop here when empty, or the loop below would pass without looking at a single
    // rectangle.
    ASSERT_FALSE(device.rects.empty());
    for (const auto& [r, colour] : device.rects) {
        EXPECT_GE(r.minY(), 650.0f);
        EXPECT_LE(r.maxY(), 768.0f);
        // Clear of the back button (top left) and the ad's close box (x 944-1024).
        EXPECT_GE(r.minX(), 100.0f);
        EXPECT_LE(r.maxX(), 944.0f);
    }
    // Also makes the index into quads below valid.
    ASSERT_EQ(device.quads.size(), 1u);
    for (const engine::Vec2& corner : device.quads[0].corners)
        EXPECT_TRUE(Captions::kBand.containsPoint(corner));

    // The voice started at 0.1 and lasts 2.0 s, so it was over at 2.1; 5.0 leaves 2.9 s for the
    // linger.
    frame(5.0);
    EXPECT_TRUE(device.rects.empty());
    EXPECT_TRUE(device.quads.empty());
    captions.releaseTextures(textures);
}

}  // namespace
