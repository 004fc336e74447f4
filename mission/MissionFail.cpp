#include "mission/MissionFail.h"

#include "mission/GameDialogs.h"
#include "mission/SceneRefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void MissionFail::onTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  platform::Log::line("col");
  if (auto* dialogs = mission::componentOnTagged<GameDialogs>("MainCamera")) dialogs->Dia_Failed();
}
