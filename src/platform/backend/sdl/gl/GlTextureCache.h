// Pictures and glyph atlases on the GPU, uploaded on first use and again when their revision
// changes, all as RGBA with mipmaps (an atlas as white with its coverage for alpha), so that
// the UI samples every one of them alike. Also holds the two textures made in code: plain
// white, and a soft round spot for particles and halos.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace pm {

class Texture;
class GlyphAtlas;

class GlTextureCache {
public:
    static constexpr uint64_t KEEP_UNUSED_FRAMES = 300;
    static constexpr int SOFT_SPOT_SIZE = 64;

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the built-in textures; call with the GL context current.
    void Init();
    unsigned int white() const { return white_; }
    unsigned int softSpot() const { return softSpot_; }

    // White for a null or empty picture.
    unsigned int Get(const std::shared_ptr<const Texture>& texture, uint64_t frame);
    unsigned int Get(const GlyphAtlas& atlas);
    void Sweep(uint64_t frame);

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        uint64_t revision = 0;
        uint64_t usedFrame = 0;
        unsigned int name = 0;
    };
    struct AtlasEntry {
        uint64_t revision = 0;
        unsigned int name = 0;
    };

    std::unordered_map<const Texture*, Entry> textures_;
    std::unordered_map<const GlyphAtlas*, AtlasEntry> atlases_;
    unsigned int white_ = 0;
    unsigned int softSpot_ = 0;
};

}  // namespace pm
