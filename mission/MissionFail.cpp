/*
 * Reports failure to the main camera's GameDialogs when an object tagged Player enters the
 * trigger; other colliders are ignored.
 */
#include "mission/MissionFail.h"

#include "mission/GameDialogs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/SceneRefs.h"

void MissionFail::onTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  platform::Log::line("col");
  if (auto* dialogs = state::componentOnTagged<GameDialogs>("MainCamera")) dialogs->Dia_Failed();
}
