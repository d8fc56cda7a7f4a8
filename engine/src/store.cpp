// The settings store and its file: a header line "quazzimo-store 1", then one line a
// value, "key<TAB>bool<TAB>true" or "key<TAB>int<TAB>-12". Keys escape backslash, tab,
// newline and carriage return as \\ \t \n \r. Only a regular file of at most 64 KB is
// read. Writes go to a temporary file in the same directory (made afresh, never through a
// link), are synced, renamed over the old file and the directory is synced; after a
// failed write the next try waits for a change or a few seconds.
#include "engine/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kHeader = "quazzimo-store 1";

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
        if (ec != std::errc() || p != end || text.empty()) return false;
        value = v;
        return true;
    }
    return false;
}

// Writes all of `data` to fd; false on any short or failed write.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes dir and its missing parents readable by their owner only (0700).
void makePrivateDirectories(const std::filesystem::path& dir) {
    std::filesystem::path soFar;
    for (const auto& part : dir) {
        soFar /= part;
        ::mkdir(soFar.c_str(), 0700);
    }
}

// The largest settings file read: a real one is a few hundred bytes.
constexpr std::size_t kLargestFile = 64 * 1024;
// How long a failed write waits before it is tried again without a change.
constexpr std::chrono::seconds kRetryAfter{5};
// Copies of damaged files kept aside: name.corrupt, name.corrupt.2 … name.corrupt.N.
constexpr int kCopiesKept = 20;

enum class FileRead { Missing, Whole, Damaged, Unreadable };

// Reads the settings file whole into text. Missing: there is none. Damaged (why says how):
// not a regular file, or over the size cap (not read further). Unreadable (why: the
// system's reason): it could not be opened or read.
FileRead readSettingsFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    int fd = -1;
    for (int tries = 0; tries < 5; ++tries) {
        // Non-blocking, so that a FIFO in its place cannot hang the start.
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) break;
    }
    if (fd < 0) {
        // No file there (or no directory where one should be): a first launch.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        why = std::strerror(errno);
        return FileRead::Unreadable;
    }
    struct stat st {};
    FileRead result = FileRead::Whole;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = FileRead::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        result = FileRead::Damaged;
    } else if (static_cast<std::uintmax_t>(st.st_size) > kLargestFile) {
        why = "it is larger than 64 KB";
        result = FileRead::Damaged;
    } else {
        text.clear();
        char chunk[4096];
        while (true) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = FileRead::Unreadable;
                break;
            }
            if (n == 0) break;
            text.append(chunk, static_cast<std::size_t>(n));
            if (text.size() > kLargestFile) {
                why = "it is larger than 64 KB";
                result = FileRead::Damaged;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

// The start of text for a message: at most 32 bytes, anything unprintable escaped.
std::string excerpt(const std::string& text) {
    constexpr std::size_t kShown = 32;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

// Moves a damaged file aside under the first free numbered name (the last one is reused
// once kCopiesKept are there), private to its owner; false (why says so) when it cannot.
bool keepAside(const std::filesystem::path& file, std::string& aside, std::string& why) {
    std::error_code ec;
    for (int n = 1; n <= kCopiesKept; ++n) {
        aside = file.string() + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(aside.c_str(), 0600);
    return true;
}

}  // namespace

bool Store::parse(const std::string& text, std::map<std::string, Value>& out) {
    out.clear();
    std::string_view rest(text);
    std::size_t lineNo = 0;
    std::string key;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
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
    if (lineNo == 0) return false;
    return true;
}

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

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

void Store::load() {
    std::string text, why;
    switch (readSettingsFile(file_, text, why)) {
        case FileRead::Missing:
            return;
        case FileRead::Whole:
            if (parse(text, values_)) return;
            values_.clear();
            why = "it does not read as a settings file (it begins \"" + excerpt(text) + "\")";
            break;
        case FileRead::Damaged:
            break;
        case FileRead::Unreadable:
            // Not a damaged file: it may read well next time. Left exactly as it is, and
            // not written over by this launch.
            readOnly_ = true;
            std::fprintf(stderr,
                         "store: cannot read %s (%s); this launch runs on the defaults and "
                         "leaves the file as it is\n",
                         file_.c_str(), why.c_str());
            return;
    }
    // A damaged file is kept for a look later and the store starts from the defaults.
    std::string aside, notMoved;
    if (keepAside(file_, aside, notMoved))
        std::fprintf(stderr, "store: %s is damaged: %s; kept as %s, starting afresh\n",
                     file_.c_str(), why.c_str(), aside.c_str());
    else
        std::fprintf(stderr,
                     "store: %s is damaged: %s; it could not be kept aside (%s), starting "
                     "afresh\n",
                     file_.c_str(), why.c_str(), notMoved.c_str());
}

bool Store::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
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
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(key, Value(value));
    dirty_ = true;
    changedSinceFailure_ = true;
}

void Store::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(key, Value(value));
    dirty_ = true;
    changedSinceFailure_ = true;
}

bool Store::flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    // A file that could not be read is never written over in the same launch.
    if (readOnly_) return false;
    // After a failed write, wait for a change or a few seconds before the next try.
    const auto now = std::chrono::steady_clock::now();
    if (failedAt_ && !changedSinceFailure_ && now - *failedAt_ < kRetryAfter) return false;
    ++attempts_;
    const std::filesystem::path dir =
        file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp = file_;
    temp += ".tmp";
    const std::string data = serialise(values_);

    makePrivateDirectories(dir);
    bool ok = false;
    int error = 0;
    // A stale temporary file (or a link planted there) goes first; the new one is made
    // afresh and never through a link.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) error = errno;
    if (fd >= 0) {
        ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
        if (!ok) error = errno;
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temp.c_str(), file_.c_str()) == 0;
        if (!ok && error == 0) error = errno;
        if (!ok) ::unlink(temp.c_str());
    }
    if (ok) {
        // The rename itself is made durable by syncing the directory.
        const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        dirty_ = false;
        failedAt_.reset();
        ++writes_;
        return true;
    }
    failedAt_ = now;
    changedSinceFailure_ = false;
    if (!warnedUnwritable_) {
        warnedUnwritable_ = true;
        std::fprintf(stderr, "store: cannot write %s (%s); settings are kept in memory\n",
                     file_.c_str(), std::strerror(error != 0 ? error : EIO));
    }
    return false;
}

}  // namespace engine
