// The settings store and its file: a header line "quazzimo-store 1", then one line a
// value, "key<TAB>bool<TAB>true" or "key<TAB>int<TAB>-12". Keys escape backslash, tab,
// newline and carriage return as \\ \t \n \r. Writes go to a temporary file in the same
// directory, are synced, renamed over the old file and the directory is synced.
#include "engine/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    bool ok = false;
    if (in) {
        buffer << in.rdbuf();
        ok = !in.bad() && parse(buffer.str(), values_);
    }
    if (ok) return;
    values_.clear();
    // Keep the bad file for a look later and start from the defaults.
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    std::fprintf(stderr, "store: %s is unreadable or corrupt; kept as %s, starting afresh\n",
                 file_.c_str(), aside.c_str());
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
}

void Store::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(key, Value(value));
    dirty_ = true;
}

bool Store::flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    const std::filesystem::path dir =
        file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp = file_;
    temp += ".tmp";
    const std::string data = serialise(values_);

    makePrivateDirectories(dir);
    bool ok = false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temp.c_str(), file_.c_str()) == 0;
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
        ++writes_;
        return true;
    }
    if (!warnedUnwritable_) {
        warnedUnwritable_ = true;
        std::fprintf(stderr, "store: cannot write %s (%s); settings are kept in memory\n",
                     file_.c_str(), std::strerror(errno));
    }
    return false;
}

}  // namespace engine
