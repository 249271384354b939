/*
 * Implements the metaclass behind every streamable class: ancestry checks, creation through the
 * stored factory, lazily built property tables, published method lookup, and the name registry
 * used when forms are read. Lookups search this class's own lists first and then recurse into the
 * parent, so a descendant's entry hides an ancestor's entry of the same name. Each query first
 * runs EnsureProperties.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <map>

#include "platform/core/events.h"
#include "platform/core/property_info.h"
#include "platform/core/ident.h"
#include "platform/core/weak_ref.h"

TMetaClass::TMetaClass(const char* name, const TMetaClass* parent, Factory factory, PropertyInit init)
    : FName(name), FParent(parent), FFactory(factory), FInit(init) {}

TMetaClass::~TMetaClass() = default;

// The walk starts at this class, so a class inherits from itself.
bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
  for (const TMetaClass* c = this; c; c = c->FParent)
    if (c == other) return true;
  return false;
}

TObject* TMetaClass::Create(TObject* owner) const {
  if (!FFactory) throw EInvalidOperation("Cannot create an instance of abstract class " + FName);
  TObject* object = FFactory(owner);
  // AfterConstruction runs once the factory has returned, so its virtual call reaches the
  // most-derived override.
  object->AfterConstruction();
  return object;
}

// Properties are entered on first use, so that a class's table is built
// after its parent's metaclass exists, whatever the static-initialisation order.
void TMetaClass::EnsureProperties() const {
  if (!FInit) return;
  // FInit is cleared before the call, so when the init function itself queries the class (Publish
  // calls FindProtected, which calls EnsureProperties), the nested call returns at once instead of
  // recursing without end.
  PropertyInit init = FInit;
  FInit = nullptr;
  init(const_cast<TMetaClass&>(*this));
}

std::vector<const TPropInfo*> TMetaClass::Properties() const {
  // Example: the parent lists A, B; this class redeclares B and adds C; the result is A, B (with
  // this class's info), C.
  std::vector<const TPropInfo*> all = FParent ? FParent->Properties() : std::vector<const TPropInfo*>();
  EnsureProperties();
  for (const TPropInfo* p : FPublished) {
    // A redeclared property keeps its ancestor's place but takes the new info.
    auto same = std::find_if(all.begin(), all.end(),
                             [&](const TPropInfo* q) { return SameIdent(q->Name(), p->Name()); });
    if (same != all.end())
      *same = p;
    else
      all.push_back(p);
  }
  return all;
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
  EnsureProperties();
  for (const TPropInfo* p : FPublished)
    if (SameIdent(p->Name(), name)) return p;
  return FParent ? FParent->FindProperty(name) : nullptr;
}

TPropInfo& TMetaClass::AddProperty(std::unique_ptr<TPropInfo> info, TVisibility visibility) {
  FDeclared.push_back(std::move(info));
  (visibility == TVisibility::Published ? FPublished : FProtected).push_back(FDeclared.back().get());
  return *FDeclared.back();
}

const TPropInfo* TMetaClass::FindProtected(std::string_view name) const {
  EnsureProperties();
  for (const TPropInfo* p : FProtected)
    if (SameIdent(p->Name(), name)) return p;
  return FParent ? FParent->FindProtected(name) : nullptr;
}

void TMetaClass::Publish(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const TPropInfo* info = FindProtected(name);
    if (!info) throw EPropertyError("No inherited property " + std::string(name) + " in " + FName);
    FPublished.push_back(info);
  }
}

void TMetaClass::AddMethod(std::string name, MethodFactory factory) {
  FMethods.emplace_back(std::move(name), std::move(factory));
}

bool TMetaClass::HasMethod(std::string_view name) const {
  EnsureProperties();
  for (const auto& [n, f] : FMethods)
    if (SameIdent(n, name)) return true;
  return FParent && FParent->HasMethod(name);
}

// The nearest class with a matching name wins; if no class matches, the result is a default
// TMethod.
TMethod TMetaClass::MethodAddress(TObject* instance, std::string_view name) const {
  EnsureProperties();
  for (const auto& [n, f] : FMethods)
    if (SameIdent(n, name)) return f(instance);
  return FParent ? FParent->MethodAddress(instance, name) : TMethod();
}

std::vector<std::string> TMetaClass::MethodNames() const {
  std::vector<std::string> names = FParent ? FParent->MethodNames() : std::vector<std::string>();
  EnsureProperties();
  // Unlike Properties, names are not merged, so a method redeclared in a descendant appears twice.
  for (const auto& [n, f] : FMethods) names.push_back(n);
  return names;
}

const TMetaClass* TObject::StaticClass() {
  static TMetaClass cls("TObject", nullptr, nullptr);
  return &cls;
}

TObject::~TObject() {
  // The anchor is told the object is gone but is not deleted, so weak references watching it can
  // see the change.
  if (FLifeAnchor) FLifeAnchor->ObjectGone();
}

TLifeAnchor* TLifeAnchor::Of(const TObject* Object) {
  if (!Object->FLifeAnchor) Object->FLifeAnchor = new TLifeAnchor;
  return Object->FLifeAnchor;
}

void TObject::Free() {
  BeforeDestruction();
  delete this;
}

void RaiseInvalidCast() { throw EInvalidCast("Invalid class typecast"); }

namespace {
// This is a function-local static, so classes that register from other files' static initialisers
// find the map already built.
std::map<std::string, const TMetaClass*, IdentLess>& Registry() {
  static std::map<std::string, const TMetaClass*, IdentLess> registry;
  return registry;
}
}  // namespace

void RegisterClass(const TMetaClass* cls) { Registry()[cls->ClassName()] = cls; }

void UnRegisterClass(const TMetaClass* cls) {
  auto it = Registry().find(cls->ClassName());
  // The entry is erased only when it still points to this metaclass, so if another class has
  // replaced it under the same name, the replacement stays registered.
  if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

const TMetaClass* GetClass(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

const TMetaClass* FindClass(std::string_view name) {
  if (const TMetaClass* cls = GetClass(name)) return cls;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}
