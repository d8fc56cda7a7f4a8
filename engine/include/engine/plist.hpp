// Property lists (Apple XML format) read into nested values: dictionaries keyed by
// string, arrays, strings, numbers and booleans. A missing key or a wrong type reads as
// an empty value, never a crash.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
  public:
    enum class Type { None, String, Integer, Real, Boolean, Array, Dict };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue ofString(std::string s);
    static PlistValue ofInteger(long long v);
    static PlistValue ofReal(double v);
    static PlistValue ofBoolean(bool v);
    static PlistValue ofArray(Array a);
    static PlistValue ofDict(Dict d);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    // The entry for key; an empty value when this is not a dict or the key is missing.
    const PlistValue& operator[](const std::string& key) const;
    // The element at index; an empty value when out of range or not an array.
    const PlistValue& at(std::size_t index) const;
    std::size_t size() const;
    // Conversions; a value of another type gives the fallback (numbers convert freely,
    // strings holding numbers convert to numbers).
    std::string asString(const std::string& fallback = {}) const;
    double asReal(double fallback = 0.0) const;
    long long asInteger(long long fallback = 0) const;
    bool asBoolean(bool fallback = false) const;
    const Dict* asDict() const;

  private:
    Type type_ = Type::None;
    std::string string_;
    double number_ = 0.0;
    long long integer_ = 0;  // exact value of an Integer (number_ holds it as a double)
    bool boolean_ = false;
    std::shared_ptr<const Array> array_;
    std::shared_ptr<const Dict> dict_;
};

// Parses property-list XML text; nullopt when it is not a property list.
std::optional<PlistValue> parsePlist(const std::string& xml);
// Reads an asset through the asset reader; nullopt when missing or not a property list.
std::optional<PlistValue> readPlistAsset(const std::string& name);

}  // namespace engine
