// The state dump as other programs read it: its keys, their order and types, the node
// tree, a fade in progress; standard-input scripts answered line by line; and the same
// seed giving the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "cli_support.hpp"

namespace {

using cli::Json;

// Checks one node and then, through its children, the whole tree below it. The tests here get
// their dumps in two ways: cli::run passes a complete script and collects the output, while
// cli::Driver keeps the input open so that a test can choose its next command from the last
// answer. Keys are compared as a list, so a new, missing or moved key fails, and Json has to keep
// them in the order they were written.
void expectNodeShape(const Json& n) {
    // Traces pile up through the recursion, so a failure deep in the tree also names the parents,
    // each cut to 200 characters.
    SCOPED_TRACE(n.dump().substr(0, 200));
    const std::vector<std::string> keys = {"name",    "type",    "texture", "text", "pos",
                                           "scale",   "rot",     "anchor",  "size", "z",
                                           "visible", "opacity", "actions", "box",  "children"};
    std::vector<std::string> got;
    for (auto it = n.begin(); it != n.end(); ++it) got.push_back(it.key());
    EXPECT_EQ(got, keys);
    EXPECT_TRUE(n["name"].is_string() || n["name"].is_null());
    EXPECT_TRUE(n["type"].is_string());
    EXPECT_TRUE(n["texture"].is_string() || n["texture"].is_null());
    EXPECT_TRUE(n["text"].is_string() || n["text"].is_null());
    for (const char* pair : {"pos", "scale", "anchor", "size"}) {
        // A failed ASSERT leaves only this call; the parent goes on with its next child.
        ASSERT_TRUE(n[pair].is_array() && n[pair].size() == 2) << pair;
        EXPECT_TRUE(n[pair][0].is_number() && n[pair][1].is_number()) << pair;
    }
    EXPECT_TRUE(n["rot"].is_number());
    EXPECT_TRUE(n["z"].is_number_integer());
    EXPECT_TRUE(n["visible"].is_boolean());
    EXPECT_TRUE(n["opacity"].is_number_integer());
    EXPECT_TRUE(n["actions"].is_number_integer());
    ASSERT_TRUE(n["box"].is_array() && n["box"].size() == 4);
    // The box is two corners, lower values first. Equal values pass, so a node without any size is
    // fine.
    EXPECT_LE(n["box"][0].get<double>(), n["box"][2].get<double>());
    EXPECT_LE(n["box"][1].get<double>(), n["box"][3].get<double>());
    ASSERT_TRUE(n["children"].is_array());
    for (const Json& c : n["children"]) expectNodeShape(c);
}

TEST(CliDump, HasTheDocumentedKeysInOrderWithTheirTypes) {
    cli::TempDir data;
    const cli::Result r = cli::run(cli::headless(data.path, {"--script", "-"}),
                                   "wait 2.5 # past the splash\ntap 10 10\nframes 4\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // Only the dump command writes to standard output, so the wait, tap and frames commands must
    // add no lines.
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const Json d = Json::parse(lines[0]);

    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"t", "frame", "scene", "transition", "gate",
                                              "globals", "store", "audio", "ads", "host", "state",
                                              "layer", "nodes"}));
    // 150 frames of waiting, two of the tap, four more.
    EXPECT_EQ(d["frame"], 156);
    // Time is the frame count at 60 frames a second: 156 / 60 = 2.6 s.
    EXPECT_DOUBLE_EQ(d["t"].get<double>(), 156.0 / 60.0);
    EXPECT_EQ(d["scene"], "MainScreen");
    EXPECT_TRUE(d["transition"].is_null());
    EXPECT_TRUE(d["gate"].is_boolean());

    const Json& g = d["globals"];
    for (const char* k : {"whichLevel", "Cnt5050", "AdsCNT"})
        EXPECT_TRUE(g[k].is_number_integer()) << k;
    for (const char* k : {"isIphone", "MUSIC", "SFX", "BannerAdsLoad", "ispopupOpen"})
        EXPECT_TRUE(g[k].is_boolean()) << k;
    // Floats show as their shortest decimal.
    EXPECT_EQ(g["Scale_XY"].dump(), "0.8");

    // The whole object is compared, so any further key stored by this point in a first run fails
    // here.
    EXPECT_EQ(d["store"], Json::parse(R"({"50-50Hint": 4, "FirstTimeLaunch": true})"));

    const Json& audio = d["audio"];
    EXPECT_EQ(audio["music"], "logo_bg_music.mp3");
    EXPECT_TRUE(audio["musicVolume"].is_number() && audio["effectsVolume"].is_number());
    ASSERT_TRUE(audio["log"].is_array() && !audio["log"].empty());
    EXPECT_EQ(audio["log"][0], Json::parse(R"({"t": 0.0, "kind": "music",
        "file": "logo_bg_music.mp3", "volume": 1.0})"));
    // The logs keep their newest entries; nothing has been dropped yet.
    EXPECT_EQ(audio["dropped"], 0);

    const Json& ads = d["ads"];
    EXPECT_TRUE(ads["showing"].is_null() || ads["showing"].is_string());
    EXPECT_TRUE(ads["banner"].is_boolean());
    // Stops the test if the log is too short for the entry at index 1 read below.
    ASSERT_GE(ads["log"].size(), 3u);
    for (const Json& e : ads["log"]) {
        EXPECT_TRUE(e["t"].is_number() && e["op"].is_string() && e["placement"].is_string());
    }
    EXPECT_EQ(ads["log"][1]["op"], "prepare");
    EXPECT_EQ(ads["log"][1]["placement"], "home");
    EXPECT_EQ(ads["dropped"], 0);

    // No caption, no key pressed yet: no focus ring; the parents' corner closed, at its defaults.
    EXPECT_EQ(d["host"], Json::parse(R"({"exitpopup": 0, "renderer": "headless", "caption": null,
        "focus": null,
        "parents": {"open": null, "captions": false, "switchScan": false, "scanSeconds": 1.5,
                    "voiceVolume": 100, "musicVolume": 100, "pretendAdsOff": false}})"));
    EXPECT_TRUE(d["state"].is_object());
    ASSERT_TRUE(d["nodes"].is_array() && !d["nodes"].empty());
    for (const Json& n : d["nodes"]) expectNodeShape(n);
    auto play = cli::findNode(d["nodes"], "playButton");
    // The result is dereferenced next, so a missing button has to end the test here.
    ASSERT_TRUE(play);
    EXPECT_EQ((*play)["type"], "Sprite");
    EXPECT_EQ((*play)["texture"], "play_button.png");
}

TEST(CliDump, StandardInputIsAnsweredLineByLineAndShowsAFade) {
    cli::TempDir data;
    cli::Driver game(cli::headless(data.path, {"--script", "-", "--ads", "off"}));
    // Each dump comes back while the input is still open.
    const Json first = game.dump();
    EXPECT_EQ(first["scene"], "SplaceScreen");
    game.send("frames 3\n");
    // Exactly three frames apart: the game does not advance while it waits for input, and a dump
    // takes no frame itself.
    EXPECT_EQ(game.dump()["frame"], first["frame"].get<int>() + 3);

    ASSERT_TRUE(game.waitForScene("MainScreen"));
    game.send("wait 0.2\n");
    ASSERT_TRUE(game.tapNode("playButton"));
    // The play button leaves 0.3 s after the tap, in a 0.3 s fade.
    game.send("wait 0.35\n");
    const Json fading = game.dump();
    ASSERT_TRUE(fading["transition"].is_object()) << fading["transition"];
    EXPECT_EQ(fading["transition"]["to"], "Main_LevelScreen");
    EXPECT_GT(fading["transition"]["remaining"].get<double>(), 0.0);
    // The scene key already names the new scene while the fade is still running.
    EXPECT_EQ(fading["scene"], "Main_LevelScreen");
    EXPECT_EQ(game.finish(), 0);
}

// Walks to the quiz and returns the dump there.
Json quizRun(const std::string& seed) {
    cli::TempDir data;
    cli::Driver game({"--headless", "--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", data.path,
                      "--seed", seed, "--script", "-", "--ads", "off"});
    EXPECT_TRUE(game.waitForScene("MainScreen"));
    game.send("wait 0.2\n");
    EXPECT_TRUE(game.tapNode("playButton"));
    EXPECT_TRUE(game.waitForScene("Main_LevelScreen"));
    game.send("wait 1.1\n");
    EXPECT_TRUE(game.tapNode("quizButton"));
    EXPECT_TRUE(game.waitForScene("Question_Answer_View", 15.0));
    game.send("wait 1.5\n");
    Json d = game.dump();
    EXPECT_EQ(game.finish(), 0);
    return d;
}

TEST(CliDump, TheSameSeedReplaysTheSameRun) {
    const Json a = quizRun("7");
    const Json b = quizRun("7");
    EXPECT_EQ(a["scene"], "Question_Answer_View");
    // The key is looked up in const objects below, so it has to exist before they are read.
    ASSERT_TRUE(a["state"].contains("questionOrder"));
    // Compares the full text of both dumps, so time, logs, nodes and key order must agree.
    // Anything in the dump that depended on the data directory or the real clock would break this.
    EXPECT_EQ(a.dump(), b.dump());
    // Another seed draws another order of questions.
    const Json c = quizRun("8");
    // Only the question order is compared, as much of the rest may well be alike for two seeds.
    EXPECT_NE(a["state"]["questionOrder"], c["state"]["questionOrder"]);
}

}  // namespace
