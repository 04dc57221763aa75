#pragma once

#include "engine/render/RenderResource.h"

#include <memory>
#include <string>

namespace engine {

enum class CullMode { Back, Front, Off };

// Draw order buckets: opaque geometry first, then alpha-tested, then blended (far to near).
namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
} // namespace RenderQueue

// Fixed-function state that goes with a shader.
struct ShaderState {
    int renderQueue = RenderQueue::Geometry;
    CullMode cull = CullMode::Back;
    bool alphaBlend = false; // source alpha over destination
    bool zWrite = true;
};

// A GLSL program written to compile both as GLSL 3.30 core and GLSL ES 3.00: the device adds the version line
// (and a default float precision for ES). The device provides:
//   vertex inputs   vec3 hm_Position, vec3 hm_Normal, vec2 hm_UV, vec4 hm_Color (white when the mesh has none)
//   uniforms        mat4 hm_ObjectToWorld, mat4 hm_MatrixVP, sampler2D _MainTex (white when none),
//                   vec4 _MainTex_ST (uv scale xy, offset zw), vec4 _Color,
//                   lights: int hm_LightCount, vec4 hm_LightPosRange[8] (world position, range),
//                   vec4 hm_LightColor[8] (colour times intensity), vec4 hm_AmbientLight,
//                   int hm_Lit (the material's lit flag)
// Any other uniform (float, vec2..vec4, sampler2D) is looked up by name in the material, then in ShaderGlobals;
// missing values read as 0 (a missing texture as white). Fragment output: vec4 hm_FragColor.
class Shader : public RenderResource {
public:
    // Built-in names.
    static constexpr const char* kUnlit = "Unlit";             // texture x material colour x vertex colour
    static constexpr const char* kSprite = "Sprite";           // as Unlit, alpha below 0.5 discarded, two-sided
    static constexpr const char* kTransparent = "Transparent"; // as Unlit, blended, no depth writes
    static constexpr const char* kDiffuse = "Diffuse";         // as Unlit, lit by ambient and point lights
    // The main texture holds palette indices (red = index / 255, point filtered); the colour is that entry of the
    // global 256x1 image "_ColorPaletteIn", opaque, times material and vertex colour. Replacing the global image
    // recolours every such material at once (palette cycling). A lit material shades it by distance from the lights.
    // An index texture with mip levels is minified by them as the quality level asks, the shader picking and
    // blending the entries' colours itself (between levels from 2 on, along the pixel's footprint at 3), since
    // blended indices mean nothing.
    static constexpr const char* kColourReplacement = "ColourReplacement";
    static constexpr const char* kColourReplacementReverse = "ColourReplacementReverse"; // the same, two-sided
    static constexpr const char* kPaletteImage = "_ColorPaletteIn";

    Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state = {});

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }
    const ShaderState& state() const { return state_; }

    // The shader registered under this name (built-ins included); null when there is none.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Adds or replaces a shader by its name.
    static void Register(std::shared_ptr<Shader> shader);
    // Drops registered shaders, keeping the built-ins.
    static void ResetLibrary();

private:
    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    ShaderState state_;
};

} // namespace engine
