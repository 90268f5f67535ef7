// Reads a glTF 2.0 model into one mesh: every triangle primitive of every node of the scene,
// each placed by its node's transform. glTF is right-handed; we mirror x on the way in (and
// swap the winding to keep faces outward), so a model shows in game as it does in the tool
// that made it, still facing +z. Texture v is flipped to our bottom-up pictures.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace pm {

class GltfLoader {
public:
    // `text` is the .gltf JSON; external buffers are read relative to `baseDir`. Null and
    // `error` set when the model is broken.
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& baseDir,
                                       const std::string& name, std::string& error);
};

}  // namespace pm
