#pragma once
// The kinds of published property. TPropertyBuilder makes them; a new kind
// is one more class here with its reading, writing, text and default test.

#include <typeinfo>

#include "platform/core/events.h"
#include "platform/core/property_info.h"

class TMetaClass;

template <class V>
using TPropGetter = std::function<V(const TObject* Instance)>;
template <class V>
using TPropSetter = std::function<void(TObject* Instance, V Value)>;

// Integers, characters, enumerations and sets: a value that fits 64 bits.
class TOrdinalProperty : public TPropInfo {
public:
  TOrdinalProperty(std::string Name, TTypeKind Kind, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                   std::optional<int64_t> Default);
  int64_t Get(const TObject* Instance) const { return FGet(Instance); }
  void Set(TObject* Instance, int64_t Value) const { FSet(Instance, Value); }
  bool IsDefault(const TObject* Instance) const override;

private:
  TPropGetter<int64_t> FGet;
  TPropSetter<int64_t> FSet;
  std::optional<int64_t> FDefault;
};

// A number, written with an identifier where the map has one.
class TIntegerProperty : public TOrdinalProperty {
public:
  TIntegerProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                   std::optional<int64_t> Default, const TIdentMap* Idents);
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  std::vector<std::string> Values(TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  const TIdentMap* FIdents;
};

// One byte: shown as itself (control characters as #code), written as its code.
class TCharProperty : public TOrdinalProperty {
public:
  TCharProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set, std::optional<int64_t> Default);
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;
};

// An ordinal whose values are named by an enumeration's elements.
class TElementsProperty : public TOrdinalProperty {
public:
  TElementsProperty(std::string Name, TTypeKind Kind, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                    std::optional<int64_t> Default, const TEnumInfo& Elements);
  const TEnumInfo& Elements() const { return FElements; }
  std::vector<std::string> Values(TComponent* Root = nullptr) const override { return FElements.Names; }

private:
  const TEnumInfo& FElements;
};

// An element of an enumeration, by name.
class TEnumProperty : public TElementsProperty {
public:
  TEnumProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                std::optional<int64_t> Default, const TEnumInfo& Elements);
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;
};

// A set of enumeration elements, one bit each, written as "[a, b]".
class TSetProperty : public TElementsProperty {
public:
  TSetProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
               std::optional<int64_t> Default, const TEnumInfo& Elements);
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  std::vector<std::string> ElementNames(int64_t Bits) const;
  int64_t BitsOf(const std::vector<std::string>& Names) const;
};

class TFloatProperty : public TPropInfo {
public:
  TFloatProperty(std::string Name, TPropGetter<double> Get, TPropSetter<double> Set, std::optional<double> Default);
  double Get(const TObject* Instance) const { return FGet(Instance); }
  void Set(TObject* Instance, double Value) const { FSet(Instance, Value); }
  bool IsDefault(const TObject* Instance) const override;
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  TPropGetter<double> FGet;
  TPropSetter<double> FSet;
  std::optional<double> FDefault;
};

class TStringProperty : public TPropInfo {
public:
  TStringProperty(std::string Name, TPropGetter<std::string> Get, TPropSetter<const std::string&> Set,
                  std::optional<std::string> Default);
  std::string Get(const TObject* Instance) const { return FGet(Instance); }
  void Set(TObject* Instance, const std::string& Value) const { FSet(Instance, Value); }
  bool IsDefault(const TObject* Instance) const override;
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  TPropGetter<std::string> FGet;
  TPropSetter<const std::string&> FSet;
  std::optional<std::string> FDefault;
};

// A persistent object the owner holds (Font, Items, Constraints): its own
// properties are written by dotted path, a collection's items between < >.
// It has no value of its own to set.
class TObjectProperty : public TPropInfo {
public:
  TObjectProperty(std::string Name, const TMetaClass* Class, TPropGetter<TPersistent*> Get);
  TPersistent* Nested(const TObject* Instance) const override { return FGet(Instance); }
  // An empty collection is the default; other objects keep their defaults
  // in their own properties.
  bool IsDefault(const TObject* Instance) const override;
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;
  void Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  const TMetaClass* FClass;
  TPropGetter<TPersistent*> FGet;
};

// A component named by reference (DataSource, Images, PopupMenu), of Class
// or a descendant; nil by default.
class TReferenceProperty : public TPropInfo {
public:
  TReferenceProperty(std::string Name, const TMetaClass* Class, TPropGetter<TComponent*> Get,
                     TPropSetter<TComponent*> Set);
  TComponent* Get(const TObject* Instance) const { return FGet(Instance); }
  // Raises EPropertyError for a component of another class.
  void Set(TObject* Instance, TComponent* Value) const;
  bool IsDefault(const TObject* Instance) const override { return Get(Instance) == nullptr; }
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  // "" is nil; Root itself or one of its components otherwise.
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  std::vector<std::string> Values(TComponent* Root = nullptr) const override;
  // References may name components written later: they are set when the
  // whole form is read.
  void Read(TReader& Reader, TObject* Instance) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  const TMetaClass* FClass;
  TPropGetter<TComponent*> FGet;
  TPropSetter<TComponent*> FSet;
};

// An event: stored as the name of a published method of the form.
class TEventProperty : public TPropInfo {
public:
  TEventProperty(std::string Name, const std::type_info& Signature, TPropGetter<TMethod> Get,
                 TPropSetter<const TMethod&> Set);
  TMethod Get(const TObject* Instance) const { return FGet(Instance); }
  // Raises EPropertyError for a method of another signature.
  void Set(TObject* Instance, const TMethod& Value) const;
  bool IsDefault(const TObject* Instance) const override { return !Get(Instance).Assigned(); }
  std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const override;
  void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const override;
  std::vector<std::string> Values(TComponent* Root = nullptr) const override;
  void Read(TReader& Reader, TObject* Instance) const override;
  // A handler that is no published method of the form (a lambda set in
  // code) cannot be named, so it is not written.
  void Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const override;

protected:
  void WriteValue(TWriter& Writer, const TObject* Instance) const override;

private:
  bool Fits(const TMethod& Method) const;

  const std::type_info& FSignature;
  TPropGetter<TMethod> FGet;
  TPropSetter<const TMethod&> FSet;
};
