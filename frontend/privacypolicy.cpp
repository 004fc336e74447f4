/*
 * Swaps the menu between two states by toggling three objects: either the text and its close
 * button are active, or the button that opens them is.
 */
#include "frontend/privacypolicy.h"

#include "platform/core/SetupCheck.h"
#include "state/SceneRefs.h"

using state::setActive;

void privacypolicy::OnPrivacyButtonClicked() {
  setActive(scrollview, true);
  setActive(crossbt, true);
  setActive(privacyButton, false);
}

void privacypolicy::OnExitButtonClicked() {
  setActive(scrollview, false);
  setActive(crossbt, false);
  setActive(privacyButton, true);
}

void privacypolicy::checkSetup(platform::SetupCheck& check) const {
  check.require(scrollview, "scrollview");
  check.require(crossbt, "crossbt");
  check.require(privacyButton, "privacyButton");
}
