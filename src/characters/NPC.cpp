#include "characters/NPC.h"

#include "platform/render/Animator.h"

namespace pm {

void NPC::SendSpotLightFault() {
    if (Animator* a = spotLight.get()) a->SetTrigger("Fault");
}

}  // namespace pm
