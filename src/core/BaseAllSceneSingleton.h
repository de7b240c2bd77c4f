#pragma once
// Base of the managers that exist once per run on their own hidden scene object (the message
// centre, the view loader, the back-key listener, ...).
//
// The instance slot lives in the current Runtime, not in a static, so every Runtime (every test)
// starts without one. The slot holds a weak handle: once the instance is destroyed it reads empty
// and the next GetInstance() makes a new one.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace tallowfen {

template <typename T>
struct SingletonSlot {
  engine::Handle<T> _instance;
};

template <typename T>
class BaseAllSceneSingleton : public engine::Component {
 public:
  // The instance; the first call makes a hidden scene object named after T and puts T on it.
  static T& GetInstance() {
    auto& slot = Slot();
    if (T* existing = slot._instance.Get()) return *existing;
    engine::Node* node = engine::Node::Create(engine::ShortTypeName(typeid(T)));
    node->hideInHierarchy = true;
    T* created = node->template AddComponent<T>();
    // Awake has run and registered it, unless a subclass forgot to call the base's Awake.
    if (!slot._instance) slot._instance = created;
    return *slot._instance.Get();
  }

  // The instance if there is one, without making it.
  static T* FindInstance() {
    auto* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    auto* slot = runtime->FindGlobal<SingletonSlot<T>>();
    return slot ? slot->_instance.Get() : nullptr;
  }

  // False for a second T that is being removed because an instance already existed.
  bool IsTheInstance() const { return Slot()._instance.Get() == static_cast<const T*>(this); }

 protected:
  // Subclasses that override this call it first and stop when IsTheInstance() is false.
  void Awake() override {
    auto& slot = Slot();
    if (T* existing = slot._instance.Get(); existing && existing != static_cast<T*>(this)) {
      engine::Destroy(GetNode());
      return;
    }
    slot._instance = static_cast<T*>(this);
    GetNode()->dontDestroyOnLoad = true;
  }

 private:
  static SingletonSlot<T>& Slot() { return engine::Runtime::Current().Global<SingletonSlot<T>>(); }
};

}  // namespace tallowfen
