// The spell effects built in code: the bolts, the burning cell with its ground, the hit
// bursts and the potion sparkle, registered as templates under their resource paths.
#pragma once

namespace pm {

// "Objects/Spells/Firebolt", "Objects/Spells/Freezing Bolt", "Objects/Spells/Firewall",
// "Objects/Spells/Firebolt Hit", "Objects/Spells/Freezing Bolt Hit" and
// "Objects/Effects/Potion Usage".
void RegisterSpellTemplates();

}  // namespace pm
