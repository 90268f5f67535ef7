// Loading meshes (.gltf), pictures (.png), materials (.json) and fonts (.ttf) by resource
// path under the assets root (see Resources). Each is loaded once and shared: the same path
// gives the same object until ClearCache. A missing or broken file logs one warning naming
// the path and gives null, never a crash.
//
// A material file is a JSON object, every key optional:
//   {"color": [r, g, b, a], "texture": "Textures/Floor", "blend": "opaque", "lit": true}
// colour channels 0..1 (alpha may be left out), the texture a resource path of a .png, the
// blend "opaque", "alpha" or "additive".
#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace pm {

class RenderResources {
public:
    static std::shared_ptr<Mesh> LoadMesh(const std::string& path);
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // The whole picture at `path` as a sprite.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);
    static std::shared_ptr<Font> LoadFont(const std::string& path);

    // Forgets everything loaded (and every failure), so the next load reads the files again.
    static void ClearCache();
};

}  // namespace pm
