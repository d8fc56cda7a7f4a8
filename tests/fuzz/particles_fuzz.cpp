// Fuzz target: a particle system from any property-list file, read from a real file and
// then run for a second of frames on a platform that only records: whatever the numbers
// (huge, negative, not a number), emission, motion and drawing neither crash nor overflow.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/particles.hpp"
#include "fake_platform.hpp"

namespace {

// One file for every input, in a directory of this process's own.
const std::filesystem::path& inputFile() {
    static const std::filesystem::path file = [] {
        std::string dir =
            (std::filesystem::temp_directory_path() / "quazzimo-fuzz-XXXXXX").string();
        if (!::mkdtemp(dir.data())) std::abort();
        return std::filesystem::path(dir) / "system.plist";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::FILE* out = std::fopen(inputFile().c_str(), "wb");
        if (!out) return 0;
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    testing_support::FakePlatform platform;
    platform.textureDevice.addPicture("particle.png", 32, 32);
    engine::Director director(platform);
    engine::setDirector(&director);
    engine::setAssetDirectory("");
    auto scene = engine::Scene::create();
    engine::ParticleSystem* system =
        scene->addChild(engine::ParticleSystem::create(inputFile().string()));
    system->setPosition(512.0f, 384.0f);
    director.runWithScene(std::move(scene));
    for (int frame = 0; frame < 60; ++frame) {
        director.runFrame(1.0 / 60.0);
        if (frame == 20) system->resetSystem();
    }
    system->stopSystem();
    director.runFrame(1.0 / 60.0);
    engine::setDirector(nullptr);
    return 0;
}
