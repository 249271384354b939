/*
 * Finds published properties by name in the instance's metaclass and checks the property's kind
 * with dynamic_cast before calling its typed getter or setter. An unknown name and a kind mismatch
 * both raise EPropertyError.
 */
#include "platform/core/properties.h"

const TPropInfo& GetPropInfo(const TObject* instance, std::string_view name) {
  if (const TPropInfo* info = instance->ClassType()->FindProperty(name)) return *info;
  throw EPropertyError("Property " + std::string(name) + " does not exist in " + instance->ClassName());
}

namespace {
template <class Kind>
const Kind& PropOfKind(const TObject* instance, std::string_view name) {
  const TPropInfo& info = GetPropInfo(instance, name);
  // Kind is a property class, so derived kinds match too: TEnumProperty, TSetProperty and
  // TCharProperty derive from TOrdinalProperty, so SetOrdProp and GetOrdProp accept them.
  if (auto* kind = dynamic_cast<const Kind*>(&info)) return *kind;
  throw EPropertyError("Invalid property type: " + info.Name());
}
}  // namespace

void SetOrdProp(TObject* instance, std::string_view name, int64_t value) {
  PropOfKind<TOrdinalProperty>(instance, name).Set(instance, value);
}

int64_t GetOrdProp(const TObject* instance, std::string_view name) {
  return PropOfKind<TOrdinalProperty>(instance, name).Get(instance);
}

void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  PropOfKind<TStringProperty>(instance, name).Set(instance, value);
}

void SetEnumProp(TObject* instance, std::string_view name, std::string_view element) {
  PropOfKind<TEnumProperty>(instance, name).SetText(instance, element);
}

void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value) {
  PropOfKind<TEventProperty>(instance, name).Set(instance, value);
}

bool IsPublishedProp(const TMetaClass* cls, std::string_view name, std::optional<TTypeKind> kind) {
  const TPropInfo* info = cls->FindProperty(name);
  // With no kind given, any property of that name counts; with one, the property's TTypeKind must
  // equal it.
  return info && (!kind || info->Kind() == *kind);
}
