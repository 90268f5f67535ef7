// The single-instance base of the configuration: one process-wide instance of T, found or
// created on first use under a lock, and gone for good once quitting begins or it is destroyed.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

// T is a component with `static constexpr const char* TYPE_NAME`. A T created in any scene
// becomes the instance when there is none yet (it calls Adopt from its creation hook).
template <class T>
class Singleton : public Component {
public:
    // The one T, created on first use; null (with a warning) once quitting has begun or the
    // instance was destroyed.
    static T* Instance() {
        if (m_ShuttingDown) {
            Log::Warning(std::string("[Singleton] Instance '") + T::TYPE_NAME +
                         "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance) {
            // A new object in the holder scene: that scene is never torn down with the game's
            // scenes, which is how the instance survives scene changes.
            SceneObject* object = HolderScene().CreateObject(T::TYPE_NAME);
            T* created = object->AddComponent<T>();
            m_Instance = created;
            object->SetName(std::string(T::TYPE_NAME) + " (Singleton)");
        }
        return m_Instance.get();
    }

    // The application begins to quit: from now on Instance yields nothing.
    static void OnApplicationQuit() { m_ShuttingDown = true; }
    static bool IsShuttingDown() { return m_ShuttingDown; }

    // Tests only: forget the instance (destroying it if the holder made it) and clear the
    // shutting-down flag, so the next Instance starts afresh.
    static void ResetForTesting() {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (T* instance = m_Instance.get(); instance && &instance->scene() == &HolderScene())
            HolderScene().DestroyImmediate(&instance->sceneObject());
        m_Instance.Reset();
        m_ShuttingDown = false;
    }

protected:
    // Called from T's creation hook: an instance placed in a scene is the one Instance finds.
    void Adopt(T* self) {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance) m_Instance = self;
    }

    void OnDestroy() override {
        if (m_Instance.get() == this) m_ShuttingDown = true;
    }

private:
    static Scene& HolderScene() {
        // Deliberately never destroyed: the instance must outlive every game scene.
        static Scene* holder = new Scene();
        return *holder;
    }

    static inline bool m_ShuttingDown = false;
    static inline std::recursive_mutex m_Lock;
    static inline Ref<T> m_Instance;
};

}  // namespace pm
