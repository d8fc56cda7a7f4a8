// Asset tests for the pictures: every assets/pictures/<group>/manifest.tsv is well formed, its
// rows and the group's SVG sources match one to one, each SVG is drawn at the size its row
// gives, no file name is used by two groups (the build puts all pictures into one folder), and
// every built PNG exists, decodes with SDL_image and has the manifest's size.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The first line is compared with this as a whole, so a renamed, added or reordered column is
// reported as a bad header.
const char* const kManifestHeader = "file\twidth\theight\tdescription";

// One picture row of a group's manifest.
struct PictureRow {
    std::string group;
    std::string file;
    int width = 0;
    int height = 0;
    int line = 0;
};

// A group folder with its manifest rows and the problems found while reading them.
struct PictureGroup {
    std::string name;
    fs::path folder;
    std::vector<PictureRow> rows;
    // Collected instead of reported at once, because the groups are read in the suite's set-up;
    // AreWellFormedAndNameEachPictureOnce turns each entry into a failure.
    std::vector<std::string> problems;
};

fs::path picturesFolder() {
    return fs::path(QUAZZIMO_SOURCE_DIR) / "assets" / "pictures";
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    // An empty field at the very end is not produced: a row that stops after the tab behind its
    // height gives three fields, not four, and fails the field count.
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool parsePositive(const std::string& text, int& value) {
    // Allowing digits alone rejects signs, spaces and fractions, such as "-5" or "1.5", which
    // std::stoi would accept in whole or in part. "0" gets past this line and is refused by the
    // comparison below.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return value > 0;
}

PictureGroup readGroup(const fs::path& folder) {
    PictureGroup group{folder.filename().string(), folder, {}, {}};
    std::ifstream in(folder / "manifest.tsv");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A manifest saved with CRLF line ends would otherwise fail the header comparison and
        // carry the '\r' into each description.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = group.name + "/manifest.tsv:" + std::to_string(number);
        if (number == 1) {
            if (line != kManifestHeader) group.problems.push_back(where + ": bad header");
            continue;
        }
        if (line.empty()) continue;
        const auto fields = splitTabs(line);
        // The row is filled before the checks because they test its file name and write its width
        // and height in place.
        PictureRow row{group.name, fields.empty() ? "" : fields[0], 0, 0, number};
        if (fields.size() != 4 || fields[3].empty()) {
            group.problems.push_back(where + ": needs 4 fields with a description");
        } else if (!row.file.ends_with(".png") || row.file.find('/') != std::string::npos) {
            group.problems.push_back(where + ": file must be a plain .png name");
        } else if (!parsePositive(fields[1], row.width) || !parsePositive(fields[2], row.height)) {
            group.problems.push_back(where + ": width and height must be positive integers");
        } else {
            // Rows with a problem are left out, so the other tests can count on a plain .png name
            // and sizes above zero.
            group.rows.push_back(row);
        }
    }
    // A file that cannot be opened yields no lines, so the count of 0 covers a missing manifest as
    // well as an empty one.
    if (number == 0) group.problems.push_back(group.name + ": manifest.tsv is missing or empty");
    return group;
}

// Every folder under assets/pictures that holds SVGs or a manifest.
std::vector<PictureGroup> readGroups() {
    std::vector<PictureGroup> groups;
    for (const auto& entry : fs::directory_iterator(picturesFolder())) {
        if (!entry.is_directory()) continue;
        // A folder with SVGs but no manifest is still read, so that readGroup reports the missing
        // table instead of the folder being skipped unnoticed.
        bool hasPictures = fs::exists(entry.path() / "manifest.tsv");
        for (const auto& file : fs::directory_iterator(entry.path()))
            hasPictures = hasPictures || file.path().extension() == ".svg";
        if (hasPictures) groups.push_back(readGroup(entry.path()));
    }
    return groups;
}

std::string stem(const std::string& file) {
    return fs::path(file).stem().string();
}

class PictureManifests : public ::testing::Test {
  protected:
    // The folders are read once for the whole suite; the tests share the result and do not change
    // it.
    static void SetUpTestSuite() { groups_ = new std::vector<PictureGroup>(readGroups()); }
    static void TearDownTestSuite() {
        delete groups_;
        groups_ = nullptr;
    }
    static std::vector<PictureGroup>* groups_;
};

std::vector<PictureGroup>* PictureManifests::groups_ = nullptr;

TEST_F(PictureManifests, AreWellFormedAndNameEachPictureOnce) {
    // Without this, an empty folder would let the loops of all these tests pass with nothing
    // checked.
    ASSERT_FALSE(groups_->empty()) << "no picture groups under " << picturesFolder();
    std::map<std::string, std::string> owner;
    for (const auto& group : *groups_) {
        for (const auto& problem : group.problems) ADD_FAILURE() << problem;
        for (const auto& row : group.rows) {
            // emplace keeps the first owner when the name is already there, so `it` still names
            // the earlier group. A name repeated within one manifest is caught too, with the same
            // group shown twice.
            const auto [it, fresh] = owner.emplace(row.file, group.name);
            EXPECT_TRUE(fresh) << row.file << " is listed by both " << it->second << " and "
                               << group.name << " (line " << row.line << ")";
        }
    }
}

TEST_F(PictureManifests, MatchTheSvgSourcesOneToOne) {
    for (const auto& group : *groups_) {
        // Names are compared without their extension and in both directions. A row rejected while
        // reading is not in this set, so its SVG is reported here as well.
        std::set<std::string> listed;
        for (const auto& row : group.rows) listed.insert(stem(row.file));
        std::set<std::string> drawn;
        for (const auto& file : fs::directory_iterator(group.folder))
            if (file.path().extension() == ".svg") drawn.insert(file.path().stem().string());
        for (const auto& name : drawn)
            EXPECT_TRUE(listed.count(name)) << group.name << "/" << name << ".svg has no row";
        for (const auto& name : listed)
            EXPECT_TRUE(drawn.count(name)) << group.name << ": row " << name << ".png has no SVG";
    }
}

TEST_F(PictureManifests, GiveTheSizeEachSvgIsDrawnAt) {
    for (const auto& group : *groups_) {
        for (const auto& row : group.rows) {
            const fs::path svg = group.folder / (stem(row.file) + ".svg");
            if (!fs::exists(svg)) continue;  // reported by MatchTheSvgSourcesOneToOne
            pugi::xml_document doc;
            // A file that does not parse and one without an svg root both end as a null node, so
            // one test below covers the two.
            const pugi::xml_node root =
                doc.load_file(svg.c_str()) ? doc.child("svg") : pugi::xml_node();
            if (!root) {
                ADD_FAILURE() << svg << " is not an SVG document";
                continue;
            }
            // Sizes are whole pixels ("120" or "120px"), which is what the build renders at.
            EXPECT_EQ(root.attribute("width").as_int(), row.width) << svg;
            // as_int reads the leading digits, so "120px" gives 120. A missing attribute gives 0,
            // which cannot match, as listed sizes are positive.
            EXPECT_EQ(root.attribute("height").as_int(), row.height) << svg;
        }
    }
}

TEST_F(PictureManifests, BuiltPicturesLoadAtTheirSize) {
    // IMG_Init returns the set of formats that are ready, so the PNG bit is picked out before the
    // comparison.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
    for (const auto& group : *groups_) {
        for (const auto& row : group.rows) {
            const fs::path png = fs::path(QUAZZIMO_TEST_ASSET_DIR) / row.file;
            SCOPED_TRACE(group.name + "/" + row.file);
            if (!fs::exists(png)) {
                ADD_FAILURE() << png << " was not built";
                continue;
            }
            SDL_Surface* surface = IMG_Load(png.c_str());
            if (surface == nullptr) {
                ADD_FAILURE() << png << " does not decode: " << IMG_GetError();
                continue;
            }
            EXPECT_EQ(surface->w, row.width);
            EXPECT_EQ(surface->h, row.height);
            // The size checks above are EXPECTs, which carry on after a mismatch, so the surface
            // is freed either way.
            SDL_FreeSurface(surface);
        }
    }
    IMG_Quit();
}

}  // namespace
