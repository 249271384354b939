#pragma once
// A published property as the form reader, the writer and the property
// inspector see it: one object per property, whose class is the property's
// kind. Each kind reads and writes its value in a form description, shows
// it as text and takes it back from text, offers the values it may take and
// tells whether it equals its default. Callers never switch on the kind.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TObject;
class TComponent;
class TPersistent;
class TReader;
class TWriter;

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
// Aliases are read but never written or offered.
class TIdentMap {
public:
  struct Entry {
    int64_t Value;
    const char* Name;
  };
  TIdentMap(std::vector<Entry> Entries, std::vector<Entry> Aliases = {});

  std::optional<int64_t> ToInt(std::string_view Ident) const;
  std::optional<std::string> ToIdent(int64_t Value) const;
  std::vector<std::string> Names() const;

private:
  std::vector<Entry> FEntries;
  std::vector<Entry> FAliases;
};

class TPropInfo {
public:
  using TStoredRule = std::function<bool(const TObject* Instance)>;

  TPropInfo(std::string Name, TTypeKind Kind) : FName(std::move(Name)), FKind(Kind) {}
  TPropInfo(const TPropInfo&) = delete;
  TPropInfo& operator=(const TPropInfo&) = delete;
  virtual ~TPropInfo() = default;

  const std::string& Name() const { return FName; }
  TTypeKind Kind() const { return FKind; }

  // A property that is not stored is never written (a value taken from the
  // parent, a size kept in another property).
  TPropInfo& SetStoredRule(TStoredRule Rule);
  bool IsStored(const TObject* Instance) const { return !FStoredRule || FStoredRule(Instance); }
  // True when the value equals the default and so is not written. A
  // property without a default ("nodefault") is always written.
  virtual bool IsDefault(const TObject* Instance) const = 0;

  // The value as a person reads and types it: numbers as in a form
  // description, strings and characters as they are, enumerations by name,
  // sets as "[a, b]", references and events by the name of a component or a
  // published method of Root (the form being edited). SetText raises
  // EPropertyError for text that is not a value of the property.
  virtual std::string GetText(const TObject* Instance, TComponent* Root = nullptr) const = 0;
  virtual void SetText(TObject* Instance, std::string_view Text, TComponent* Root = nullptr) const = 0;
  // The texts the value may take (element names, identifiers, Root's
  // components or methods that fit); empty when any text of the kind goes.
  virtual std::vector<std::string> Values(TComponent* Root = nullptr) const { return {}; }
  // The object a nested-object property holds (Font, Items), else null.
  virtual TPersistent* Nested(const TObject* Instance) const { return nullptr; }

  // Reads the value standing at the reader's position into Instance.
  virtual void Read(TReader& Reader, TObject* Instance) const = 0;
  // Writes "Path = value" unless the value is the default.
  virtual void Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const;

protected:
  // The value in form-description notation, after "Path = ".
  virtual void WriteValue(TWriter& Writer, const TObject* Instance) const = 0;

private:
  std::string FName;
  TTypeKind FKind;
  TStoredRule FStoredRule;  // none: always stored
};
