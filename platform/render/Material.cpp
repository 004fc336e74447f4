/*
 * Keeps parameters in short name-value lists searched from the front, which the getters, setters
 * and blended() all go through. A write to an unknown name adds it, and each write through a
 * setter raises the version, even when the value is the same.
 */
#include "platform/render/Material.h"

namespace platform {
namespace {

// The pointer aims into the list, so it holds only until an entry is added.
template <class T>
const T* findParam(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& [key, value] : list) {
    if (key == name) return &value;
  }
  return nullptr;
}

template <class T>
void setParam(std::vector<std::pair<std::string, T>>& list, std::string_view name, const T& value) {
  for (auto& [key, stored] : list) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  list.emplace_back(std::string(name), value);
}

}  // namespace

Material::Material(std::string name, ShaderKind kind) : name_(std::move(name)), shader_(kind) {
  colors_.reserve(8);
  floats_.reserve(8);
  // Visibility has to start at 1: a missing float reads as 0, and blended() would then take a new
  // Lit material for a faded one. The damage colour starts with alpha 0, so no flash shows.
  if (kind != ShaderKind::Sky) {
    colors_.emplace_back(std::string(param::kColor), Color::white());
    colors_.emplace_back(std::string(param::kDamageColor), Color(1, 0.15f, 0.1f, 0));
    colors_.emplace_back(std::string(param::kEmissionColor), Color(0, 0, 0, 1));
    floats_.emplace_back(std::string(param::kBurnLevel), 0.0f);
    floats_.emplace_back(std::string(param::kVisibility), 1.0f);
  }
}

Color Material::getColor(std::string_view name) const {
  const Color* found = findParam(colors_, name);
  return found ? *found : Color::clear();
}

void Material::setColor(std::string_view name, const Color& value) {
  setParam(colors_, name, value);
  ++version_;
}

float Material::getFloat(std::string_view name) const {
  const float* found = findParam(floats_, name);
  return found ? *found : 0.0f;
}

void Material::setFloat(std::string_view name, float value) {
  setParam(floats_, name, value);
  ++version_;
}

bool Material::hasColor(std::string_view name) const { return findParam(colors_, name) != nullptr; }
bool Material::hasFloat(std::string_view name) const { return findParam(floats_, name) != nullptr; }

std::shared_ptr<Material> Material::clone() const {
  // The lists are copied by value, so writes to the copy leave this material alone.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  // Versions count within one material; a copy and its source can hold equal numbers.
  copy->version_ = 1;
  return copy;
}

bool Material::blended() const {
  switch (shader_) {
    case ShaderKind::Transparent:
    case ShaderKind::Additive:
    case ShaderKind::Particle:
      return true;
    case ShaderKind::Lit:
    case ShaderKind::Unlit:
      // The margin allows for rounding: 0.9995 still counts as solid, 0.99 blends.
      return getFloat(param::kVisibility) < 0.999f || color().a < 0.999f;
    case ShaderKind::Sky:
      return false;
  }
  return false;
}

std::shared_ptr<Material> makeSkyMaterial(std::string name) {
  auto sky = std::make_shared<Material>(std::move(name), ShaderKind::Sky);
  // Eight setter calls follow, so a new sky is returned at version 9. The sun height is left
  // unset, which hasFloat() can tell from a height of 0.
  sky->setColor(param::kSkyColor, Color(0.28f, 0.48f, 0.78f));
  sky->setColor(param::kHorizonColor, Color(0.78f, 0.84f, 0.88f));
  sky->setColor(param::kGroundColor, Color(0.42f, 0.40f, 0.37f));
  sky->setColor(param::kSunColor, Color(1.0f, 0.93f, 0.78f));
  sky->setColor(param::kCloudColor, Color(1, 1, 1, 0.55f));
  sky->setFloat(param::kSunSize, 2.5f);
  sky->setFloat(param::kCloudCover, 0.4f);
  sky->setFloat(param::kRotation, 0);
  return sky;
}

}  // namespace platform
