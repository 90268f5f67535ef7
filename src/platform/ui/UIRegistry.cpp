/*
 * Maps names to scene objects and reports what they show. Fields and operations are kept in
 * separate lists: Find looks in both, while Snapshot reads the fields alone. Snapshot gathers
 * visibility and label texts in registration order, and the JSON methods turn that into one object
 * with "visible" and "texts".
 */
#include "platform/ui/UIRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

// Alpha set to 1 reads as exactly 1; the margin only forgives float products of groups.
constexpr float SHOWN_ALPHA = 1.0f - 1e-4f;

// Label texts come from anywhere; broken UTF-8 must not stop the dump.
nlohmann::ordered_json SafeString(const std::string& text) {
    nlohmann::ordered_json value = text;
    // dump() throws on invalid UTF-8; the text is then written with replacement characters and
    // parsed back, so a later dump of the snapshot does not fail on it.
    try {
        (void)value.dump();
        return value;
    } catch (const nlohmann::json::exception&) {
        return nlohmann::ordered_json::parse(
            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

bool ParseIndex(const std::string& text, size_t& index) {
    // Nine digits fit even a 32-bit unsigned long, so stoul cannot overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    index = std::stoul(text);
    return true;
}

}  // namespace

void UIRegistry::Put(std::vector<Entry>& list, const std::string& name, SceneObject* object) {
    // A known name gets the new object in its old place, so names stay unique in the list and the
    // order holds.
    for (Entry& e : list)
        if (e.name == name) {
            e.object = object;
            return;
        }
    list.push_back({name, Ref<SceneObject>(object)});
}

void UIRegistry::Register(const std::string& name, SceneObject* object) {
    Put(fields_, name, object);
}

void UIRegistry::Register(const std::string& name, Component* component) {
    Put(fields_, name, component ? &component->sceneObject() : nullptr);
}

void UIRegistry::RegisterOperation(const std::string& name, SceneObject* object) {
    Put(operations_, name, object);
}

// The first entry with the name decides, fields before operations, even when its object is gone
// and the result is null.
SceneObject* UIRegistry::FindExact(const std::string& name) const {
    for (const auto* list : {&fields_, &operations_})
        for (const Entry& e : *list)
            if (e.name == name) return e.object.get();
    return nullptr;
}

// A registered name wins, slashes included. Otherwise the last part is a child index from 0: for
// "rows/2/0" the inner call for "rows/2" takes the third child of "rows", and that child's first
// child is returned.
SceneObject* UIRegistry::Find(const std::string& name) const {
    if (SceneObject* exact = FindExact(name)) return exact;
    size_t slash = name.rfind('/');
    size_t index = 0;
    if (slash == std::string::npos || !ParseIndex(name.substr(slash + 1), index)) return nullptr;
    SceneObject* container = Find(name.substr(0, slash));
    if (!container) return nullptr;
    // Children already on their way out do not count: a rebuilt row reads as the new one.
    size_t k = 0;
    for (size_t i = 0; i < container->childCount(); ++i) {
        SceneObject* child = container->child(i);
        if (child->destroying()) continue;
        if (k++ == index) return child;
    }
    return nullptr;
}

bool UIRegistry::IsShown(const SceneObject& object) {
    return object.activeInHierarchy() && !object.destroying() &&
           CanvasGroup::StateOf(object).alpha >= SHOWN_ALPHA;
}

UISnapshot UIRegistry::Snapshot() const {
    UISnapshot snapshot;
    for (const Entry& e : fields_) {
        SceneObject* object = e.object.get();
        // An entry without an object is still listed, as not visible; texts are taken from hidden
        // labels too.
        snapshot.visible.emplace_back(e.name, object && IsShown(*object));
        if (!object) continue;
        if (const Text* text = object->GetComponent<Text>())
            snapshot.texts.emplace_back(e.name, text->text);
    }
    return snapshot;
}

nlohmann::ordered_json UIRegistry::SnapshotJson() const {
    UISnapshot snapshot = Snapshot();
    nlohmann::ordered_json visible = nlohmann::ordered_json::object();
    for (auto& [name, shown] : snapshot.visible) visible[name] = shown;
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (auto& [name, text] : snapshot.texts) texts[name] = SafeString(text);
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    ui["visible"] = std::move(visible);
    ui["texts"] = std::move(texts);
    return ui;
}

std::string UIRegistry::SnapshotJsonText() const {
    return SnapshotJson().dump();
}

}  // namespace pm
