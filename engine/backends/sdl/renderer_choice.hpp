// Which renderer the window draws with (--renderer auto|software|opengl), without SDL, so
// that the command line and the session can name it. "auto" takes the accelerated
// OpenGL renderer on a real GPU and SDL's software renderer (shown without OpenGL) where
// OpenGL itself is drawn in software (Mesa's llvmpipe or softpipe, SwiftShader, …).
#pragma once

#include <optional>
#include <string>

namespace sdlbackend {

enum class RendererChoice { Auto, Software, OpenGL };

// The choice named "auto", "software" or "opengl"; nullopt for any other name.
std::optional<RendererChoice> rendererChoiceNamed(const std::string& name);

// True when an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the
// CPU: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "SwiftShader Device", …
bool isSoftwareRasteriser(const std::string& glRenderer);

}  // namespace sdlbackend
