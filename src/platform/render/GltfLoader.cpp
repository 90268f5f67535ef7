/*
 * Turns glTF JSON into a single mesh by walking the node tree and gathering one part per triangle
 * primitive. Parse loads the model, RootNodes picks the starting nodes, and CollectNode descends
 * from them, multiplying transforms and calling ReadPrimitive for the data. ReadAccessor does the
 * bounds checks and hands every value over as a double, whatever its stored type.
 * Mesh::CombineMeshes then places the parts, and the axis change comes last, on the combined mesh.
 * Helpers that can fail return false with `error` set, and the first failure ends the whole load.
 */
#include "platform/render/GltfLoader.h"

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

// Images belong to materials, which we describe ourselves: tinygltf needs no image codec.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace pm {
namespace {

using Model = tinygltf::Model;
// A node nested deeper than this is taken for a cycle in a broken file.
constexpr int MAX_NODE_DEPTH = 64;

// Reports success without decoding anything, so a model that refers to pictures still loads;
// returning false would make tinygltf reject it.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
    return true;
}

// Reads one number of the given component type as a double. Normalized 8- and 16-bit integers are
// mapped to 0..1 or -1..1; an unknown type gives 0.
double ReadComponent(const unsigned char* p, int type, bool normalized) {
    // Copies through memcpy because `p` may not be aligned for the type. The argument only selects
    // that type; its value is overwritten.
    auto read = [p](auto value) {
        std::memcpy(&value, p, sizeof value);
        return value;
    };
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return read(float{});
        case TINYGLTF_COMPONENT_TYPE_DOUBLE:
            return read(double{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            double v = read(uint8_t{});
            return normalized ? v / 255.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            double v = read(uint16_t{});
            return normalized ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return read(uint32_t{});
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            double v = read(int8_t{});
            // The signed range has one extra negative step: -128 / 127 is about -1.008, so it is
            // clamped to -1.
            return normalized ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            double v = read(int16_t{});
            return normalized ? std::max(v / 32767.0, -1.0) : v;
        }
        default:
            return 0.0;
    }
}

// All values of an accessor, `components` per element, after checking they lie inside
// their buffer.
bool ReadAccessor(const Model& model, int index, std::vector<double>& out, int& components,
                  std::string& error) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& acc = model.accessors[index];
    if (acc.sparse.isSparse) {
        error = "sparse accessors are not supported";
        return false;
    }
    components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (components <= 0 || size <= 0) {
        error = "accessor " + std::to_string(index) + " has an unknown type";
        return false;
    }
    out.assign(acc.count * components, 0.0);
    if (acc.bufferView < 0) return true;  // no data means zeros
    if (acc.bufferView >= static_cast<int>(model.bufferViews.size())) {
        error = "buffer view " + std::to_string(acc.bufferView) + " does not exist";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[acc.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = "buffer " + std::to_string(view.buffer) + " does not exist";
        return false;
    }
    const auto& data = model.buffers[view.buffer].data;
    size_t element = static_cast<size_t>(components) * size;
    // A stride of 0 means the elements are packed without gaps.
    size_t stride = view.byteStride ? view.byteStride : element;
    size_t start = view.byteOffset + acc.byteOffset;
    // The data must stay inside both its view and the buffer, so the nearer end counts.
    size_t limit = std::min(data.size(), view.byteOffset + view.byteLength);
    // The last element needs its own bytes but not a full stride: 3 elements of 12 bytes at stride
    // 16 end at 2 * 16 + 12 = 44, not 48. Testing the count first keeps count - 1 from wrapping
    // when there are no elements.
    if (acc.count > 0 && start + stride * (acc.count - 1) + element > limit) {
        error = "accessor " + std::to_string(index) + " runs past the end of its buffer";
        return false;
    }
    for (size_t i = 0; i < acc.count; ++i)
        for (int c = 0; c < components; ++c)
            out[i * components + c] = ReadComponent(&data[start + i * stride + c * size],
                                                    acc.componentType, acc.normalized);
    return true;
}

// Fills an empty mesh from one primitive, still in the node's local space and glTF axes. When it
// returns false the mesh may be half filled, and the caller drops it.
bool ReadPrimitive(const Model& model, const tinygltf::Primitive& prim, Mesh& mesh,
                   std::string& error) {
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) {
        error = "a primitive has no POSITION";
        return false;
    }
    std::vector<double> values;
    int n = 0;
    if (!ReadAccessor(model, position->second, values, n, error)) return false;
    if (n != 3) {
        error = "POSITION is not a vec3";
        return false;
    }
    for (size_t i = 0; i + 2 < values.size(); i += 3)
        mesh.vertices.emplace_back(values[i], values[i + 1], values[i + 2]);
    // The length that each optional attribute must match and the upper limit for indices.
    size_t count = mesh.vertices.size();

    // Reads an attribute that may be missing: absence is success and leaves the mesh's list empty.
    // Otherwise there must be one element per vertex, for example 72 values of a vec3 for 24
    // vertices. `store` receives each element and its component count. `values` and `n` are
    // reused, so earlier contents are gone after each call.
    auto optional = [&](const char* name, int minComponents, auto store) {
        auto it = prim.attributes.find(name);
        if (it == prim.attributes.end()) return true;
        if (!ReadAccessor(model, it->second, values, n, error)) return false;
        if (n < minComponents || values.size() / n != count) {
            error = std::string(name) + " does not match POSITION";
            return false;
        }
        for (size_t i = 0; i < count; ++i) store(&values[i * n], n);
        return true;
    };
    bool ok = optional("NORMAL", 3,
                       [&](const double* v, int) { mesh.normals.emplace_back(v[0], v[1], v[2]); });
    // The && chain stops at the first failure, so `error` keeps the message that belongs to it.
    ok = ok &&
         optional("TEXCOORD_0", 2, [&](const double* v, int) { mesh.uv.emplace_back(v[0], v[1]); });
    ok = ok && optional("COLOR_0", 3, [&](const double* v, int k) {
             // Colours may have three or four components; without a fourth the vertex is opaque.
             mesh.colors.emplace_back(v[0], v[1], v[2], k >= 4 ? v[3] : 1.0);
         });
    if (!ok) return false;

    if (prim.indices >= 0) {
        if (!ReadAccessor(model, prim.indices, values, n, error)) return false;
        // A double holds every 32-bit index exactly, so neither the comparison nor the cast loses
        // anything.
        for (double v : values) {
            if (v < 0 || v >= static_cast<double>(count)) {
                error = "an index points past the vertices";
                return false;
            }
            mesh.triangles.push_back(static_cast<uint32_t>(v));
        }
    } else {
        // Without indices the vertices are taken in order, three to a triangle.
        for (size_t i = 0; i < count; ++i) mesh.triangles.push_back(static_cast<uint32_t>(i));
    }
    // Drops an incomplete last triangle: 8 indices become 6.
    mesh.triangles.resize(mesh.triangles.size() / 3 * 3);
    return true;
}

// The node's transform relative to its parent. A full matrix wins over separate parts; otherwise
// the result is translation * rotation * scale, so a point is scaled first. With scale 2 and
// translation (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0). Missing parts change nothing.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(node.matrix.data());  // column-major, like GLM
        return glm::mat4(m);
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(
            m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // The quat constructor takes w first, while the file stores it last.
    if (node.rotation.size() == 4)  // x, y, z, w
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3)
        m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Adds the node's primitives to `parts`, then those of its children, depth first. Each child
// receives this node's world matrix as its parent. `depth` is 0 at a root, so 64 is the deepest
// level accepted and a cycle ends in an error instead of endless recursion.
bool CollectNode(const Model& model, int index, const glm::mat4& parent, int depth,
                 std::vector<CombineInstance>& parts, std::string& error) {
    if (index < 0 || index >= static_cast<int>(model.nodes.size())) {
        error = "node " + std::to_string(index) + " does not exist";
        return false;
    }
    if (depth > MAX_NODE_DEPTH) {
        error = "nodes nest too deep (a cycle?)";
        return false;
    }
    const tinygltf::Node& node = model.nodes[index];
    glm::mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(model.meshes.size())) {
            error = "mesh " + std::to_string(node.mesh) + " does not exist";
            return false;
        }
        for (const auto& prim : model.meshes[node.mesh].primitives) {
            // A mode of -1 is unset and read as triangles. Strips and fans are passed over as
            // well.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;  // lines, points
            auto mesh = std::make_shared<Mesh>();
            if (!ReadPrimitive(model, prim, *mesh, error)) return false;
            // The vertices stay local here; CombineMeshes applies `world` later. A mesh used by
            // two nodes is read twice and gives separate parts.
            parts.push_back({mesh, world});
        }
    }
    for (int child : node.children)
        if (!CollectNode(model, child, world, depth + 1, parts, error)) return false;
    return true;
}

// Chooses the default scene, or the first one when the default is unset or out of range. A file
// without scenes starts from the nodes that no other node lists as a child. Scene indices are not
// checked here, since CollectNode does that.
std::vector<int> RootNodes(const Model& model) {
    if (!model.scenes.empty()) {
        int scene =
            model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                ? model.defaultScene
                : 0;
        return model.scenes[scene].nodes;
    }
    std::vector<bool> isChild(model.nodes.size(), false);
    for (const auto& node : model.nodes)
        for (int c : node.children)
            if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[c] = true;
    std::vector<int> roots;
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (!isChild[i]) roots.push_back(static_cast<int>(i));
    return roots;
}

// From glTF's right-handed axes and top-down texture rows to ours.
void ToOurConventions(Mesh& mesh) {
    // Must run after the parts are combined, because the node transforms are written for glTF's
    // axes.
    for (auto& v : mesh.vertices) v.x = -v.x;
    for (auto& n : mesh.normals) n.x = -n.x;
    for (auto& t : mesh.uv) t.y = 1.0f - t.y;
    // Mirroring alone would turn faces inward: (0,0,0), (1,0,0), (0,1,0) faces +z, but with x
    // negated it faces -z. Swapping two corners turns it back.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        std::swap(mesh.triangles[i + 1], mesh.triangles[i + 2]);
}

}  // namespace

std::shared_ptr<Mesh> GltfLoader::Parse(std::string_view text, const std::string& baseDir,
                                        const std::string& name, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&IgnoreImage, nullptr);
    Model model;
    std::string err, warn;
    bool loaded = false;
    try {
        loaded = loader.LoadASCIIFromString(&model, &err, &warn, text.data(),
                                            static_cast<unsigned int>(text.size()), baseDir);
    } catch (const std::exception& e) {  // the JSON reader underneath may throw
        err = e.what();
    }
    if (!loaded) {
        // tinygltf may end its messages with line breaks; they are trimmed so the text fits into a
        // log line.
        error = err.empty() ? "not a glTF model" : err;
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    std::vector<CombineInstance> parts;
    for (int root : RootNodes(model))
        if (!CollectNode(model, root, glm::mat4(1.0f), 0, parts, error)) return nullptr;
    if (parts.empty()) {
        error = "no triangles in the model";
        return nullptr;
    }
    auto mesh = Mesh::CombineMeshes(parts, name);
    ToOurConventions(*mesh);
    // CombineMeshes already set the bounds, but negating x made them stale: a range of -1..3 is
    // now -3..1.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace pm
