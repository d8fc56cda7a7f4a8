// Captions in a played experiment: with the sound switch off every prompt that plays is
// captioned from its frame on and the caption clears after it; with the sound on there are
// none unless the host's setting asks; and captions change nothing else the dump shows
// (nodes, audio log, gate, state: the game plays exactly as without them).
#include "host/captions.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "experiments/level1.hpp"
#include "experiments/level3.hpp"
#include "game_fixture.hpp"
#include "host/caption_table.hpp"

namespace {

host::CaptionTable builtCaptions() {
    return host::CaptionTable::load(std::string(QUAZZIMO_TEST_ASSET_DIR) + "/captions.tsv");
}

// The experiments' opening minute: the title, the first prompts and the gaps between them.
struct Opening {
    const char* name;
    fixture::ExperimentRun::Factory create;
    int level;
    double gate;  // the materials card's gate
};
const Opening kOpenings[] = {
    {"Level1", &Level1::createScene, 0, 7.0},
    {"Level3", &Level3::createScene, 2, 6.0},
};

nlohmann::json caption(fixture::ExperimentRun& run) {
    return run.s.game().dump()["host"]["caption"];
}

TEST(Captions, WithTheSoundOffEveryPromptIsCaptionedWhileItPlaysAndThenCleared) {
    const host::CaptionTable table = builtCaptions();
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        fixture::ExperimentRun run(o.create, o.level, o.name, false, /*sfx=*/false);
        const auto& log = run.s.director().audio().log();
        std::size_t seen = log.size();
        run.tap(run.centre("materialsClose"));
        const host::PromptCaption* playing = nullptr;
        double playedAt = 0;
        int captioned = 0;
        bool cleared = false;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            run.s.frame();
            for (; seen < log.size(); ++seen) {
                if (const host::PromptCaption* c = table.find(log[seen].file)) {
                    EXPECT_EQ(log[seen].volume, 0.0f) << log[seen].file;
                    playing = c;
                    playedAt = log[seen].t;
                    ++captioned;
                }
            }
            const nlohmann::json shown = caption(run);
            if (!playing) {
                EXPECT_TRUE(shown.is_null()) << shown;
                continue;
            }
            const double into = run.now() - playedAt;
            if (into < playing->seconds) {
                // The piece of the words being said.
                std::string expected = playing->pieces.back().text;
                for (const host::CaptionPiece& p : playing->pieces)
                    if (into < p.until) {
                        expected = p.text;
                        break;
                    }
                ASSERT_TRUE(shown.is_string()) << "at " << run.now();
                EXPECT_EQ(shown.get<std::string>(), expected);
            } else if (into >= playing->seconds + host::Captions::kLinger + 1e-6) {
                EXPECT_TRUE(shown.is_null()) << shown;
                cleared = cleared || shown.is_null();
            }
        }
        EXPECT_GE(captioned, 2);  // the title and at least the first prompt
        EXPECT_TRUE(cleared);
    }
}

TEST(Captions, WithTheSoundOnThereAreNoneUntilTheHostSettingAsks) {
    fixture::ExperimentRun run(&Level1::createScene, 0, "Level1");
    run.tap(run.centre("materialsClose"));
    for (int frame = 0; frame < 60 * 10; ++frame) {
        run.s.frame();
        ASSERT_TRUE(caption(run).is_null()) << "at " << run.now();
    }
    // The setting applies from the next prompt on: the next drag's prompt is captioned.
    run.s.game().hostSettings().captionsAlwaysOn = true;
    run.s.director().audio().playEffect("voice_1_2.mp3");
    run.s.frame();
    EXPECT_EQ(caption(run), builtCaptions().find("voice_1_2.mp3")->pieces.front().text);
}

// The dumps of an experiment's opening at every half second, captions left out.
std::vector<nlohmann::json> openingDumps(const Opening& o, bool captions, int& captionedDumps) {
    fixture::ExperimentRun run(o.create, o.level, o.name, false, /*sfx=*/true);
    run.s.game().hostSettings().captionsAlwaysOn = captions;
    run.tap(run.centre("materialsClose"));
    std::vector<nlohmann::json> dumps;
    captionedDumps = 0;
    for (int i = 0; i < 40; ++i) {
        run.wait(0.5);
        nlohmann::json d = run.s.game().dump();
        if (!d["host"]["caption"].is_null()) ++captionedDumps;
        d["host"].erase("caption");
        dumps.push_back(std::move(d));
    }
    return dumps;
}

TEST(Captions, ChangeNothingButTheCaptionInTheDump) {
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        int withoutShown = 0, withShown = 0;
        const auto without = openingDumps(o, false, withoutShown);
        const auto with = openingDumps(o, true, withShown);
        EXPECT_EQ(withoutShown, 0);
        EXPECT_GT(withShown, 4);
        ASSERT_EQ(with.size(), without.size());
        for (std::size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i], without[i]) << i;
    }
}

}  // namespace
