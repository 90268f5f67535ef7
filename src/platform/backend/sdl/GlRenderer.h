// Draws a scene with OpenGL ES 3.0: the world from the main camera (lit meshes, static geometry
// batched, then blended meshes and effects back to front), and the UI on top in screen pixels.
// Create and use it on the thread that owns the GL context, after the context exists, and
// destroy it before the context goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pm {

class Scene;

class GlRenderer {
public:
    // What the last frame cost, for the figures and for tests of batching.
    struct FrameStats {
        int drawCalls = 0;  // every draw, world and UI
        int triangles = 0;
        int batches = 0;           // merged static batches drawn
        int batchedRenderers = 0;  // mesh renderers inside them
        int batchRebuilds = 0;     // batches merged anew this frame
        int singleMeshes = 0;      // mesh renderers drawn one by one
        int particles = 0;         // particle quads
        int uiDrawCalls = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the shaders and built-in textures; false with `error` set when the context cannot
    // run them (the message is logged too).
    bool Init(std::string& error);
    // Draws one frame into the current framebuffer of `drawableWidth` x `drawableHeight`
    // pixels. The camera's aspect comes from the scene's Screen, so keep that at the same
    // size. Nothing is drawn before Init succeeded, or for an empty drawable.
    void Render(Scene& scene, int drawableWidth, int drawableHeight);
    // The same frame without the world: for a screen the UI covers whole (the loading card),
    // which a first start then shows after compiling the UI's few render states alone.
    void RenderUIOnly(Scene& scene, int drawableWidth, int drawableHeight);
    const FrameStats& lastFrameStats() const;

    // Draws the world at this share (0.25 to 1) of the drawable's width and height, stretched
    // over it, with the UI still at every pixel: a slow GPU's relief. Screens whose
    // framebuffer is multisampled keep 1 (see canScaleWorld).
    void SetWorldScale(float scale);
    bool canScaleWorld() const;

    // Resource path of the font for labels that name none (or a missing one).
    void SetDefaultFont(const std::string& path);

    // The framebuffer's pixels as RGBA8, top row first (the order PNG writers take).
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
