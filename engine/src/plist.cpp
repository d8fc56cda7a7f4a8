// Apple XML property lists into PlistValue trees, through pugixml. Values: dict, array,
// string, integer, real, true, false; date and data read as strings. Nesting deeper than
// kMaxDepth makes the text unreadable rather than exhausting the stack.
#include "engine/plist.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/files.hpp"

namespace engine {

namespace {

// parsePlist loads the text into a pugixml document, takes the first element under the plist root
// and hands it to a Reader, which recurses through dicts and arrays and builds the tree with the
// PlistValue factories. Lookups and conversions on the finished tree answer a wrong type, a
// missing key or an index past the end with an empty value or the caller's fallback, so lookups
// can be chained without checks between them. Array and dict contents sit behind shared pointers
// to const, so copies of a value share them.
constexpr int kMaxDepth = 64;

// Lookups return by reference, so a miss needs an object that outlives the call: this one is built
// on first use and lasts until the program exits.
const PlistValue& emptyValue() {
    static const PlistValue none;
    return none;
}

// Whole-string number parsing; false when anything but a number is there.
bool parseInteger(std::string_view s, long long& out) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus has to go first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Parsing must stop exactly at the end: "12.5" stops at the dot and fails, and so does a
    // number too large for long long. Callers then try parseReal.
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// strtod needs a terminated string, hence the copy of the view. It skips leading whitespace
// itself, and the loop below skips what trails. It also accepts "inf" and "nan", which is why
// callers that convert to an integer test isfinite.
bool parseReal(std::string_view s, double& out) {
    const std::string text(s);
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    return end && *end == '\0' && end != text.c_str();
}

struct Reader {
    // Set once an element lies too deep. Each container returns as soon as it sees the flag, so
    // the recursion unwinds without reading further siblings, and parsePlist drops the partial
    // tree.
    bool tooDeep = false;

    // Picks the value type by tag name and reads children one level deeper. The top element is
    // depth 1, so depth 64 still reads and depth 65 sets tooDeep. An unknown tag gives an empty
    // value, which still takes its place in the parent array or dict.
    PlistValue read(const pugi::xml_node& node, int depth) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return {};
        }
        const std::string_view name = node.name();
        if (name == "dict") {
            PlistValue::Dict dict;
            for (pugi::xml_node k = node.first_child(); k; k = k.next_sibling()) {
                if (k.type() != pugi::node_element || std::string_view(k.name()) != "key") continue;
                pugi::xml_node v = k.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v) break;
                // Two keys in a row: the first has no value and is dropped. k still stands on it,
                // so the loop moves on to the second key, which gets its own value.
                if (std::string_view(v.name()) == "key") continue;
                // A repeated key keeps the last value read.
                dict.insert_or_assign(k.text().get(), read(v, depth + 1));
                if (tooDeep) return {};
                k = v;
            }
            return PlistValue::ofDict(std::move(dict));
        }
        if (name == "array") {
            PlistValue::Array array;
            for (pugi::xml_node v = node.first_child(); v; v = v.next_sibling()) {
                if (v.type() != pugi::node_element) continue;
                array.push_back(read(v, depth + 1));
                if (tooDeep) return {};
            }
            return PlistValue::ofArray(std::move(array));
        }
        // For an element without text pugixml returns an empty string here, not null, so the
        // conversions below can take it as it is.
        const char* text = node.text().get();
        if (name == "string" || name == "date" || name == "data") return PlistValue::ofString(text);
        if (name == "integer") {
            long long v = 0;
            if (parseInteger(text, v)) return PlistValue::ofInteger(v);
            double d = 0.0;
            // A fraction is cut toward zero, so "12.7" reads as 12. Text that is no number, not
            // finite, or 9.2e18 and beyond in size reads as 0; long long ends near 9.22e18, and
            // the bound keeps the cast defined.
            return PlistValue::ofInteger(parseReal(text, d) && std::isfinite(d) &&
                                                 std::fabs(d) < 9.2e18
                                             ? static_cast<long long>(d)
                                             : 0);
        }
        if (name == "real") {
            double v = 0.0;
            return PlistValue::ofReal(parseReal(text, v) ? v : 0.0);
        }
        if (name == "true") return PlistValue::ofBoolean(true);
        if (name == "false") return PlistValue::ofBoolean(false);
        return {};
    }
};

}  // namespace

PlistValue PlistValue::ofString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

PlistValue PlistValue::ofInteger(long long i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = i;
    // Kept beside integer_ so that asReal and asBoolean can treat integers and reals alike. Above
    // 2^53 this copy may be rounded, while integer_ stays exact.
    v.number_ = static_cast<double>(i);
    return v;
}

PlistValue PlistValue::ofReal(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.number_ = d;
    return v;
}

PlistValue PlistValue::ofBoolean(bool b) {
    PlistValue v;
    v.type_ = Type::Boolean;
    v.boolean_ = b;
    return v;
}

PlistValue PlistValue::ofArray(Array a) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<const Array>(std::move(a));
    return v;
}

PlistValue PlistValue::ofDict(Dict d) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::make_shared<const Dict>(std::move(d));
    return v;
}

// A hit refers into the shared dict and is valid only while some PlistValue still holds that dict.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict || !dict_) return emptyValue();
    auto it = dict_->find(key);
    return it == dict_->end() ? emptyValue() : it->second;
}

const PlistValue& PlistValue::at(std::size_t index) const {
    if (type_ != Type::Array || !array_ || index >= array_->size()) return emptyValue();
    return (*array_)[index];
}

std::size_t PlistValue::size() const {
    if (type_ == Type::Array && array_) return array_->size();
    if (type_ == Type::Dict && dict_) return dict_->size();
    return 0;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return string_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real: {
            char buffer[64];
            // 17 significant digits are enough to read the same double back, at the price of
            // output such as 0.10000000000000001 for 0.1.
            std::snprintf(buffer, sizeof buffer, "%.17g", number_);
            return buffer;
        }
        case Type::Boolean:
            return boolean_ ? "true" : "false";
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
            return number_;
        case Type::Boolean:
            return boolean_ ? 1.0 : 0.0;
        case Type::String: {
            double v = 0.0;
            return parseReal(string_, v) ? v : fallback;
        }
        default:
            return fallback;
    }
}

long long PlistValue::asInteger(long long fallback) const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            return std::isfinite(number_) && std::fabs(number_) < 9.2e18
                       ? static_cast<long long>(number_)
                       : fallback;
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::String: {
            long long v = 0;
            // The exact parse comes first because a double would round large whole numbers:
            // "9007199254740993" would end in 2. Only then does a string such as "3.9" go through
            // parseReal and give 3.
            if (parseInteger(string_, v)) return v;
            double d = 0.0;
            if (parseReal(string_, d) && std::isfinite(d) && std::fabs(d) < 9.2e18)
                return static_cast<long long>(d);
            return fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBoolean(bool fallback) const {
    switch (type_) {
        case Type::Boolean:
            return boolean_;
        case Type::Integer:
        case Type::Real:
            return number_ != 0.0;
        case Type::String:
            // Only these spellings count, case included: "True" or "1" gives the fallback.
            if (string_ == "true" || string_ == "YES" || string_ == "yes") return true;
            if (string_ == "false" || string_ == "NO" || string_ == "no") return false;
            return fallback;
        default:
            return fallback;
    }
}

// The pointer is borrowed: it lasts no longer than the values sharing the dict.
const PlistValue::Dict* PlistValue::asDict() const {
    return type_ == Type::Dict ? dict_.get() : nullptr;
}

std::optional<PlistValue> parsePlist(const std::string& xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
    if (!ok) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist") return std::nullopt;
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    // A plist without an element is valid and gives an empty value, unlike broken XML, another
    // root or too deep nesting, which give nullopt.
    if (!top) return PlistValue{};
    Reader reader;
    PlistValue value = reader.read(top, 1);
    if (reader.tooDeep) return std::nullopt;
    return value;
}

std::optional<PlistValue> readPlistAsset(const std::string& name) {
    std::optional<std::string> text = readAsset(name);
    if (!text) return std::nullopt;
    return parsePlist(*text);
}

}  // namespace engine
