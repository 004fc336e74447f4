/*
 * Registers the listener with the audio system while enabled; the destructor also removes one
 * destroyed without onDisable().
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

AudioListener::~AudioListener() { AudioSystem::instance().removeListener(this); }

void AudioListener::onEnable() { AudioSystem::instance().addListener(this); }
void AudioListener::onDisable() { AudioSystem::instance().removeListener(this); }

}  // namespace platform
