// The settings store and its format: a header line "quazzimo-store 1", then one line a
// value, "key<TAB>bool<TAB>true" or "key<TAB>int<TAB>-12". Keys escape backslash, tab,
// newline and carriage return as \\ \t \n \r. The bytes are kept by a SettingsStorage;
// the store decides what to do with what it loads and when to try a write again.
#include "engine/store.hpp"

#include <charconv>
#include <chrono>
#include <system_error>

#include "engine/excerpt.hpp"

namespace engine {

namespace {

// Bool and int settings live in a map that is filled from the storage at construction and written
// back whole by flush. The setters mark the store dirty only when a value really changes, and
// flush does nothing while it is not dirty. parse and serialise are each other's reverse and share
// the line format. Contents that cannot be parsed are set aside, while an unreadable file stops
// flush from writing.
constexpr std::string_view kHeader = "quazzimo-store 1";

// Tab separates fields and newline ends a line, so neither may appear raw in a key. Backslash is
// doubled so that unescape can tell a real one from the start of an escape.
void escapeInto(std::string& out, const std::string& key) {
    for (char c : key) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Reverses escapeInto and refuses what that cannot produce: an unknown escape or a lone backslash
// at the end. On failure out holds the part decoded so far.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Splitting at the first two raw tabs works because a key's own tabs are escaped. With the key
// "volume" and the int -12, the tabs are at 6 and 10, leaving "int" and "-12". On failure key may
// already be overwritten, so it must not be used.
bool parseLine(std::string_view line, std::string& key, Store::Value& value) {
    const std::size_t tab1 = line.find('\t');
    if (tab1 == std::string_view::npos) return false;
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return false;
    const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view text = line.substr(tab2 + 1);
    if (!unescape(line.substr(0, tab1), key)) return false;
    if (type == "bool") {
        if (text == "true")
            value = true;
        else if (text == "false")
            value = false;
        else
            return false;
        return true;
    }
    if (type == "int") {
        int v = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // Requiring p to reach the end rejects "12x"; a number outside the range of int comes back
        // as an error code.
        if (ec != std::errc() || p != end || text.empty()) return false;
        value = v;
        return true;
    }
    return false;
}

}  // namespace

// One bad line fails the whole text, and out then still holds the lines before it, so the caller
// has to clear it. Blank lines after the header are skipped, and a repeated key keeps its last
// value.
bool Store::parse(const std::string& text, std::map<std::string, Value>& out) {
    out.clear();
    std::string_view rest(text);
    std::size_t lineNo = 0;
    std::string key;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        // Accepts lines ended by carriage return and newline.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo++ == 0) {
            if (line != kHeader) return false;
            continue;
        }
        if (line.empty()) continue;
        Value value;
        if (!parseLine(line, key, value)) return false;
        out.insert_or_assign(key, value);
    }
    // Empty text never enters the loop and fails here for want of a header.
    if (lineNo == 0) return false;
    return true;
}

// The map is ordered by key, so equal settings give equal bytes.
std::string Store::serialise(const std::map<std::string, Value>& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        escapeInto(out, key);
        if (const bool* b = std::get_if<bool>(&value)) {
            out += "\tbool\t";
            out += *b ? "true" : "false";
        } else {
            out += "\tint\t";
            out += std::to_string(std::get<int>(value));
        }
        out += '\n';
    }
    return out;
}

Store::Store(std::unique_ptr<SettingsStorage> storage, Clock clock)
    : storage_(std::move(storage)), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            // A steady clock measures the retry wait, so a change of the system time cannot
            // stretch or cut it.
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    if (storage_) load();
}

void Store::load() {
    using Status = SettingsStorage::Status;
    const SettingsStorage::Loaded loaded = storage_->load();
    switch (loaded.status) {
        case Status::Absent:
            // Nothing stored yet: the map stays empty and the getters return their callers'
            // fallbacks.
            return;
        case Status::Unreadable:
            // No damage: the bytes may read well next time, so nothing is set aside and
            // this launch does not write over them.
            leaveAlone_ = true;
            return;
        case Status::Damaged:
            storage_->setAside(loaded.why);
            return;
        case Status::Read:
            if (parse(loaded.bytes, values_)) return;
            // Drops the lines parse accepted before the bad one, so that no half-read settings
            // remain.
            values_.clear();
            // Kept for a look later; the store starts from the defaults.
            storage_->setAside("it does not read as a settings file; it begins \"" +
                               excerpt(loaded.bytes) + "\"");
            return;
    }
}

void Store::changed() {
    dirty_ = true;
    // Lets the next flush try at once instead of sitting out the wait after a failure.
    changedSinceFailure_ = true;
}

bool Store::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    // Either getter reads either type: a nonzero int counts as true, and getInt turns true into 1.
    return std::get<int>(it->second) != 0;
}

int Store::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return std::get<bool>(it->second) ? 1 : 0;
}

void Store::setBool(const std::string& key, bool value) {
    auto it = values_.find(key);
    // The comparison covers the type as well as the value, so setting true over a stored int 1
    // counts as a change.
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(key, Value(value));
    changed();
}

void Store::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(key, Value(value));
    changed();
}

// True means nothing is left to write, which includes a store without storage, whose values live
// in memory only.
bool Store::flush() {
    if (!dirty_) return true;
    if (!storage_) {
        dirty_ = false;
        return true;
    }
    // dirty_ stays set, so each later flush with this flag on reports false too.
    if (leaveAlone_) return false;
    // After a failed write (a full disk, a read-only directory) the next try waits for a
    // change or a few seconds, so that flushes every frame do not each try and fail.
    const double now = clock_();
    if (failed_ && !changedSinceFailure_ && now - failedAt_ < kRetryAfterSeconds) return false;
    // On failure dirty_ stays set and the values remain pending; clearing changedSinceFailure_
    // starts the wait from now.
    if (!storage_->replace(serialise(values_))) {
        failed_ = true;
        failedAt_ = now;
        changedSinceFailure_ = false;
        return false;
    }
    failed_ = false;
    dirty_ = false;
    ++writes_;
    return true;
}

}  // namespace engine
