#pragma once
// TObject and its metaclass. Every class of the layer that can be created by
// name, streamed or asked for its exact class carries a TMetaClass: name,
// parent, factory (the virtual constructor), published properties and the
// published methods a form description binds events to.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"

class TObject;
class TComponent;
class TLifeAnchor;
class TMetaClass;
class TPropInfo;
struct TMethod;
using TClass = const TMetaClass*;

// Published properties are read and written in forms; protected ones only
// wait for a descendant to publish them.
enum class TVisibility { Protected, Published };

class TMetaClass {
public:
  // `owner` is the new object's owner: a TComponent for components, the
  // collection for collection items, ignored otherwise.
  using Factory = TObject* (*)(TObject* owner);
  using PropertyInit = void (*)(TMetaClass& cls);

  TMetaClass(const char* name, const TMetaClass* parent, Factory factory, PropertyInit init = nullptr);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  virtual ~TMetaClass();

  const std::string& ClassName() const { return FName; }
  const TMetaClass* ClassParent() const { return FParent; }
  bool InheritsFrom(const TMetaClass* other) const;

  // The virtual constructor; raises EInvalidOperation for an abstract class.
  bool CanCreate() const { return FFactory != nullptr; }
  TObject* Create(TObject* owner = nullptr) const;

  // Published properties: the parent's first, then this class's, each in
  // declaration order, which is also the order of writing and reading.
  std::vector<const TPropInfo*> Properties() const;
  const TPropInfo* FindProperty(std::string_view name) const;
  TPropInfo& AddProperty(std::unique_ptr<TPropInfo> info, TVisibility visibility = TVisibility::Published);
  // Publishes properties that this class or an ancestor entered as
  // protected. A name no ancestor declares (a window's TabStop asked for by a
  // windowless control) raises EPropertyError.
  void Publish(std::initializer_list<const char*> names);

  // Published methods, found by name when a form binds its events.
  using MethodFactory = std::function<TMethod(TObject* instance)>;
  void AddMethod(std::string name, MethodFactory factory);
  bool HasMethod(std::string_view name) const;
  TMethod MethodAddress(TObject* instance, std::string_view name) const;
  std::vector<std::string> MethodNames() const;

private:
  void EnsureProperties() const;
  const TPropInfo* FindProtected(std::string_view name) const;

  std::string FName;
  const TMetaClass* FParent;
  Factory FFactory;
  mutable PropertyInit FInit;
  std::vector<std::unique_ptr<TPropInfo>> FDeclared;
  std::vector<const TPropInfo*> FPublished;
  std::vector<const TPropInfo*> FProtected;
  std::vector<std::pair<std::string, MethodFactory>> FMethods;
};

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  static const TMetaClass* StaticClass();
  virtual const TMetaClass* ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(const TMetaClass* cls) const { return ClassType()->InheritsFrom(cls); }

  // Destroys the object: BeforeDestruction first, while the object is whole,
  // then the destructor. Use FreeAndNil or TOwned where the pointer may be null.
  void Free();
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}

private:
  friend class TLifeAnchor;
  // Made when the first weak reference watches this object (weak_ref.h).
  mutable TLifeAnchor* FLifeAnchor = nullptr;
};

// Frees with TObject::Free, for std::unique_ptr<T, TFree>.
struct TFree {
  void operator()(TObject* object) const {
    if (object) object->Free();
  }
};
template <class T>
using TOwned = std::unique_ptr<T, TFree>;

// Frees *object and sets it to null.
template <class T>
void FreeAndNil(T*& object) {
  T* old = object;
  object = nullptr;
  if (old) old->Free();
}

// The class library's "is" and "as".
template <class T>
bool Is(const TObject* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}
[[noreturn]] void RaiseInvalidCast();
template <class T>
T* As(TObject* object) {
  if (!object) return nullptr;
  if (auto* result = dynamic_cast<T*>(object)) return result;
  RaiseInvalidCast();
}

// The class registry used when forms are read.
void RegisterClass(const TMetaClass* cls);
void UnRegisterClass(const TMetaClass* cls);
const TMetaClass* GetClass(std::string_view name);    // null when unknown
const TMetaClass* FindClass(std::string_view name);   // raises EClassNotFound

// Inside a class body: declares the class's metaclass.
#define DECLARE_CLASS(Class, Parent)                                        \
public:                                                                     \
  using inherited = Parent;                                                 \
  static const TMetaClass* StaticClass();                                   \
  const TMetaClass* ClassType() const override { return StaticClass(); }    \
                                                                            \
private:

namespace detail {
// O is a parameter so the cast is checked where T, and so O, is complete.
template <class T, class O = TComponent>
TObject* CreateOwned(TObject* owner) {
  return new T(static_cast<O*>(owner));
}
template <class T>
TObject* CreateObject(TObject*) {
  return new T();
}
}  // namespace detail

// In the class's .cpp. PROPS is a function `void(TMetaClass&)` that enters the
// published properties and methods, or nullptr. REGISTERED classes are found
// by name when forms are read.
#define IMPLEMENT_CLASS_WITH(Class, Parent, Factory, Props, Registered)              \
  const TMetaClass* Class::StaticClass() {                                           \
    static TMetaClass cls(#Class, Parent::StaticClass(), Factory, Props);            \
    return &cls;                                                                     \
  }                                                                                  \
  [[maybe_unused]] static const bool Class##_registered = [] {                       \
    if (Registered) RegisterClass(Class::StaticClass());                             \
    return true;                                                                     \
  }()

// A component class: created by name with its owner.
#define IMPLEMENT_COMPONENT(Class, Parent, Props) \
  IMPLEMENT_CLASS_WITH(Class, Parent, &detail::CreateOwned<Class>, Props, true)
// A persistent class created without owner (collection items excepted).
#define IMPLEMENT_OBJECT(Class, Parent, Props) \
  IMPLEMENT_CLASS_WITH(Class, Parent, &detail::CreateObject<Class>, Props, true)
// A class that is never created by name.
#define IMPLEMENT_ABSTRACT(Class, Parent, Props) \
  IMPLEMENT_CLASS_WITH(Class, Parent, nullptr, Props, false)
