#pragma once
// Published properties: what a form description can set by name. Each class
// enters its properties in its metaclass through TPropertyBuilder, from the
// properties function named in its IMPLEMENT_ macro.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/core/set.h"

enum class TTypeKind {
  tkInteger,      // any integer width, TColor, TCursor, TShortCut, TImageIndex
  tkChar,
  tkEnumeration,  // Boolean included
  tkFloat,
  tkString,
  tkSet,
  tkClass,        // a nested persistent object, or a component reference
  tkMethod,       // an event
};

// Element names of an enumeration, in value order from 0.
struct TEnumInfo {
  std::vector<std::string> Names;

  TEnumInfo(std::initializer_list<const char*> names) : Names(names.begin(), names.end()) {}
  // The value of `name` (compared without case), or -1.
  int ValueOf(std::string_view name) const;
  const std::string& NameOf(int value) const;  // "" when out of range
};
extern const TEnumInfo BooleanInfo;  // False, True

// Identifiers an integer property may be written with (clWindow, crDefault).
struct TIdentMap {
  std::function<std::optional<int64_t>(std::string_view ident)> ToInt;
  std::function<std::optional<std::string>(int64_t value)> ToIdent;
};

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  int Size = 4;                               // bytes of an integer or set (1, 2, 4, 8)
  const TEnumInfo* Enum = nullptr;            // tkEnumeration, and tkSet's elements
  const TIdentMap* Idents = nullptr;          // optional identifiers for tkInteger
  const TMetaClass* Class = nullptr;          // tkClass
  bool IsReference = false;                   // tkClass: a component named by reference
  const std::type_info* Signature = nullptr;  // tkMethod
  std::optional<int64_t> Default;             // ordinal default; none = "nodefault"
  std::function<bool(const TObject*)> StoredRule;  // none = always stored

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<double(const TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;  // references only
  std::function<TMethod(const TObject*)> GetMethod;
  std::function<void(TObject*, const TMethod&)> SetMethod;

  bool IsStored(const TObject* instance) const { return !StoredRule || StoredRule(instance); }
  // True when the value equals the default and so is not written.
  bool IsDefaultValue(const TObject* instance) const;
  bool IsWritable() const;
};

// Sets and reads published properties by name; raise EPropertyError for an
// unknown property or a value of the wrong kind.
void SetOrdProp(TObject* instance, std::string_view name, int64_t value);
int64_t GetOrdProp(const TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);
std::string GetStrProp(const TObject* instance, std::string_view name);
void SetFloatProp(TObject* instance, std::string_view name, double value);
double GetFloatProp(const TObject* instance, std::string_view name);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view element);
std::string GetEnumProp(const TObject* instance, std::string_view name);
TObject* GetObjectProp(const TObject* instance, std::string_view name);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);
TMethod GetMethodProp(const TObject* instance, std::string_view name);
const TPropInfo& GetPropInfo(const TObject* instance, std::string_view name);
// Whether the class publishes a property of that name (and kind, if given).
bool IsPublishedProp(const TMetaClass* cls, std::string_view name,
                     std::optional<TTypeKind> kind = std::nullopt);

// Enters the published properties and methods of class T into its metaclass.
// Getters and setters are member functions (or, for events, a data member).
template <class T>
class TPropertyBuilder {
public:
  explicit TPropertyBuilder(TMetaClass& cls) : FClass(cls) {}

  template <class G, class S>
  TPropInfo& Integer(const char* name, G get, S set, std::optional<int64_t> def = 0,
                     const TIdentMap* idents = nullptr) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p = Ordinal<V>(name, get, set, def);
    p.Kind = TTypeKind::tkInteger;
    p.Idents = idents;
    return FClass.AddProperty(std::move(p));
  }
  template <class G, class S>
  TPropInfo& Char(const char* name, G get, S set, std::optional<int64_t> def = 0) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p = Ordinal<V>(name, get, set, def);
    p.Kind = TTypeKind::tkChar;
    return FClass.AddProperty(std::move(p));
  }
  template <class G, class S>
  TPropInfo& Bool(const char* name, G get, S set, std::optional<bool> def = false) {
    return Enum(name, get, set, BooleanInfo, def ? std::optional<int64_t>(*def) : std::nullopt);
  }
  template <class G, class S>
  TPropInfo& Enum(const char* name, G get, S set, const TEnumInfo& info, std::optional<int64_t> def) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p = Ordinal<V>(name, get, set, def);
    p.Kind = TTypeKind::tkEnumeration;
    p.Enum = &info;
    return FClass.AddProperty(std::move(p));
  }
  template <class G, class S>
  TPropInfo& Set(const char* name, G get, S set, const TEnumInfo& elements, std::optional<uint64_t> def) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkSet;
    p.Size = int(elements.Names.size() + 7) / 8;
    p.Enum = &elements;
    if (def) p.Default = int64_t(*def);
    p.GetOrd = [get](const TObject* o) { return int64_t(std::invoke(get, static_cast<const T*>(o)).Bits()); };
    p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, static_cast<T*>(o), V::FromBits(uint64_t(v))); };
    return FClass.AddProperty(std::move(p));
  }
  template <class G, class S>
  TPropInfo& Float(const char* name, G get, S set, std::optional<double> def = 0.0) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkFloat;
    if (def) p.Default = 0;  // floats are written unless zero
    p.GetFloat = [get](const TObject* o) { return double(std::invoke(get, static_cast<const T*>(o))); };
    p.SetFloat = [set](TObject* o, double v) { std::invoke(set, static_cast<T*>(o), V(v)); };
    return FClass.AddProperty(std::move(p));
  }
  template <class G, class S>
  TPropInfo& String(const char* name, G get, S set) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkString;
    p.GetStr = [get](const TObject* o) { return std::string(std::invoke(get, static_cast<const T*>(o))); };
    p.SetStr = [set](TObject* o, const std::string& v) { std::invoke(set, static_cast<T*>(o), v); };
    return FClass.AddProperty(std::move(p));
  }
  // A nested persistent object (Font, Items, Lines): the reader fills the
  // object the getter returns; the setter, if any, is used by Assign-style
  // copies only.
  template <class C, class G>
  TPropInfo& Object(const char* name, G get) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkClass;
    p.Class = C::StaticClass();
    p.GetObj = [get](const TObject* o) -> TObject* { return std::invoke(get, static_cast<const T*>(o)); };
    return FClass.AddProperty(std::move(p));
  }
  // A component named by reference (DataSource, Images, PopupMenu).
  template <class C, class G, class S>
  TPropInfo& Reference(const char* name, G get, S set) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkClass;
    p.Class = C::StaticClass();
    p.IsReference = true;
    p.GetObj = [get](const TObject* o) -> TObject* { return std::invoke(get, static_cast<const T*>(o)); };
    p.SetObj = [set](TObject* o, TObject* v) {
      C* typed = v ? As<C>(v) : nullptr;
      std::invoke(set, static_cast<T*>(o), typed);
    };
    return FClass.AddProperty(std::move(p));
  }
  // An event held in a public data member.
  template <class Sig>
  TPropInfo& Event(const char* name, TEvent<Sig> T::*field) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkMethod;
    p.Signature = &typeid(Sig);
    p.GetMethod = [field](const TObject* o) { return (static_cast<const T*>(o)->*field).ToMethod(); };
    p.SetMethod = [field](TObject* o, const TMethod& m) {
      static_cast<T*>(o)->*field = TEvent<Sig>::FromMethod(m);
    };
    return FClass.AddProperty(std::move(p));
  }
  // An event behind a getter and a setter.
  template <class Sig, class G, class S>
  TPropInfo& Event(const char* name, G get, S set) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::tkMethod;
    p.Signature = &typeid(Sig);
    p.GetMethod = [get](const TObject* o) { return TMethod(std::invoke(get, static_cast<const T*>(o)).ToMethod()); };
    p.SetMethod = [set](TObject* o, const TMethod& m) { std::invoke(set, static_cast<T*>(o), TEvent<Sig>::FromMethod(m)); };
    return FClass.AddProperty(std::move(p));
  }
  // A published method that stored forms bind events to by name.
  template <class R, class Owner, class... Args>
  void Method(const char* name, R (Owner::*method)(Args...)) {
    FClass.AddMethod(name, [method](TObject* instance) {
      return TEvent<R(Args...)>(static_cast<T*>(instance), method).ToMethod();
    });
  }

private:
  template <class V, class G, class S>
  static TPropInfo Ordinal(const char* name, G get, S set, std::optional<int64_t> def) {
    TPropInfo p;
    p.Name = name;
    p.Size = int(sizeof(V));
    p.Default = def;
    p.GetOrd = [get](const TObject* o) { return int64_t(std::invoke(get, static_cast<const T*>(o))); };
    p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, static_cast<T*>(o), static_cast<V>(v)); };
    return p;
  }

  TMetaClass& FClass;
};
