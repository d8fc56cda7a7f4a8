// The engine tests' platform: the null backend (no SDL, no window, no files), under the
// names the tests use.
#pragma once

#include "null/null_platform.hpp"

namespace testing_support {

using engine::Color;
using engine::InputEvent;
using engine::Quad;
using engine::Rect;
using engine::TextStyle;
using engine::TextureInfo;
using FakeRenderDevice = nullbackend::NullRenderDevice;
using FakeTextureDevice = nullbackend::NullTextureDevice;
using FakeAudioDevice = nullbackend::NullAudioDevice;
using FakePlatform = nullbackend::NullPlatform;

}  // namespace testing_support
