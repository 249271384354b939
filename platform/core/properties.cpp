#include "platform/core/properties.h"

#include "platform/core/ident.h"

const TEnumInfo BooleanInfo{"False", "True"};

int TEnumInfo::ValueOf(std::string_view name) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameIdent(Names[i], name)) return int(i);
  return -1;
}

const std::string& TEnumInfo::NameOf(int value) const {
  static const std::string none;
  return value >= 0 && size_t(value) < Names.size() ? Names[size_t(value)] : none;
}

bool TPropInfo::IsDefaultValue(const TObject* instance) const {
  switch (Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return Default && GetOrd(instance) == *Default;
    case TTypeKind::tkFloat:
      return Default && GetFloat(instance) == 0.0;
    case TTypeKind::tkString:
      return GetStr(instance).empty();
    case TTypeKind::tkClass:
      return IsReference && GetObj(instance) == nullptr;
    case TTypeKind::tkMethod:
      return !GetMethod(instance).Assigned();
  }
  return false;
}

bool TPropInfo::IsWritable() const {
  switch (Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return bool(SetOrd);
    case TTypeKind::tkFloat:
      return bool(SetFloat);
    case TTypeKind::tkString:
      return bool(SetStr);
    case TTypeKind::tkClass:
      return IsReference ? bool(SetObj) : bool(GetObj);
    case TTypeKind::tkMethod:
      return bool(SetMethod);
  }
  return false;
}

const TPropInfo& GetPropInfo(const TObject* instance, std::string_view name) {
  if (const TPropInfo* info = instance->ClassType()->FindProperty(name)) return *info;
  throw EPropertyError("Property " + std::string(name) + " does not exist in " + instance->ClassName());
}

namespace {

const TPropInfo& PropOfKind(const TObject* instance, std::string_view name,
                            std::initializer_list<TTypeKind> kinds) {
  const TPropInfo& info = GetPropInfo(instance, name);
  for (TTypeKind k : kinds)
    if (info.Kind == k) return info;
  throw EPropertyError("Invalid property type: " + info.Name);
}

const std::initializer_list<TTypeKind> OrdinalKinds = {TTypeKind::tkInteger, TTypeKind::tkChar,
                                                       TTypeKind::tkEnumeration, TTypeKind::tkSet};

}  // namespace

void SetOrdProp(TObject* instance, std::string_view name, int64_t value) {
  PropOfKind(instance, name, OrdinalKinds).SetOrd(instance, value);
}

int64_t GetOrdProp(const TObject* instance, std::string_view name) {
  return PropOfKind(instance, name, OrdinalKinds).GetOrd(instance);
}

void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  PropOfKind(instance, name, {TTypeKind::tkString}).SetStr(instance, value);
}

std::string GetStrProp(const TObject* instance, std::string_view name) {
  return PropOfKind(instance, name, {TTypeKind::tkString}).GetStr(instance);
}

void SetFloatProp(TObject* instance, std::string_view name, double value) {
  PropOfKind(instance, name, {TTypeKind::tkFloat}).SetFloat(instance, value);
}

double GetFloatProp(const TObject* instance, std::string_view name) {
  return PropOfKind(instance, name, {TTypeKind::tkFloat}).GetFloat(instance);
}

void SetEnumProp(TObject* instance, std::string_view name, std::string_view element) {
  const TPropInfo& info = PropOfKind(instance, name, {TTypeKind::tkEnumeration});
  int value = info.Enum->ValueOf(element);
  if (value < 0) throw EPropertyError("Invalid property value: " + std::string(element));
  info.SetOrd(instance, value);
}

std::string GetEnumProp(const TObject* instance, std::string_view name) {
  const TPropInfo& info = PropOfKind(instance, name, {TTypeKind::tkEnumeration});
  return info.Enum->NameOf(int(info.GetOrd(instance)));
}

TObject* GetObjectProp(const TObject* instance, std::string_view name) {
  return PropOfKind(instance, name, {TTypeKind::tkClass}).GetObj(instance);
}

void SetObjectProp(TObject* instance, std::string_view name, TObject* value) {
  const TPropInfo& info = PropOfKind(instance, name, {TTypeKind::tkClass});
  if (!info.SetObj) throw EPropertyError("Property " + info.Name + " is read-only");
  if (value && !value->InheritsFrom(info.Class)) throw EPropertyError("Invalid property value: " + info.Name);
  info.SetObj(instance, value);
}

void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value) {
  const TPropInfo& info = PropOfKind(instance, name, {TTypeKind::tkMethod});
  if (value.Assigned() && *value.Signature != *info.Signature)
    throw EPropertyError("Incompatible method for event " + info.Name);
  info.SetMethod(instance, value);
}

TMethod GetMethodProp(const TObject* instance, std::string_view name) {
  return PropOfKind(instance, name, {TTypeKind::tkMethod}).GetMethod(instance);
}

bool IsPublishedProp(const TMetaClass* cls, std::string_view name, std::optional<TTypeKind> kind) {
  const TPropInfo* info = cls->FindProperty(name);
  return info && (!kind || info->Kind == *kind);
}
