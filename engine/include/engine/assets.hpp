// The asset reader: how the engine, the game and the backends get the bytes of a named
// asset (a picture, a sound, a font, a property list). A backend supplies one; the file
// system's, which reads an asset directory, is one implementation (backends/files/), a
// packed build's archive or a browser's preloaded files would be others. An asset's name
// is its file name as the game asks for it ("hand.png").
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// One open asset, read from its start.
class AssetStream {
  public:
    virtual ~AssetStream() = default;
    // Reads up to `size` bytes into `into`; how many were read (0 at the end or on an error).
    virtual std::size_t read(void* into, std::size_t size) = 0;
    // The asset's whole length in bytes.
    virtual std::size_t size() const = 0;
};

// Reads exactly `size` bytes; false when the asset ends or fails first.
bool readExactly(AssetStream& in, void* into, std::size_t size);

// Finds and opens assets by name.
class AssetReader {
  public:
    virtual ~AssetReader() = default;
    // True when an asset of this name is there (it may still fail to decode).
    virtual bool exists(const std::string& name) const = 0;
    // Opens the asset; null when it is missing or cannot be read.
    virtual std::unique_ptr<AssetStream> open(const std::string& name) const = 0;
    // The asset's bytes; nullopt when it is missing or cannot be read whole.
    virtual std::optional<std::string> read(const std::string& name) const;
};

// A reader with no assets at all (what the engine reads through before a host sets one).
class NoAssets : public AssetReader {
  public:
    bool exists(const std::string&) const override { return false; }
    std::unique_ptr<AssetStream> open(const std::string&) const override { return nullptr; }
};

}  // namespace engine
