/*
 * Lists a light while it is enabled; repeated adds and removes do nothing.
 */
#include "platform/render/Light.h"

namespace platform {

Light::~Light() { list_.remove(activeSlot_); }
void Light::onEnable() { list_.add(this, activeSlot_); }
void Light::onDisable() { list_.remove(activeSlot_); }

}  // namespace platform
