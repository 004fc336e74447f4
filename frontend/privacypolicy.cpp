#include "frontend/privacypolicy.h"

#include "frontend/ScreenControls.h"

using frontend::setActive;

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
