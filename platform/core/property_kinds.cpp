/*
 * Implements each property kind over typed getter and setter functors. Integer, char, enumeration
 * and set kinds share an int64_t value and optional default; float, string, nested-object,
 * reference and event kinds keep their own. Read often reuses SetText for identifier values, and
 * WriteValue runs under TPropInfo::Write's default check. References and events resolve names
 * against a Root component and raise EPropertyError when none is given.
 */
#include "platform/core/property_kinds.h"

#include <charconv>

#include "platform/core/collection.h"
#include "platform/core/filer.h"
#include "platform/core/ident.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace {

[[noreturn]] void InvalidValue(std::string_view Text) {
  throw EPropertyError("Invalid property value: " + std::string(Text));
}

// Returns Root so the check can sit inside an expression, as in TEventProperty::SetText.
TComponent* RequireRoot(TComponent* Root, const std::string& Property) {
  if (!Root) throw EPropertyError("Property " + Property + " names a part of a form, and no form was given");
  return Root;
}

}  // namespace

TOrdinalProperty::TOrdinalProperty(std::string Name, TTypeKind Kind, TPropGetter<int64_t> Get,
                                   TPropSetter<int64_t> Set, std::optional<int64_t> Default)
    : TPropInfo(std::move(Name), Kind), FGet(std::move(Get)), FSet(std::move(Set)), FDefault(Default) {}

// With no default (nullopt) this returns false, so TPropInfo::Write does not skip the value; with
// default 0 and value 0 it is skipped.
bool TOrdinalProperty::IsDefault(const TObject* Instance) const { return FDefault && Get(Instance) == *FDefault; }

TIntegerProperty::TIntegerProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                                   std::optional<int64_t> Default, const TIdentMap* Idents)
    : TOrdinalProperty(std::move(Name), TTypeKind::tkInteger, std::move(Get), std::move(Set), Default),
      FIdents(Idents) {}

std::string TIntegerProperty::GetText(const TObject* Instance, TComponent*) const {
  int64_t value = Get(Instance);
  // An identifier from the map is preferred; a value the map lacks, or any value when there is no
  // map, shows as decimal digits.
  if (auto ident = FIdents ? FIdents->ToIdent(value) : std::nullopt) return *ident;
  return std::to_string(value);
}

void TIntegerProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  int64_t value;
  // Identifiers are tried first on the trimmed text, then the text as a 64-bit integer. Aliases
  // are accepted here even though GetText never produces one.
  if (auto ident = FIdents ? FIdents->ToInt(Trim(Text)) : std::nullopt) value = *ident;
  else if (!TryStrToInt64(Text, value)) InvalidValue(Text);
  Set(Instance, value);
}

std::vector<std::string> TIntegerProperty::Values(TComponent*) const {
  return FIdents ? FIdents->Names() : std::vector<std::string>();
}

void TIntegerProperty::Read(TReader& Reader, TObject* Instance) const {
  // Only a property with an identifier map accepts an identifier in the stream; it goes through
  // SetText so aliases are honoured, and anything else is read as an integer.
  if (FIdents && Reader.NextValue() == TValueType::vaIdent) SetText(Instance, Reader.ReadIdent());
  else Set(Instance, Reader.ReadInteger());
}

void TIntegerProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  if (auto ident = FIdents ? FIdents->ToIdent(Get(Instance)) : std::nullopt) Writer.WriteIdent(*ident);
  else Writer.WriteInteger(Get(Instance));
}

TCharProperty::TCharProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                             std::optional<int64_t> Default)
    : TOrdinalProperty(std::move(Name), TTypeKind::tkChar, std::move(Get), std::move(Set), Default) {}

std::string TCharProperty::GetText(const TObject* Instance, TComponent*) const {
  auto c = static_cast<unsigned char>(Get(Instance));
  // Codes 32 to 126 show as the character itself, any other code as #n; for example, code 9 gives
  // "#9", which SetText reads back.
  return c >= 32 && c < 127 ? std::string(1, char(c)) : "#" + std::to_string(c);
}

void TCharProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  int code = -1;
  // A single character is taken as its own code, even '#'. Longer text must be '#' and then a
  // number from 0 to 255, so "#65" sets 65. Other text, "#256" and "#-5" end below zero and are
  // rejected.
  if (Text.size() == 1) code = static_cast<unsigned char>(Text[0]);
  else if (Text.size() > 1 && Text[0] == '#' && (!TryStrToInt(Text.substr(1), code) || code > 255)) code = -1;
  if (code < 0) InvalidValue(Text);
  Set(Instance, code);
}

void TCharProperty::Read(TReader& Reader, TObject* Instance) const {
  // A character stored as an integer code is read as is; a string must hold exactly one character.
  if (Reader.NextValue() != TValueType::vaString) return Set(Instance, Reader.ReadInteger());
  std::string text = Reader.ReadString();
  if (text.size() != 1) Reader.Error("Invalid character value");
  Set(Instance, static_cast<unsigned char>(text[0]));
}

void TCharProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  Writer.WriteInteger(Get(Instance));
}

TElementsProperty::TElementsProperty(std::string Name, TTypeKind Kind, TPropGetter<int64_t> Get,
                                     TPropSetter<int64_t> Set, std::optional<int64_t> Default,
                                     const TEnumInfo& Elements)
    : TOrdinalProperty(std::move(Name), Kind, std::move(Get), std::move(Set), Default), FElements(Elements) {}

TEnumProperty::TEnumProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                             std::optional<int64_t> Default, const TEnumInfo& Elements)
    : TElementsProperty(std::move(Name), TTypeKind::tkEnumeration, std::move(Get), std::move(Set), Default,
                        Elements) {}

std::string TEnumProperty::GetText(const TObject* Instance, TComponent*) const {
  return Elements().NameOf(int(Get(Instance)));
}

void TEnumProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  // Names match without case after trimming; with BooleanInfo, " true " sets 1.
  int value = Elements().ValueOf(Trim(Text));
  if (value < 0) InvalidValue(Text);
  Set(Instance, value);
}

// In the stream an enumeration is an identifier, checked against the element names like typed
// text.
void TEnumProperty::Read(TReader& Reader, TObject* Instance) const { SetText(Instance, Reader.ReadIdent()); }

void TEnumProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  Writer.WriteIdent(GetText(Instance));
}

TSetProperty::TSetProperty(std::string Name, TPropGetter<int64_t> Get, TPropSetter<int64_t> Set,
                           std::optional<int64_t> Default, const TEnumInfo& Elements)
    : TElementsProperty(std::move(Name), TTypeKind::tkSet, std::move(Get), std::move(Set), Default, Elements) {}

std::vector<std::string> TSetProperty::ElementNames(int64_t Bits) const {
  std::vector<std::string> names;
  // Bit i stands for element i. For example, bits 5 (binary 101) with elements a, b, c give a and
  // c. A bit past the element list gives an empty name.
  for (int i = 0; i < 64; ++i)
    if (uint64_t(Bits) & (uint64_t(1) << i)) names.push_back(Elements().NameOf(i));
  return names;
}

int64_t TSetProperty::BitsOf(const std::vector<std::string>& Names) const {
  int64_t bits = 0;
  for (const std::string& name : Names) {
    int value = Elements().ValueOf(name);
    // Elements are limited to 64 by the bit mask; a repeated name just sets the same bit again.
    if (value < 0 || value >= 64) throw EPropertyError("Invalid set element " + name);
    bits |= int64_t(1) << value;
  }
  return bits;
}

std::string TSetProperty::GetText(const TObject* Instance, TComponent*) const {
  std::string text;
  // Names are joined by ", " inside brackets, so an empty set gives "[]".
  for (const std::string& name : ElementNames(Get(Instance))) text += (text.empty() ? "" : ", ") + name;
  return "[" + text + "]";
}

// Brackets are optional; elements are separated by commas.
void TSetProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  std::string trimmed = Trim(Text);
  std::string_view inner = trimmed;
  // Brackets are stripped only as a pair at both ends; a lone bracket stays in the first or last
  // name, and BitsOf then fails on it.
  if (inner.size() >= 2 && inner.front() == '[' && inner.back() == ']') inner = inner.substr(1, inner.size() - 2);
  std::vector<std::string> names;
  // Each pass takes the text up to the next comma as one trimmed name, so "[a, c]" gives a and c.
  // A trailing comma leaves only blank text, which ends the loop.
  while (!Trim(inner).empty()) {
    size_t comma = inner.find(',');
    names.emplace_back(Trim(inner.substr(0, comma)));
    inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
  }
  // The parsed set replaces the whole value, so "" or "[]" clears it.
  Set(Instance, BitsOf(names));
}

void TSetProperty::Read(TReader& Reader, TObject* Instance) const { Set(Instance, BitsOf(Reader.ReadSet())); }

void TSetProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  Writer.WriteSet(ElementNames(Get(Instance)));
}

TFloatProperty::TFloatProperty(std::string Name, TPropGetter<double> Get, TPropSetter<double> Set,
                               std::optional<double> Default)
    : TPropInfo(std::move(Name), TTypeKind::tkFloat), FGet(std::move(Get)), FSet(std::move(Set)), FDefault(Default) {}

// The default is compared exactly, so a value off by rounding is written.
bool TFloatProperty::IsDefault(const TObject* Instance) const { return FDefault && Get(Instance) == *FDefault; }

std::string TFloatProperty::GetText(const TObject* Instance, TComponent*) const {
  return FloatToFormText(Get(Instance));
}

// The form's notation, whatever the format settings: a point before the decimals.
void TFloatProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  std::string number = Trim(Text);
  double value;
  // The whole trimmed text must be consumed without error: "1.5" sets 1.5, while "1.5x" or blank
  // text raise EPropertyError.
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size()) InvalidValue(Text);
  Set(Instance, value);
}

void TFloatProperty::Read(TReader& Reader, TObject* Instance) const { Set(Instance, Reader.ReadFloat()); }

void TFloatProperty::WriteValue(TWriter& Writer, const TObject* Instance) const { Writer.WriteFloat(Get(Instance)); }

TStringProperty::TStringProperty(std::string Name, TPropGetter<std::string> Get, TPropSetter<const std::string&> Set,
                                 std::optional<std::string> Default)
    : TPropInfo(std::move(Name), TTypeKind::tkString), FGet(std::move(Get)), FSet(std::move(Set)),
      FDefault(std::move(Default)) {}

bool TStringProperty::IsDefault(const TObject* Instance) const { return FDefault && Get(Instance) == *FDefault; }

std::string TStringProperty::GetText(const TObject* Instance, TComponent*) const { return Get(Instance); }

void TStringProperty::SetText(TObject* Instance, std::string_view Text, TComponent*) const {
  // The text is stored untrimmed, so surrounding spaces stay part of the value.
  Set(Instance, std::string(Text));
}

void TStringProperty::Read(TReader& Reader, TObject* Instance) const { Set(Instance, Reader.ReadString()); }

void TStringProperty::WriteValue(TWriter& Writer, const TObject* Instance) const { Writer.WriteString(Get(Instance)); }

TObjectProperty::TObjectProperty(std::string Name, const TMetaClass* Class, TPropGetter<TPersistent*> Get)
    : TPropInfo(std::move(Name), TTypeKind::tkClass), FClass(Class), FGet(std::move(Get)) {}

// Only an empty collection counts as default; any other nested object, or a null one, is not.
bool TObjectProperty::IsDefault(const TObject* Instance) const {
  auto* collection = dynamic_cast<TCollection*>(Nested(Instance));
  return collection && collection->Count() == 0;
}

std::string TObjectProperty::GetText(const TObject* Instance, TComponent*) const {
  TPersistent* nested = Nested(Instance);
  // The class is shown in parentheses: the nested object's own class, or the declared class when
  // the getter returns null.
  return "(" + (nested ? nested->ClassName() : FClass->ClassName()) + ")";
}

void TObjectProperty::SetText(TObject*, std::string_view, TComponent*) const {
  throw EPropertyError("Property " + Name() + " cannot be given a value");
}

void TObjectProperty::Read(TReader& Reader, TObject* Instance) const {
  auto* collection = dynamic_cast<TCollection*>(Nested(Instance));
  // Only a collection has a value of its own in the stream; for any other nested object, the
  // reader reports an error.
  if (!collection) Reader.Error("Property " + Name() + " cannot be given a value");
  Reader.ReadCollection(collection);
}

void TObjectProperty::Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const {
  TPersistent* nested = Nested(Instance);
  // A collection is written as "Path = value" unless it is empty. Any other nested persistent
  // object writes its own properties under "Path.". A component, or a null object, writes nothing.
  if (Is<TCollection>(nested)) TPropInfo::Write(Writer, Instance, Path);
  else if (nested && !Is<TComponent>(nested)) Writer.WriteProperties(nested, Path + ".");
}

void TObjectProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  // Reached only through TPropInfo::Write from Write above, which calls it for a collection alone,
  // so the cast holds.
  Writer.WriteCollection(static_cast<TCollection*>(Nested(Instance)));
}

TReferenceProperty::TReferenceProperty(std::string Name, const TMetaClass* Class, TPropGetter<TComponent*> Get,
                                       TPropSetter<TComponent*> Set)
    : TPropInfo(std::move(Name), TTypeKind::tkClass), FClass(Class), FGet(std::move(Get)), FSet(std::move(Set)) {}

void TReferenceProperty::Set(TObject* Instance, TComponent* Value) const {
  // A non-null component must inherit from the declared class; null is passed through and clears
  // the reference.
  if (Value && !Value->InheritsFrom(FClass)) InvalidValue(Value->Name());
  FSet(Instance, Value);
}

std::string TReferenceProperty::GetText(const TObject* Instance, TComponent*) const {
  TComponent* target = Get(Instance);
  return target ? target->Name() : std::string();
}

void TReferenceProperty::SetText(TObject* Instance, std::string_view Text, TComponent* Root) const {
  // Blank text clears the reference without needing a root.
  if (Trim(Text).empty()) return Set(Instance, nullptr);
  RequireRoot(Root, Name());
  // The root itself matches by name without case; otherwise the name is looked up with the root's
  // FindComponent.
  TComponent* target = SameIdent(Text, Root->Name()) ? Root : Root->FindComponent(Text);
  if (!target) throw EPropertyError("Component " + std::string(Text) + " not found for " + Name());
  Set(Instance, target);
}

std::vector<std::string> TReferenceProperty::Values(TComponent* Root) const {
  std::vector<std::string> names;
  if (!Root) return names;
  // Offers the root first, then the root's direct components, keeping only those whose class fits.
  if (Root->InheritsFrom(FClass)) names.push_back(Root->Name());
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (Root->Components(i)->InheritsFrom(FClass)) names.push_back(Root->Components(i)->Name());
  return names;
}

void TReferenceProperty::Read(TReader& Reader, TObject* Instance) const { Reader.ReadReference(Instance, *this); }

void TReferenceProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  Writer.WriteIdent(GetText(Instance));
}

TEventProperty::TEventProperty(std::string Name, const std::type_info& Signature, TPropGetter<TMethod> Get,
                               TPropSetter<const TMethod&> Set)
    : TPropInfo(std::move(Name), TTypeKind::tkMethod), FSignature(Signature), FGet(std::move(Get)),
      FSet(std::move(Set)) {}

bool TEventProperty::Fits(const TMethod& Method) const {
  // A method fits only when it carries a signature type equal to the event's; one without a
  // signature does not fit.
  return Method.Signature && *Method.Signature == FSignature;
}

void TEventProperty::Set(TObject* Instance, const TMethod& Value) const {
  // An unassigned method skips the check, so an event can be cleared.
  if (Value.Assigned() && !Fits(Value)) throw EPropertyError("Incompatible method for event " + Name());
  FSet(Instance, Value);
}

std::string TEventProperty::GetText(const TObject* Instance, TComponent* Root) const {
  TMethod method = Get(Instance);
  if (!method.Assigned() || !Root) return {};
  // The handler is named by finding a published method of the root whose bound method equals it. A
  // handler not found there, or any handler when there is no root, shows as empty text.
  for (const std::string& name : Root->ClassType()->MethodNames())
    if (Root->ClassType()->MethodAddress(Root, name) == method) return name;
  return {};
}

void TEventProperty::SetText(TObject* Instance, std::string_view Text, TComponent* Root) const {
  std::string name = Trim(Text);
  if (name.empty()) return Set(Instance, TMethod());
  const TMetaClass* form = RequireRoot(Root, Name())->ClassType();
  // The method must be published by the root's class; Set then checks its signature.
  if (!form->HasMethod(name)) throw EPropertyError("Method " + std::string(name) + " not found in " + Root->ClassName());
  Set(Instance, form->MethodAddress(Root, name));
}

std::vector<std::string> TEventProperty::Values(TComponent* Root) const {
  std::vector<std::string> names;
  if (!Root) return names;
  for (const std::string& name : Root->ClassType()->MethodNames())
    if (Fits(Root->ClassType()->MethodAddress(Root, name))) names.push_back(name);
  return names;
}

void TEventProperty::Read(TReader& Reader, TObject* Instance) const {
  // Names are bound against the reader's root.
  SetText(Instance, Reader.ReadIdent(), Reader.Root());
}

void TEventProperty::Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const {
  // An event is written only when GetText finds a name for its handler, so an unassigned or
  // unnamed handler writes nothing.
  if (!GetText(Instance, Writer.Root()).empty()) TPropInfo::Write(Writer, Instance, Path);
}

void TEventProperty::WriteValue(TWriter& Writer, const TObject* Instance) const {
  Writer.WriteIdent(GetText(Instance, Writer.Root()));
}
