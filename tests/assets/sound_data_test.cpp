// Asset tests for the sounds, speech, music, fonts, particle files and question bank: every
// file named by assets/speech/prompts.tsv and assets/sounds/sounds.tsv is built, decodes with
// SDL_mixer and is audible; both fonts open; both particle files carry every key; the quiz's
// question bank is whole and every text fits the box the quiz shows it in.
// Pictures are checked elsewhere; this file needs only the built asset folder and the tables.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "experiments/experiment_layer.hpp"
#include "experiments/registry.hpp"

namespace {

std::string assetPath(const std::string& name) {
    return std::string(QUAZZIMO_TEST_ASSET_DIR) + "/" + name;
}

std::string sourcePath(const std::string& relative) {
    return std::string(QUAZZIMO_SOURCE_DIR) + "/" + relative;
}

// Rows of a tab-separated table, without its header line.
std::vector<std::vector<std::string>> readTable(const std::string& path) {
    // A file that cannot be opened gives an empty table rather than an error.
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        // As the line is cut at tabs, an empty last cell is dropped: a name followed by a tab and
        // nothing else is a row of one field. The tests' row size checks catch that.
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 text can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// ---------------------------------------------------------------------------------------------
// Sounds

// Loudness and length of a decoded sound.
struct Decoded {
    double seconds = 0;
    // −200 stands for silence here and in toDb, so a silent sound fails the loudness limits
    // through ordinary comparisons.
    double peakDb = -200;            // highest sample, dBFS
    double rmsDb = -200;             // whole-file RMS, dBFS
    double clippedFraction = 0;      // share of samples at full scale
    double firstSecondRmsDb = -200;  // RMS of the first and the last second
    double lastSecondRmsDb = -200;
    double audibleEnd = 0;  // seconds until the last sample above 1 % of full scale
};

double toDb(double level) {
    // The logarithm of 0 is minus infinity, hence the floor. A level of 0.5 gives about −6.02 dB,
    // so a peak limit of −6 dB asks for slightly more than half of full scale.
    return level > 0 ? 20.0 * std::log10(level) : -200.0;
}

class SoundTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The last argument, 0, keeps a driver already set in the environment. It has to come
        // before SDL_Init, which picks the audio driver; the dummy one needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // The mixer converts what it loads to the format opened here. decode() reads the samples
        // as signed 16-bit values, so it depends on AUDIO_S16SYS.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        // Shut down in the reverse order of the set-up: the device, then the decoders, then SDL
        // itself.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decodes a sound through the mixer's own loader, as the game will.
    static bool decode(const std::string& name, Decoded& out) {
        // Despite its name, Mix_LoadWAV also decodes the other formats the mixer supports, MP3
        // among them.
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(name).c_str());
        if (!chunk) return false;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Rate and channels are asked for instead of assumed, since the lengths below are computed
        // from them.
        Mix_QuerySpec(&rate, &format, &channels);
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        // Samples of all channels are counted together, and perSecond is scaled to match. At 44100
        // Hz in stereo a second is 88200 samples, so a chunk of 176400 samples lasts 2 s.
        const size_t count = chunk->alen / sizeof(Sint16);
        const size_t perSecond = static_cast<size_t>(rate) * channels;
        // RMS over the samples from `from` up to but not including `to`, as a share of full scale.
        // The sum is a double because the squares of loud samples would soon overflow an int; an
        // empty range gives 0.
        auto rms = [&](size_t from, size_t to) {
            double sum = 0;
            for (size_t i = from; i < to; ++i) sum += double(pcm[i]) * pcm[i];
            return to > from ? std::sqrt(sum / double(to - from)) / 32768.0 : 0.0;
        };
        int peak = 0;
        size_t clipped = 0;
        size_t lastAudible = 0;
        for (size_t i = 0; i < count; ++i) {
            // Widened to int first, because the magnitude of −32768 does not fit in a Sint16.
            const int magnitude = std::abs(int(pcm[i]));
            peak = std::max(peak, magnitude);
            if (magnitude >= 32767) ++clipped;
            // 328 is 1 % of 32768, rounded up.
            if (magnitude > 328) lastAudible = i;
        }
        // The + 1 turns the index of the last audible sample into a length.
        out.audibleEnd = double(lastAudible + 1) / double(perSecond);
        out.seconds = double(count) / double(perSecond);
        out.peakDb = toDb(peak / 32768.0);
        out.rmsDb = toDb(rms(0, count));
        out.clippedFraction = count ? double(clipped) / double(count) : 0;
        // For a sound shorter than a second, this window and the next both shrink to the whole
        // file.
        out.firstSecondRmsDb = toDb(rms(0, std::min(count, perSecond)));
        out.lastSecondRmsDb = toDb(rms(count > perSecond ? count - perSecond : 0, count));
        // pcm points into the chunk's own buffer, so the chunk is freed after the last
        // measurement.
        Mix_FreeChunk(chunk);
        return true;
    }
};

std::vector<std::string> promptNames() {
    std::vector<std::string> names;
    for (const auto& row : readTable(sourcePath("assets/speech/prompts.tsv"))) {
        names.push_back(row.at(0));
    }
    return names;
}

TEST(SpeechTable, NamesExactlyTheTitlesExplanationsAndPromptsThatArePlayed) {
    std::set<std::string> expected;
    // Each registered experiment's prompts: voice_<n>_1 … voice_<n>_<prompts>.
    for (int n = 1; n <= Experiments::count(); ++n) {
        // File names number the experiments from 1, while the registry counts from 0, hence at(n -
        // 1) below. For n = 3 with 4 prompts this makes six names: a title, an explanation and
        // four prompts.
        expected.insert("start_" + std::to_string(n) + ".mp3");
        expected.insert("end_" + std::to_string(n) + ".mp3");
        for (int m = 1; m <= Experiments::at(n - 1).shell.prompts; ++m) {
            expected.insert(Experiments::ExperimentLayer::voiceFile(n, m));
        }
    }
    const auto rows = readTable(sourcePath("assets/speech/prompts.tsv"));
    std::set<std::string> named;
    for (const auto& row : rows) {
        // An ASSERT, because the next lines read both fields and a shorter row would be read past
        // its end.
        ASSERT_EQ(row.size(), 2u) << "row " << (row.empty() ? "" : row[0]);
        EXPECT_TRUE(named.insert(row[0]).second) << "named twice: " << row[0];
        EXPECT_FALSE(row[1].empty()) << row[0];
    }
    // Comparing whole sets finds errors in both directions: a file the game plays without a row,
    // and a row for a file that no experiment uses.
    EXPECT_EQ(named, expected);
}

TEST(SpeechTable, VoicePromptsAreAFewShortWords) {
    for (const auto& row : readTable(sourcePath("assets/speech/prompts.tsv"))) {
        // rfind with position 0 looks at the start of the text alone, so this is a "starts with"
        // test; titles and explanations are skipped.
        if (row.at(0).rfind("voice_", 0) != 0) continue;
        std::stringstream words(row.at(1));
        int count = 0;
        // Words are what whitespace separates, so "ask a grown-up" counts as three.
        for (std::string word; words >> word;) ++count;
        EXPECT_LE(count, 10) << row[0] << ": " << row[1];
    }
}

TEST(SpeechTable, EveryStepWithAFlameADrillOrALaserSaysToAskAGrownUp) {
    // The dangerous tools of each experiment: a prompt of that experiment must name each
    // one, and every prompt that names one tells the child to ask a grown-up.
    const struct {
        int experiment;
        const char* tool;
    } dangers[] = {{2, "drill"}, {2, "candle"}, {3, "candle"}, {3, "lighter"}, {5, "laser"}};
    const char* const tools[] = {"drill", "candle", "lighter", "laser"};
    const auto rows = readTable(sourcePath("assets/speech/prompts.tsv"));
    for (const auto& danger : dangers) {
        // The closing underscore keeps the numbers apart: "voice_2_" does not match a name such as
        // "voice_21_1.mp3".
        const std::string prefix = "voice_" + std::to_string(danger.experiment) + "_";
        const bool named = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return row.at(0).rfind(prefix, 0) == 0 &&
                   lower(row.at(1)).find(danger.tool) != std::string::npos;
        });
        EXPECT_TRUE(named) << "no prompt of experiment " << danger.experiment << " names the "
                           << danger.tool;
    }
    // The second half of the rule runs over the prompts of all experiments, not just those listed
    // above, so a tool named in an unexpected place needs the warning too. The match is on part of
    // the text, so "candles" counts as "candle".
    for (const auto& row : rows) {
        if (row.at(0).rfind("voice_", 0) != 0) continue;
        const std::string text = lower(row.at(1));
        for (const char* tool : tools) {
            if (text.find(tool) == std::string::npos) continue;
            EXPECT_NE(text.find("ask a grown-up"), std::string::npos)
                << row[0] << " names the " << tool << ": " << row[1];
        }
    }
}

// Each kind of sound with the lengths it may have.
struct SoundKind {
    const char* prefix;  // file name prefix ("" for the effects of sounds.tsv)
    double minSeconds, maxSeconds;
};

TEST_F(SoundTest, EverySpokenFileDecodesIsAudibleAndFitsItsMoment) {
    // A voice prompt must end before the next one, often 2-4 s later; titles and
    // explanations run while their card is shown.
    const SoundKind kinds[] = {{"voice_", 0.5, 5.0}, {"start_", 1.0, 7.5}, {"end_", 3.0, 30.0}};
    for (const auto& name : promptNames()) {
        SCOPED_TRACE(name);
        Decoded sound;
        // decode() leaves its result at the defaults when it fails, so the test stops here instead
        // of reporting a row of misleading limits.
        ASSERT_TRUE(decode(name, sound)) << Mix_GetError();
        for (const auto& kind : kinds) {
            // The limits are chosen by the start of the file name; the three prefixes exclude each
            // other, so one pair of lengths applies.
            if (name.rfind(kind.prefix, 0) != 0) continue;
            EXPECT_GE(sound.seconds, kind.minSeconds);
            EXPECT_LE(sound.seconds, kind.maxSeconds);
        }
        // The three limits work together. The peak must exceed about half of full scale, the RMS
        // about 3 % of it, and fewer than one sample in 10000 may sit at full scale. A stereo file
        // of 2 s at 44100 Hz has 176400 samples, so 17 of them may.
        EXPECT_GT(sound.peakDb, -6.0);
        EXPECT_GT(sound.rmsDb, -30.0);
        EXPECT_LT(sound.clippedFraction, 1e-4);
    }
}

TEST_F(SoundTest, SpeechEndsBeforeTheNextSoundTheExperimentSchedules) {
    // Sounds started by timers a fixed time apart: the seconds from a file's start until the
    // experiment plays its next spoken file (titles: until prompt 1; prompts: until the
    // next prompt or the closing explanation).
    const struct {
        const char* file;
        double seconds;
    } gaps[] = {
        {"start_1.mp3", 7.0},    {"start_2.mp3", 4.0},     {"start_3.mp3", 3.0},
        {"start_4.mp3", 3.0},    {"start_5.mp3", 4.0},     {"start_6.mp3", 5.5},
        {"start_7.mp3", 6.0},    {"voice_1_3.mp3", 2.5},   {"voice_2_9.mp3", 4.5},
        {"voice_2_11.mp3", 6.0}, {"voice_2_12.mp3", 13.0}, {"voice_3_6.mp3", 7.0},
        {"voice_3_8.mp3", 4.0},  {"voice_3_11.mp3", 5.0},  {"voice_3_13.mp3", 4.0},
        {"voice_4_9.mp3", 3.5},  {"voice_4_11.mp3", 3.5},  {"voice_5_3.mp3", 2.0},
        {"voice_5_5.mp3", 2.0},  {"voice_5_6.mp3", 6.5},   {"voice_6_3.mp3", 3.5},
        {"voice_6_5.mp3", 4.5},  {"voice_7_6.mp3", 7.0},   {"voice_7_8.mp3", 7.0},
    };
    for (const auto& gap : gaps) {
        SCOPED_TRACE(gap.file);
        Decoded sound;
        ASSERT_TRUE(decode(gap.file, sound)) << Mix_GetError();
        // The audible end is compared, not the file's length, because silence after the speech
        // disturbs nothing. With a gap of 2.0 s a file of 2.3 s passes if its last 0.3 s stays at
        // or below 1 % of full scale.
        EXPECT_LE(sound.audibleEnd, gap.seconds);
    }
}

TEST_F(SoundTest, EveryEffectAndTheMusicDecodeAndAreAudible) {
    const auto rows = readTable(sourcePath("assets/sounds/sounds.tsv"));
    std::set<std::string> named;
    for (const auto& row : rows) {
        // All four columns must be there, though the checks below use just the file name.
        ASSERT_EQ(row.size(), 4u);
        const std::string& name = row[0];
        named.insert(name);
        SCOPED_TRACE(name);
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << Mix_GetError();
        // The music loops, so it has its own range of lengths and the checks of its two ends; the
        // other rows are short effects.
        if (name == "logo_bg_music.mp3") {
            EXPECT_GE(sound.seconds, 30.0);
            EXPECT_LE(sound.seconds, 60.0);
            // A loop plays on without a fade at either end.
            EXPECT_GT(sound.firstSecondRmsDb, sound.rmsDb - 10.0);
            // The limit is relative to the file's own loudness: with a whole-file RMS of −18 dB,
            // the last second must lie above −28 dB.
            EXPECT_GT(sound.lastSecondRmsDb, sound.rmsDb - 10.0);
        } else {
            EXPECT_GE(sound.seconds, 0.05);
            EXPECT_LE(sound.seconds, 3.0);
        }
        EXPECT_GT(sound.peakDb, -6.0);
        EXPECT_GT(sound.rmsDb, -30.0);
        EXPECT_LT(sound.clippedFraction, 1e-4);
    }
    // Every effect and the music the game plays by name.
    for (const char* name : {"button_common.mp3", "particle_SFX.mp3", "move_in.mp3", "rolling.mp3",
                             "drill in bottle.mp3", "copper joint tap.mp3", "magnet.mp3",
                             "lighter.mp3", "water pour in bowl.mp3", "laser.mp3", "basketball.mp3",
                             "gum.mp3", "wrong_item1.mp3", "logo_bg_music.mp3"}) {
        // The loop above can test no more than what the table lists; this finds an effect whose
        // row is gone.
        EXPECT_EQ(named.count(name), 1u) << name << " is missing from sounds.tsv";
    }
}

// ---------------------------------------------------------------------------------------------
// Fonts

class FontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    // Runs after the last test of the suite. The fonts are locals of the tests, so they are closed
    // by then, as SDL_ttf requires before it shuts down.
    static void TearDownTestSuite() { TTF_Quit(); }
};

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// A font that fails to open gives an empty pointer, for which no close is called; the tests check
// it before use.
FontPtr openFont(const std::string& name, int size) {
    return FontPtr(TTF_OpenFont(assetPath(name).c_str(), size), &TTF_CloseFont);
}

TEST_F(FontTest, BothFontsOpenAsBoldFacesWithTheirLicences) {
    struct Case {
        const char* file;
        const char* family;
    };
    for (const Case& c : {Case{"calibrib.ttf", "Carlito"}, Case{"ARLRDBD.TTF", "Comfortaa"}}) {
        SCOPED_TRACE(c.file);
        const FontPtr font = openFont(c.file, 30);
        ASSERT_TRUE(font) << TTF_GetError();
        // The family is read from inside the font, since the file name does not tell which face it
        // holds.
        EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), c.family);
        EXPECT_NE(std::string(TTF_FontFaceStyleName(font.get())).find("Bold"), std::string::npos);
        // A missing licence file needs no check of its own: it reads as empty text, and the search
        // below then fails.
        std::ifstream licence(assetPath(std::string(c.file) + ".LICENSE.txt"));
        const std::string text((std::istreambuf_iterator<char>(licence)), {});
        EXPECT_NE(text.find("Open Font License"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------------
// Particle files

// A plist <dict>'s entries: key text -> the value element after it.
std::map<std::string, pugi::xml_node> entries(pugi::xml_node dict) {
    // The values are handles into the parsed document, not copies, so the document must stay alive
    // as long as the map is used. A null dict gives an empty map.
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A plist pairs a key with its value by position alone, so the value is the next element;
        // comments or text in between are stepped over. If a key occurs twice, the later value
        // replaces the earlier.
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        out[key.text().as_string()] = value;
    }
    return out;
}

pugi::xml_node rootDict(const pugi::xml_document& doc) {
    // pugixml returns a null node for a missing child, and asking that for a child gives null
    // again, so a document of another shape ends as an empty map in entries().
    return doc.child("plist").child("dict");
}

// Every key of a particle file and the element its value must be.
const std::vector<std::pair<std::string, std::string>>& particleKeys() {
    // Built on the first call and kept: 2 leading keys, 20 plain reals, 12 colour channels and the
    // blend flag make 35.
    static const std::vector<std::pair<std::string, std::string>> keys = [] {
        std::vector<std::pair<std::string, std::string>> k = {{"textureFileName", "string"},
                                                              {"maxParticles", "integer"}};
        for (const char* real : {"duration",
                                 "emissionRate",
                                 "particleLifespan",
                                 "particleLifespanVariance",
                                 "angle",
                                 "angleVariance",
                                 "speed",
                                 "speedVariance",
                                 "gravityx",
                                 "gravityy",
                                 "sourcePositionVariancex",
                                 "sourcePositionVariancey",
                                 "startParticleSize",
                                 "startParticleSizeVariance",
                                 "finishParticleSize",
                                 "finishParticleSizeVariance",
                                 "rotationStart",
                                 "rotationStartVariance",
                                 "rotationEnd",
                                 "rotationEndVariance"}) {
            k.emplace_back(real, "real");
        }
        // Three prefixes by four channels give 12 names, from "startColorRed" to
        // "finishColorAlpha".
        for (const char* prefix : {"startColor", "startColorVariance", "finishColor"}) {
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                k.emplace_back(std::string(prefix) + channel, "real");
            }
        }
        // "bool" is this table's own word, as a plist writes a boolean as an element called true
        // or false. The test therefore handles this type separately.
        k.emplace_back("blendAdditive", "bool");
        return k;
    }();
    return keys;
}

TEST(ParticleFiles, CarryEveryKeyWithALoadableTexture) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    for (const char* file : {"white_star.plist", "shower25.plist"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(assetPath(file).c_str()));
        ASSERT_STREQ(doc.child("plist").attribute("version").value(), "1.0");
        const auto values = entries(rootDict(doc));
        for (const auto& [key, type] : particleKeys()) {
            // Asserted before the lookup, because at() throws for a key that is not there.
            ASSERT_EQ(values.count(key), 1u) << key;
            const std::string element = values.at(key).name();
            if (type == "bool") {
                EXPECT_TRUE(element == "true" || element == "false") << key;
            } else {
                EXPECT_EQ(element, type) << key;
            }
        }
        for (const auto& [key, value] : values) {
            // Picks out the colours and their variances by name. Channels are shares from 0 to 1,
            // so a value on the 0 to 255 scale fails here.
            if (key.find("Color") != std::string::npos) {
                EXPECT_GE(value.text().as_double(), 0.0) << key;
                EXPECT_LE(value.text().as_double(), 1.0) << key;
            }
        }
        // The key is known to exist by now, because the loop over particleKeys() has asserted it.
        // The name is looked up in the built asset folder, like the plist itself.
        const std::string texture = values.at("textureFileName").text().as_string();
        SDL_Surface* picture = IMG_Load(assetPath(texture).c_str());
        ASSERT_NE(picture, nullptr) << texture << ": " << IMG_GetError();
        EXPECT_LE(picture->w, 64);
        SDL_FreeSurface(picture);
    }
    IMG_Quit();
}

TEST(ParticleFiles, TheSparkleIsAShortBurstAndTheShowerAFallingStream) {
    // The caller passes in the document because the returned map points into it; a document local
    // to the lambda would be gone before the map is read.
    auto load = [](const char* file, pugi::xml_document& doc) {
        EXPECT_TRUE(doc.load_file(assetPath(file).c_str()));
        return entries(rootDict(doc));
    };
    auto real = [](const std::map<std::string, pugi::xml_node>& v, const char* key) {
        return v.at(key).text().as_double();
    };
    pugi::xml_document starDoc, showerDoc;
    const auto star = load("white_star.plist", starDoc);
    const auto shower = load("shower25.plist", showerDoc);
    ASSERT_FALSE(star.empty());
    ASSERT_FALSE(shower.empty());

    // The burst emits all its stars at once and the last has died within a second.
    EXPECT_GT(real(star, "duration"), 0.0);
    // The last star is born at the end of the duration and lives at most lifespan plus variance.
    // With 0.1, 0.5 and 0.2 s, for example, all are gone after 0.8 s.
    EXPECT_LT(real(star, "duration") + real(star, "particleLifespan") +
                  real(star, "particleLifespanVariance"),
              1.0);
    // The number of stars the rate would emit during the burst must fit under the particle limit,
    // or the limit would cut the burst short.
    EXPECT_LE(real(star, "emissionRate") * real(star, "duration"),
              star.at("maxParticles").text().as_double());
    // The stars fade to fully transparent, so they do not vanish abruptly when their life ends.
    EXPECT_EQ(real(star, "finishColorAlpha"), 0.0);

    // The jet runs until stopped, starts downwards and falls.
    EXPECT_EQ(real(shower, "duration"), -1.0);
    // The angle is in degrees with y pointing up, so 270 and −90 both mean straight down, with a
    // sine of −1. A sine below −0.9 allows about 25 degrees to either side.
    EXPECT_LT(std::sin(real(shower, "angle") * std::numbers::pi / 180.0), -0.9);
    EXPECT_LT(real(shower, "gravityy"), 0.0);
    // Rate times lifespan is how many particles are alive once the stream is steady. At 100 a
    // second living 1.5 s each, 150 are needed; a lower limit would make the stream stutter.
    EXPECT_GE(shower.at("maxParticles").text().as_double(),
              real(shower, "emissionRate") * real(shower, "particleLifespan"));
}

// ---------------------------------------------------------------------------------------------
// Question bank

constexpr int kQuestionCount = 68;

// The lines a label wraps a text into at a given width, breaking between words.
int wrappedLines(TTF_Font* font, const std::string& text, int width) {
    std::stringstream words(text);
    std::string line, word;
    int lines = 0;
    for (; words >> word;) {
        // Words are added greedily: the whole candidate line is measured, space included, and
        // while it fits it becomes the current line. Runs of spaces in the text collapse into one.
        const std::string longer = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, longer.c_str(), &w, &h);
        if (w <= width || line.empty()) {
            if (w > width) return 1000;  // one word wider than the box
            line = longer;
        } else {
            // `lines` counts finished lines; the word that did not fit opens the next one.
            ++lines;
            line = word;
        }
    }
    // The line still being filled is added here. A text without words gives 0.
    return lines + (line.empty() ? 0 : 1);
}

// Keeps letters and digits in lower case, so that questions differing just in case, spacing or
// punctuation count as the same: "What is air?" and "what is AIR" both become "whatisair".
std::string normalised(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

TEST_F(FontTest, TheQuestionBankIsWholeAndEveryTextFitsItsBox) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(assetPath("QuestionAnswer.plist").c_str()));
    const auto root = entries(rootDict(doc));
    // Both dictionaries are asserted before at() reads them.
    ASSERT_EQ(root.count("Question"), 1u);
    ASSERT_EQ(root.count("Answer"), 1u);
    const auto questions = entries(root.at("Question"));
    const auto answers = entries(root.at("Answer"));
    // The count and the loop below complement each other: 68 entries, with each number from 1 to
    // 68 present, leave no room for a stray or misnumbered key.
    EXPECT_EQ(questions.size(), size_t(kQuestionCount));
    EXPECT_EQ(answers.size(), size_t(kQuestionCount));

    // The quiz's boxes: question 700 x 250 at size 30, answer 650 x 53 at size 22.
    const FontPtr questionFont = openFont("ARLRDBD.TTF", 30);
    const FontPtr answerFont = openFont("ARLRDBD.TTF", 22);
    ASSERT_TRUE(questionFont && answerFont) << TTF_GetError();
    // Answers are measured as single lines, and the font's height is the same for all of them, so
    // the box height is checked once here and the width per answer below.
    ASSERT_LE(TTF_FontHeight(answerFont.get()), 53);

    std::set<std::string> seen;
    for (int n = 1; n <= kQuestionCount; ++n) {
        const std::string que = "Que_" + std::to_string(n), ans = "Ans_" + std::to_string(n);
        SCOPED_TRACE(que);
        ASSERT_EQ(questions.count(que), 1u);
        ASSERT_EQ(answers.count(ans), 1u);
        ASSERT_STREQ(questions.at(que).name(), "string");
        const std::string question = questions.at(que).text().as_string();
        ASSERT_FALSE(question.empty());
        EXPECT_TRUE(seen.insert(normalised(question)).second) << "asked twice: " << question;
        const int lines = wrappedLines(questionFont.get(), question, 700);
        // The height is the number of lines times the font's line spacing. If that were 34, 7
        // lines would take 238 and fit, while 8 would take 272 and fail.
        EXPECT_LE(lines * TTF_FontLineSkip(questionFont.get()), 250) << question;

        ASSERT_STREQ(answers.at(ans).name(), "dict");
        const auto four = entries(answers.at(ans));
        EXPECT_EQ(four.size(), 4u);
        std::set<std::string> distinct;
        for (int i = 1; i <= 4; ++i) {
            // The same "Ans_" prefix is used on two levels: outside it numbers the question,
            // inside it numbers the four choices from 1 to 4.
            const std::string key = "Ans_" + std::to_string(i);
            ASSERT_EQ(four.count(key), 1u) << key;
            const std::string answer = four.at(key).text().as_string();
            EXPECT_FALSE(answer.empty()) << key;
            // Answers are compared ignoring case alone, not through normalised(), which would
            // merge choices that differ by a sign or a point, such as "1.5" and "15". The set is
            // new for each question, so different questions may share an answer.
            EXPECT_TRUE(distinct.insert(lower(answer)).second) << "repeated answer: " << answer;
            int w = 0, h = 0;
            TTF_SizeUTF8(answerFont.get(), answer.c_str(), &w, &h);
            EXPECT_LE(w, 650) << answer;
        }
    }
}

}  // namespace
