#pragma once
// A droid's weapon as its behaviours see it: the view cone and range it fires in, and firing.
// The weapon keeps its own cooldown and runs one firing cycle at a time.
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class IWeapon {
 public:
  // The weapon's scene object and its aim pose (the components' own gameObject() and
  // transform() keep their meaning beside these).
  virtual platform::GameObject& weaponObject() const = 0;
  virtual platform::Transform& weaponPose() const = 0;
  virtual float fov() const = 0;  // degrees
  virtual float rangeMin() const = 0;
  virtual float rangeMax() const = 0;
  virtual bool CanFire() const = 0;
  virtual bool IsInRange(const platform::Transform& target) = 0;
  virtual void Fire() = 0;
  virtual void Seek(const platform::Transform& target) = 0;

 protected:
  ~IWeapon() = default;
};
