// Loading meshes, pictures, materials and fonts from an assets root the test writes: what
// comes out, the sharing by path, and missing or broken files logged and survived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderResources.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Writes small assets into a temporary directory, points Resources at it and checks what the
// loaders return. TestModel builds a glTF document with its buffer embedded or beside it, Png
// encodes pixels in memory, and ExpectTestModel knows the geometry that must come out. BrokenCases
// spoils such data in one way per case, and each load must then give null and a warning. The
// assets root, the loaders' cache and the log echo are shared by the whole process, so the fixture
// sets them before each test and resets them after it.
const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Packs three bytes into 24 bits and writes them as four 6-bit digits, highest first. "Man" gives
// 19, 22, 5, 46, which is "TWFu"; a short tail is padded with '=', so "Ma" gives "TWE=" and "M"
// gives "TQ==".
std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Adding to i rather than subtracting from size() keeps the unsigned arithmetic from wrapping
    // on an input shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Each byte goes through uint8_t because char may be signed, and 0xFF would then spread
        // ones over all the higher bits.
        uint32_t v =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out += digits[(v >> (6 * k)) & 63];
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t v = uint8_t(bytes[i]) << 16 | (rest == 2 ? uint8_t(bytes[i + 1]) << 8 : 0);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += rest == 2 ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Copies the values as they lie in memory, so T must be plain data and the host's byte order goes
// into the buffer; glTF reads it as little-endian.
template <class T>
void Append(std::string& buffer, const std::vector<T>& values) {
    buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// One triangle (0,0,0), (1,0,0), (0,1,0) facing +z, drawn by two nodes: a parent moved to
// x = 1 and its child scaled by 2. Vertex colours as normalised bytes, 16-bit indices.
struct TestModel {
    // Kept next to the JSON so that a test can write it to a file, or alter bytes and encode it
    // again.
    std::string buffer;
    nlohmann::json gltf;

    // With an empty URI the JSON carries the buffer itself; otherwise it only names a file, which
    // the test has to write.
    explicit TestModel(const std::string& bufferUri = "") {
        // The number after each line is its starting byte, and the buffer views below must agree
        // with it: 9 floats of 4 bytes make 36, so the normals start there. The whole comes to 114
        // bytes.
        Append(buffer, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});  // 0: positions
        Append(buffer, std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1});  // 36: normals
        Append(buffer, std::vector<float>{0, 0, 1, 0, 0, 1});           // 72: uv
        Append(buffer, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128});  // 96
        Append(buffer, std::vector<uint16_t>{0, 1, 2});  // 108: indices
        std::string uri = bufferUri.empty()
                              ? "data:application/octet-stream;base64," + Base64(buffer)
                              : bufferUri;
        auto view = [](int offset, int length) {
            return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
        };
        // The numbers in the attributes and "indices" pick accessors, and each accessor uses the
        // buffer view of the same number. Component type 5126 is a float, 5121 an unsigned byte
        // and 5123 an unsigned short, matching the vectors appended above. The scene lists node 0
        // alone, so a loader finds the second node only by following its parent's children, and
        // must carry the parent's move down to it.
        gltf = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"mesh", 0}, {"translation", {1, 0, 0}}, {"children", {1}}},
              {{"mesh", 0}, {"scale", {2, 2, 2}}}}},
            {"meshes",
             {{{"primitives",
                {{{"attributes",
                   {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}, {"COLOR_0", 3}}},
                  {"indices", 4}}}}}}},
            {"buffers", {{{"byteLength", buffer.size()}, {"uri", uri}}}},
            {"bufferViews", {view(0, 36), view(36, 36), view(72, 24), view(96, 12), view(108, 6)}},
            {"accessors",
             {{{"bufferView", 0},
               {"componentType", 5126},
               {"count", 3},
               {"type", "VEC3"},
               {"min", {0, 0, 0}},
               {"max", {1, 1, 0}}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
              {{"bufferView", 3},
               {"componentType", 5121},
               {"normalized", true},
               {"count", 3},
               {"type", "VEC4"}},
              {{"bufferView", 4}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        };
    }
};

// Needs width × height × 4 bytes. The writer hands its output to the callback, which appends it to
// the string passed as context, so no file is involved.
std::string Png(int width, int height, const std::vector<uint8_t>& rgbaTopRowFirst) {
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &out, width, height, 4, rgbaTopRowFirst.data(), width * 4);
    return out;
}

class RenderResourcesTest : public ::testing::Test {
protected:
    RenderResourcesTest() : oldRoot_(Resources::root()) {
        Resources::SetRoot(assets.path());
        // Drops what earlier tests left behind, including remembered failures, which would
        // otherwise hide a file written by this test.
        RenderResources::ClearCache();
        Log::SetEchoToStderr(false);
    }
    // The body runs before the members are destroyed, so the root has already moved off the
    // temporary directory when its TempDir goes.
    ~RenderResourcesTest() override {
        Resources::SetRoot(oldRoot_);
        RenderResources::ClearCache();
        Log::SetEchoToStderr(true);
    }

    // Takes the file name with its extension, while the loaders are asked without it. Parent
    // directories are made first because ofstream creates none.
    void Write(const std::string& relative, const std::string& bytes) {
        auto file = assets.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    test::TempDir assets;

private:
    std::filesystem::path oldRoot_;
};

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// glTF is right-handed: x comes in mirrored, the winding swapped to keep the face toward
// its normal, and v flipped to our bottom-up pictures.
void ExpectTestModel(const Mesh& mesh) {
    // Both sizes are asserted because the checks below index the arrays without looking.
    ASSERT_EQ(mesh.vertexCount(), 6u);
    ASSERT_EQ(mesh.triangles.size(), 6u);
    EXPECT_TRUE(mesh.IsValid());
    // In the child, (1,0,0) doubles to 2, moves by the parent's 1 to 3 and is mirrored to −3.
    const glm::vec3 expected[] = {{-1, 0, 0}, {-2, 0, 0}, {-1, 1, 0},   // parent at x = 1
                                  {-1, 0, 0}, {-3, 0, 0}, {-1, 2, 0}};  // child, twice as big
    for (size_t i = 0; i < 6; ++i) ExpectVec(mesh.vertices[i], expected[i]);
    // 0, 1, 2 turns into 0, 2, 1, and the second copy's indices are shifted by the 3 vertices
    // before it.
    EXPECT_EQ(mesh.triangles, (std::vector<uint32_t>{0, 2, 1, 3, 5, 4}));
    for (size_t t = 0; t < 6; t += 3) {
        glm::vec3 a = mesh.vertices[mesh.triangles[t]], b = mesh.vertices[mesh.triangles[t + 1]],
                  c = mesh.vertices[mesh.triangles[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.triangles[t]]), 0.0f);
    }
    ExpectVec(mesh.normals[0], {0, 0, 1});
    // v becomes 1 − v: the file's (0,0) reads (0,1) here, and its (0,1) reads (0,0).
    EXPECT_EQ(mesh.uv[0], glm::vec2(0, 1));
    EXPECT_EQ(mesh.uv[2], glm::vec2(0, 0));
    EXPECT_EQ(mesh.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(mesh.colors[2].a, 128.0f / 255.0f, 1e-6f);
    ExpectVec(mesh.bounds.min(), {-3, 0, 0});
    ExpectVec(mesh.bounds.max(), {-1, 2, 0});
}

TEST_F(RenderResourcesTest, LoadsAModelWithItsBufferEmbedded) {
    Write("Objects/Characters/me.gltf", TestModel().gltf.dump());
    auto mesh = RenderResources::LoadMesh("Objects/Characters/me");
    ASSERT_TRUE(mesh);
    ExpectTestModel(*mesh);
    EXPECT_EQ(RenderResources::LoadMesh("Objects/Characters/me"), mesh);  // shared
}

TEST_F(RenderResourcesTest, LoadsAModelWithItsBufferBesideIt) {
    // The URI is relative to the model, so the .bin has to be written into the same directory.
    TestModel model("enemy1.bin");
    Write("Objects/Characters/enemy1.gltf", model.gltf.dump());
    Write("Objects/Characters/enemy1.bin", model.buffer);
    auto mesh = RenderResources::LoadMesh("Objects/Characters/enemy1");
    ASSERT_TRUE(mesh);
    ExpectTestModel(*mesh);
}

TEST_F(RenderResourcesTest, ANewAssetsRootIsNotServedFromTheOldOne) {
    Write("Objects/box.gltf", TestModel().gltf.dump());
    auto first = RenderResources::LoadMesh("Objects/box");
    ASSERT_TRUE(first);
    test::TempDir other;
    // The cache is deliberately not cleared here: the new root has no such file, so a mesh coming
    // back could only be the old one.
    Resources::SetRoot(other.path());
    LogCapture log;
    EXPECT_FALSE(RenderResources::LoadMesh("Objects/box"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Objects/box"));
}

TEST_F(RenderResourcesTest, LoadsPicturesBottomRowFirst) {
    // 2 x 3, written top row first: red top-left, blue bottom-right, half-transparent green.
    std::vector<uint8_t> rgba(2 * 3 * 4, 255);
    auto put = [&](int x, int row, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = &rgba[(row * 2 + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    put(0, 0, 255, 0, 0, 255);
    put(1, 2, 0, 0, 255, 255);
    put(1, 1, 0, 255, 0, 128);
    Write("Textures/GUI/star_filled.png", Png(2, 3, rgba));

    auto texture = RenderResources::LoadTexture("Textures/GUI/star_filled");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pixels().size(), 24u);
    // File row r lands at y = 2 − r, so the top row 0 is y = 2 and the middle row stays at 1.
    EXPECT_EQ(texture->GetPixel(0, 2), glm::vec4(1, 0, 0, 1));  // top-left
    EXPECT_EQ(texture->GetPixel(1, 0), glm::vec4(0, 0, 1, 1));  // bottom-right
    EXPECT_NEAR(texture->GetPixel(1, 1).a, 128.0f / 255.0f, 1e-6f);

    auto sprite = RenderResources::LoadSprite("Textures/GUI/star_filled");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 2, 3));
    EXPECT_EQ(sprite->uvRect(), glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderResourcesTest, LoadsMaterialsWithTheirPictures) {
    Write("Textures/grid.png", Png(1, 1, {255, 255, 255, 255}));
    Write("Materials/GridMaterial.json",
          R"({"color": [0.5, 0.25, 1], "texture": "Textures/grid", "blend": "additive",
              "lit": false})");
    Write("Materials/Character.json", "{}");
    auto grid = RenderResources::LoadMaterial("Materials/GridMaterial");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(grid->blendMode, BlendMode::ADDITIVE);
    EXPECT_FALSE(grid->lit);
    EXPECT_EQ(grid->texturePath, "Textures/grid");
    EXPECT_EQ(grid->texture, RenderResources::LoadTexture("Textures/grid"));

    // The loaded material is the shared one: a change shows to the next loader too.
    grid->color = {1, 0, 0, 1};
    // The change lasts as long as the cache does; the fixture's clearing keeps it from other
    // tests.
    EXPECT_EQ(RenderResources::LoadMaterial("Materials/GridMaterial")->color,
              glm::vec4(1, 0, 0, 1));

    auto plain = RenderResources::LoadMaterial("Materials/Character");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->color, glm::vec4(1.0f));
    EXPECT_EQ(plain->blendMode, BlendMode::OPAQUE);
    EXPECT_EQ(plain->texture, nullptr);
}

TEST_F(RenderResourcesTest, MaterialWithAMissingPictureStillLoads) {
    Write("Materials/SpellMaterial.json",
          R"({"color": [1, 1, 1, 0.5], "texture": "Textures/none"})");
    LogCapture log;
    auto material = RenderResources::LoadMaterial("Materials/SpellMaterial");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->texture, nullptr);
    EXPECT_FLOAT_EQ(material->color.a, 0.5f);
    // The warning names the picture, not the material, which loads without it.
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Textures/none"));
}

TEST_F(RenderResourcesTest, LoadsAFont) {
    if (!std::filesystem::exists(DEJAVU)) GTEST_SKIP() << "no DejaVu font on this machine";
    std::ifstream in(DEJAVU, std::ios::binary);
    Write("Fonts/LilitaOne-Regular.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
    auto font = RenderResources::LoadFont("Fonts/LilitaOne-Regular");
    ASSERT_TRUE(font);
    EXPECT_GT(font->Ascent(32), 0.0f);
    EXPECT_EQ(RenderResources::LoadFont("Fonts/LilitaOne-Regular"), font);
}

// One load that must fail. The path doubles as the text its warning has to contain, and contents
// is a std::string because binary data may hold zero bytes.
struct BrokenCase {
    const char* name;
    const char* file;  // written under the assets root ("" writes nothing)
    std::string contents;
    const char* path;  // resource path to load
    int kind;          // 0 mesh, 1 picture, 2 material, 3 font
};

std::vector<BrokenCase> BrokenCases() {
    nlohmann::json shortBuffer = TestModel().gltf;
    // 40 positions of 12 bytes need 480, and the buffer has 114.
    shortBuffer["accessors"][0]["count"] = 40;  // runs past the buffer
    TestModel farIndex;
    // Byte 108 is where the indices start. The explicit length 2 keeps the zero byte, at which a
    // plain literal would end.
    farIndex.buffer.replace(108, 2, std::string("\x07\x00", 2));  // index 7 of 3 vertices
    // The constructor encoded the buffer before the change, so the URI has to be made anew.
    farIndex.gltf["buffers"][0]["uri"] =
        "data:application/octet-stream;base64," + Base64(farIndex.buffer);
    nlohmann::json noBuffer = TestModel("gone.bin").gltf;
    std::string font;
    // Without this font on the machine the string stays empty, and the truncated font case then
    // writes an empty file, which has to fail as well.
    if (std::ifstream in(DEJAVU, std::ios::binary); in)
        font.assign(std::istreambuf_iterator<char>(in), {});
    // The PNG is cut at 40 bytes: the signature takes 8 and the header chunk 25, so it breaks off
    // 7 bytes into the next chunk.
    return {
        {"missing model", "", "", "Objects/Characters/enemy3", 0},
        {"model not JSON", "Objects/a.gltf", "{ nope", "Objects/a", 0},
        {"model without meshes", "Objects/b.gltf", R"({"asset": {"version": "2.0"}})", "Objects/b",
         0},
        {"model past its buffer", "Objects/c.gltf", shortBuffer.dump(), "Objects/c", 0},
        {"model index past its vertices", "Objects/d.gltf", farIndex.gltf.dump(), "Objects/d", 0},
        {"model buffer missing", "Objects/e.gltf", noBuffer.dump(), "Objects/e", 0},
        {"path out of the assets", "", "", "../outside", 0},
        {"missing picture", "", "", "Textures/GUI/star_empty", 1},
        {"picture not a PNG", "Textures/x.png", "GIF89a but not really", "Textures/x", 1},
        {"truncated PNG", "Textures/y.png", Png(4, 4, std::vector<uint8_t>(64, 9)).substr(0, 40),
         "Textures/y", 1},
        {"missing material", "", "", "Materials/TintedCharacterMaterial", 2},
        {"material not JSON", "Materials/a.json", "{\"color\": [1, 2", "Materials/a", 2},
        {"material colour wrong", "Materials/b.json", R"({"color": "red"})", "Materials/b", 2},
        {"material blend unknown", "Materials/c.json", R"({"blend": "multiply"})", "Materials/c",
         2},
        {"material not an object", "Materials/d.json", "[1, 2, 3]", "Materials/d", 2},
        {"missing font", "", "", "Fonts/LilitaOne-Regular", 3},
        {"font of junk", "Fonts/junk.ttf", std::string(4096, 'x'), "Fonts/junk", 3},
        {"truncated font", "Fonts/cut.ttf", font.substr(0, font.size() / 3), "Fonts/cut", 3},
    };
}

TEST_F(RenderResourcesTest, MissingOrBrokenFilesAreLoggedAndGiveNothing) {
    for (const BrokenCase& c : BrokenCases()) {
        SCOPED_TRACE(c.name);
        if (*c.file) Write(c.file, c.contents);
        auto load = [&]() -> bool {
            switch (c.kind) {
                case 0:
                    return RenderResources::LoadMesh(c.path) != nullptr;
                case 1:
                    return RenderResources::LoadTexture(c.path) != nullptr;
                case 2:
                    return RenderResources::LoadMaterial(c.path) != nullptr;
                default:
                    return RenderResources::LoadFont(c.path) != nullptr;
            }
        };
        // A new capture for each case, so that the count below starts without the warnings of the
        // case before.
        LogCapture log;
        EXPECT_FALSE(load());
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, c.path));
        // Not held to exactly 1, so a load may warn more than once; what matters is that asking
        // again adds none.
        int warnings = log.Count(LogLevel::WARNING);
        EXPECT_FALSE(load());  // asked again: still nothing, and no second warning
        EXPECT_EQ(log.Count(LogLevel::WARNING), warnings);
    }
}

TEST_F(RenderResourcesTest, AFileAddedLaterLoadsAfterClearCache) {
    LogCapture log;
    EXPECT_FALSE(RenderResources::LoadMesh("Objects/Terrain/bush"));
    Write("Objects/Terrain/bush.gltf", TestModel().gltf.dump());
    // The file exists by now, but the earlier miss is remembered until the cache is cleared.
    EXPECT_FALSE(RenderResources::LoadMesh("Objects/Terrain/bush"));
    RenderResources::ClearCache();
    EXPECT_TRUE(RenderResources::LoadMesh("Objects/Terrain/bush"));
}

}  // namespace
}  // namespace pm
