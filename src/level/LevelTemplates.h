// The level's own objects built from packaged assets, registered as templates under their
// resource paths.
#pragma once

namespace pm {

// "Objects/Level/Marker": the red frame that marks a cell for the tutorial.
void RegisterLevelTemplates();

}  // namespace pm
