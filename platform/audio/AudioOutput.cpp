/*
 * Holds the installed output as a plain, non-owning pointer; destroying an output clears it only
 * if that output is the installed one.
 */
#include "platform/audio/AudioOutput.h"

namespace platform {
namespace {
AudioOutput* installedOutput = nullptr;
}

AudioOutput::~AudioOutput() {
  if (installedOutput == this) installedOutput = nullptr;
}

AudioOutput* AudioOutput::install(AudioOutput* output) {
  AudioOutput* previous = installedOutput;
  installedOutput = output;
  return previous;
}

AudioOutput* AudioOutput::installed() { return installedOutput; }

}  // namespace platform
