#pragma once
// How a surface is drawn: a shader kind and named colour and float parameters. Materials are
// shared between renderers through shared_ptr; a renderer's material() makes a private copy the
// first time, so one object's flash or burn does not spread to every object sharing the asset.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class ShaderKind {
  Lit,          // opaque, lit, fogged; honours damage tint, burn and visibility
  Unlit,        // flat colour (emissive signs, markers)
  Transparent,  // lit and alpha blended (glass)
  Additive,     // added to what is behind (fire, muzzle flashes, lasers)
  Particle,     // alpha-blended billboards (smoke)
  Sky,          // the sky dome
};

// The parameters the game and the renderer agree on.
namespace param {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kDamageColor = "_DamageColor";  // alpha is the flash strength
inline constexpr std::string_view kBurnLevel = "_BurnLevel";      // 0 clean .. 1 charred
inline constexpr std::string_view kVisibility = "_Visibility";    // 1 solid .. 0 gone
inline constexpr std::string_view kRotation = "_Rotation";        // sky turn, degrees
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
// Strength of the light along the edges that turn from the camera (the player's forms: 0 none).
inline constexpr std::string_view kRimLight = "_RimLight";
// Sky only.
inline constexpr std::string_view kSkyColor = "_SkyColor";
inline constexpr std::string_view kHorizonColor = "_HorizonColor";
inline constexpr std::string_view kGroundColor = "_GroundColor";
inline constexpr std::string_view kSunColor = "_SunColor";
inline constexpr std::string_view kSunSize = "_SunSize";  // disc radius, degrees
// How high the disc stands above the horizon, degrees, in the light's own compass direction;
// unset: where the light comes from. A follow camera looking down a street sees only the sky's
// lowest band, so a disc drawn as high as the light falls would never show.
inline constexpr std::string_view kSunHeight = "_SunHeight";
inline constexpr std::string_view kCloudColor = "_CloudColor";
inline constexpr std::string_view kCloudCover = "_CloudCover";  // 0 clear .. 1 overcast
}  // namespace param

class Material {
 public:
  explicit Material(std::string name = "Material", ShaderKind kind = ShaderKind::Lit);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ShaderKind shader() const { return shader_; }
  void setShader(ShaderKind kind) { shader_ = kind; }

  // Reading a parameter the material does not have gives clear / 0.
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, const Color& value);
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  bool hasColor(std::string_view name) const;
  bool hasFloat(std::string_view name) const;

  Color color() const { return getColor(param::kColor); }  // the main colour
  void setColor(const Color& value) { setColor(param::kColor, value); }

  // A fresh copy with its own parameters (named "<name> (Instance)").
  std::shared_ptr<Material> clone() const;

  // Changes with every write, so the renderer can tell a material needs re-reading.
  uint32_t version() const { return version_; }

  // Whether the renderer must blend it (a transparent kind, or faded through "_Visibility").
  bool blended() const;

 private:
  std::string name_;
  ShaderKind shader_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  uint32_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

// The sky: a gradient from the horizon to the zenith, the ground colour below, a sun disc in the
// direction of the main light and a band of soft clouds turned by "_Rotation".
std::shared_ptr<Material> makeSkyMaterial(std::string name = "Sky");

}  // namespace platform
