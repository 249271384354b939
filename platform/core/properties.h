#pragma once
// Published properties: what a form description can set by name. Each class
// enters its properties in its metaclass through TPropertyBuilder, from the
// properties function named in its IMPLEMENT_ macro. A class enters as
// protected the properties its descendants may publish (TControl's Align,
// Color...); a descendant publishes them by name with TMetaClass::Publish.

#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"
#include "platform/core/property_kinds.h"
#include "platform/core/set.h"

// Sets and reads published properties by name; raise EPropertyError for an
// unknown property or a value of the wrong kind.
const TPropInfo& GetPropInfo(const TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, std::string_view name, int64_t value);
int64_t GetOrdProp(const TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view element);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);
// Whether the class publishes a property of that name (and kind, if given).
bool IsPublishedProp(const TMetaClass* cls, std::string_view name,
                     std::optional<TTypeKind> kind = std::nullopt);

// Enters the properties and published methods of class T into its metaclass.
// Getters and setters are member functions (or, for events, a data member).
// Every value kind takes its default last; std::nullopt means "nodefault".
template <class T>
class TPropertyBuilder {
public:
  explicit TPropertyBuilder(TMetaClass& cls, TVisibility visibility = TVisibility::Published)
      : FClass(cls), FVisibility(visibility) {}

  template <class G, class S>
  TPropInfo& Integer(const char* name, G get, S set, std::optional<int64_t> def = 0,
                     const TIdentMap* idents = nullptr) {
    return Add(std::make_unique<TIntegerProperty>(name, OrdGetter(get), OrdSetter<G>(set), def, idents));
  }
  template <class G, class S>
  TPropInfo& Char(const char* name, G get, S set, std::optional<int64_t> def = 0) {
    return Add(std::make_unique<TCharProperty>(name, OrdGetter(get), OrdSetter<G>(set), def));
  }
  template <class G, class S>
  TPropInfo& Bool(const char* name, G get, S set, std::optional<bool> def = false) {
    return Enum(name, get, set, BooleanInfo, def ? std::optional<int64_t>(*def) : std::nullopt);
  }
  template <class G, class S>
  TPropInfo& Enum(const char* name, G get, S set, const TEnumInfo& info, std::optional<int64_t> def) {
    return Add(std::make_unique<TEnumProperty>(name, OrdGetter(get), OrdSetter<G>(set), def, info));
  }
  template <class G, class S>
  TPropInfo& Set(const char* name, G get, S set, const TEnumInfo& elements, std::optional<uint64_t> def) {
    using V = Value<G>;
    auto getter = [get](const TObject* o) { return int64_t(std::invoke(get, static_cast<const T*>(o)).Bits()); };
    auto setter = [set](TObject* o, int64_t v) { std::invoke(set, static_cast<T*>(o), V::FromBits(uint64_t(v))); };
    std::optional<int64_t> bits = def ? std::optional<int64_t>(int64_t(*def)) : std::nullopt;
    return Add(std::make_unique<TSetProperty>(name, getter, setter, bits, elements));
  }
  template <class G, class S>
  TPropInfo& Float(const char* name, G get, S set, std::optional<double> def = 0.0) {
    using V = Value<G>;
    auto getter = [get](const TObject* o) { return double(std::invoke(get, static_cast<const T*>(o))); };
    auto setter = [set](TObject* o, double v) { std::invoke(set, static_cast<T*>(o), V(v)); };
    return Add(std::make_unique<TFloatProperty>(name, getter, setter, def));
  }
  template <class G, class S>
  TPropInfo& String(const char* name, G get, S set, std::optional<std::string> def = std::string()) {
    auto getter = [get](const TObject* o) { return std::string(std::invoke(get, static_cast<const T*>(o))); };
    auto setter = [set](TObject* o, const std::string& v) { std::invoke(set, static_cast<T*>(o), v); };
    return Add(std::make_unique<TStringProperty>(name, getter, setter, std::move(def)));
  }
  // A nested persistent object (Font, Items, Lines): the reader fills the
  // object the getter returns.
  template <class C, class G>
  TPropInfo& Object(const char* name, G get) {
    auto getter = [get](const TObject* o) -> TPersistent* { return std::invoke(get, static_cast<const T*>(o)); };
    return Add(std::make_unique<TObjectProperty>(name, C::StaticClass(), getter));
  }
  // A component named by reference (DataSource, Images, PopupMenu).
  template <class C, class G, class S>
  TPropInfo& Reference(const char* name, G get, S set) {
    auto getter = [get](const TObject* o) -> TComponent* { return std::invoke(get, static_cast<const T*>(o)); };
    auto setter = [set](TObject* o, TComponent* v) { std::invoke(set, static_cast<T*>(o), static_cast<C*>(v)); };
    return Add(std::make_unique<TReferenceProperty>(name, C::StaticClass(), getter, setter));
  }
  // An event held in a public data member.
  template <class Sig>
  TPropInfo& Event(const char* name, TEvent<Sig> T::*field) {
    auto getter = [field](const TObject* o) { return (static_cast<const T*>(o)->*field).ToMethod(); };
    auto setter = [field](TObject* o, const TMethod& m) { static_cast<T*>(o)->*field = TEvent<Sig>::FromMethod(m); };
    return Add(std::make_unique<TEventProperty>(name, typeid(Sig), getter, setter));
  }
  // An event behind a getter and a setter.
  template <class Sig, class G, class S>
  TPropInfo& Event(const char* name, G get, S set) {
    auto getter = [get](const TObject* o) { return TMethod(std::invoke(get, static_cast<const T*>(o)).ToMethod()); };
    auto setter = [set](TObject* o, const TMethod& m) {
      std::invoke(set, static_cast<T*>(o), TEvent<Sig>::FromMethod(m));
    };
    return Add(std::make_unique<TEventProperty>(name, typeid(Sig), getter, setter));
  }
  // A published method that stored forms bind events to by name.
  template <class R, class Owner, class... Args>
  void Method(const char* name, R (Owner::*method)(Args...)) {
    FClass.AddMethod(name, [method](TObject* instance) {
      return TEvent<R(Args...)>(static_cast<T*>(instance), method).ToMethod();
    });
  }

private:
  template <class G>
  using Value = std::decay_t<std::invoke_result_t<G, const T*>>;

  template <class G>
  static TPropGetter<int64_t> OrdGetter(G get) {
    return [get](const TObject* o) { return int64_t(std::invoke(get, static_cast<const T*>(o))); };
  }
  template <class G, class S>
  static TPropSetter<int64_t> OrdSetter(S set) {
    return [set](TObject* o, int64_t v) { std::invoke(set, static_cast<T*>(o), static_cast<Value<G>>(v)); };
  }
  TPropInfo& Add(std::unique_ptr<TPropInfo> info) { return FClass.AddProperty(std::move(info), FVisibility); }

  TMetaClass& FClass;
  TVisibility FVisibility;
};
