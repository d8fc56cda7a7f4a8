// Property lists: nested dicts and arrays, the value types, missing keys and wrong types
// reading as empty values, and texts that are not property lists.
#include "engine/plist.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/files.hpp"
#include "files/file_assets.hpp"
#include "temp_dir.hpp"

using engine::parsePlist;
using engine::PlistValue;

namespace {

// Parses property lists from text and from an asset directory and checks the values that come
// back. The parser gives an optional root, which is then walked by key or index; a step that finds
// nothing gives an empty value that can be walked further. Three of the four tests read the bank
// below, so a change to its keys or numbers changes what they expect.
const char* kBank = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>Questions</key>
    <dict>
        <key>Q1</key>
        <dict>
            <key>Question</key><string>Which way does light travel?</string>
            <key>Answers</key>
            <array><string>Straight</string><string>Curved &amp; bent</string></array>
            <key>Correct</key><integer>1</integer>
        </dict>
    </dict>
    <key>Count</key><integer>9007199254740993</integer>
    <key>Ratio</key><real>0.25</real>
    <key>Shown</key><true/>
    <key>Hidden</key><false/>
    <key>When</key><date>2020-01-01T00:00:00Z</date>
    <key>Numeric</key><string> 42 </string>
</dict>
</plist>)";

TEST(Plist, ReadsNestedDictsArraysAndValues) {
    const auto root = parsePlist(kBank);
    // Stops the test here if parsing failed, since the lines below dereference the optional.
    ASSERT_TRUE(root.has_value());
    const PlistValue& q1 = (*root)["Questions"]["Q1"];
    EXPECT_EQ(q1.type(), PlistValue::Type::Dict);
    EXPECT_EQ(q1["Question"].asString(), "Which way does light travel?");
    EXPECT_EQ(q1["Answers"].size(), 2u);
    EXPECT_EQ(q1["Answers"].at(1).asString(), "Curved & bent");
    EXPECT_EQ(q1["Correct"].asInteger(), 1);
    // This is 2^53 + 1, which a double cannot hold: an integer read by way of a double would come
    // back as 9007199254740992.
    EXPECT_EQ((*root)["Count"].asInteger(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ((*root)["Ratio"].asReal(), 0.25);
    EXPECT_TRUE((*root)["Shown"].asBoolean());
    // The default is true on purpose. A false result can then only come from the stored value, not
    // from a key that was not found.
    EXPECT_FALSE((*root)["Hidden"].asBoolean(true));
    EXPECT_EQ((*root)["When"].asString(), "2020-01-01T00:00:00Z");
    // The value is a string with spaces around its digits, and it still reads as a number.
    EXPECT_EQ((*root)["Numeric"].asInteger(), 42);
    EXPECT_EQ(root->asDict()->size(), 7u);
}

TEST(Plist, MissingKeysAndWrongTypesReadAsEmptyValues) {
    const auto root = parsePlist(kBank);
    ASSERT_TRUE(root.has_value());
    // The first key is already missing. Each further step starts from an empty value and gives
    // another, so a long path needs no checks on the way.
    const PlistValue& missing = (*root)["Nope"]["Deeper"].at(3)["x"];
    EXPECT_TRUE(missing.isNone());
    EXPECT_EQ(missing.asString("fallback"), "fallback");
    EXPECT_EQ(missing.asInteger(-1), -1);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.asDict(), nullptr);
    // Indexing a string as a dict, or a dict as an array.
    EXPECT_TRUE((*root)["Ratio"]["x"].isNone());
    EXPECT_TRUE((*root)["Questions"].at(0).isNone());
    // There are two answers, so 2 is the first index past the end.
    EXPECT_TRUE((*root)["Questions"]["Q1"]["Answers"].at(2).isNone());
    // Text that is no number gives the default, unlike " 42 " in the test above.
    EXPECT_EQ((*root)["Questions"]["Q1"]["Question"].asInteger(7), 7);
}

TEST(Plist, TextsThatAreNotPropertyListsGiveNothing) {
    std::string deep = "<plist>";
    // These arrays are all closed properly, so only the depth is at fault. A recursive parser
    // without a cap could run out of stack here.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    deep += "</plist>";
    const std::string bad[] = {"", "not xml", "<dict></dict>", "<plist><dict>", deep};
    // A failure prints 40 characters at most, as the deep text is about 1.5 million long.
    for (const std::string& text : bad)
        EXPECT_FALSE(parsePlist(text).has_value()) << text.substr(0, 40);
    // Near the cap is still fine.
    std::string ok = "<plist>";
    for (int i = 0; i < 50; ++i) ok += "<array>";
    ok += "<integer>3</integer>";
    for (int i = 0; i < 50; ++i) ok += "</array>";
    ok += "</plist>";
    const auto v = parsePlist(ok);
    ASSERT_TRUE(v.has_value());
    const PlistValue* p = &*v;
    // Goes down one array a round to the integer inside the fiftieth. The pointer leads into v,
    // which has to outlive it.
    for (int i = 0; i < 50; ++i) p = &p->at(0);
    EXPECT_EQ(p->asInteger(), 3);
}

TEST(Plist, ReadsAssetsAndMissingAssetsGiveNothing) {
    testing_support::TempDir dir;
    dir.write("bank.plist", kBank);
    const files::FileAssetReader reader(dir.path().string());
    engine::useAssets(&reader);
    const auto v = engine::readPlistAsset("bank.plist");
    const bool missing = !engine::readPlistAsset("none.plist").has_value();
    // Cleared before the assertions: a failing ASSERT leaves the test at once, and the engine
    // would keep a pointer to a reader that is gone.
    engine::useAssets(nullptr);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["Questions"]["Q1"]["Correct"].asInteger(), 1);
    EXPECT_TRUE(missing);
}

}  // namespace
