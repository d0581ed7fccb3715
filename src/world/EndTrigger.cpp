#include "world/EndTrigger.h"

#include "core/IHud.h"
#include "core/MessageRequest.h"
#include "core/Strings.h"
#include "economy/IMiner.h"
#include "persistence/SaveLoadManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvane {

using namespace Platform;

// It says that only the bag and the levels go on to the next level: a player must know before
// saying yes.
constexpr const char* PortalQuestionKey = "portal.question";

void EndTrigger::OnEnable() {
    enableDelay = EnableTimeout;
}

void EndTrigger::OnTriggerEnter(Collider& other) {
    if (!IMiner::IsMinerBody(other)) return;
    enter = true;
    enableDelay = EnableTimeout;
}

void EndTrigger::OnTriggerLeave(Collider& other) {
    if (enter && IMiner::IsMinerBody(other)) enter = false;
}

void EndTrigger::OnUpdate() {
    // A miner who cannot move (a window is open, the level is being left) is asked at once.
    const IMiner* miner = IMiner::Instance();
    if (enableDelay > 0.f && miner && miner->CanMove()) {
        enableDelay -= Time::DeltaTime();
        return;
    }
    if (!enter) return;
    enter = false;
    if (IHud* ui = IHud::Instance())
        ui->ShowMessage(MessageRequest(Strings::Get(PortalQuestionKey), Strings::Get("common.yes"),
                                       Strings::Get("common.no"),
                                       [] { SaveLoadManager::Instance().MoveNextLevel(); }));
}

void from_json(const Json& j, EndTrigger& trigger) {
    Read(j, "enableDelay", trigger.enableDelay);
}

} // namespace Orvane
