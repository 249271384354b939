#pragma once
// A row family's settings, each declared once: its field, its published
// name and default, the row's setter where storing does more than keep the
// value, and the editor's setter the value goes to. The table gives the
// family its published entries, a new or restored row its defaults, Assign
// what it copies and InitEditor what it hands the editor, all in declared
// order. A new row's constructor initializes its fields from the table,
// as they exist only then. A setting that answers the row's default until
// assigned is declared with the row's getter and setter and its assigned
// flag; any other setting whose default or stored rule the row computes
// keeps its own code beside the table.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/properties.h"

// Where the row's setter serves beside reading a form and Assign.
enum class TqvSetterUse {
  FormAndCopy,
  // RestoreDefaults too, for a setter that tells the inspector.
  Always,
};

template <class Row, class Editor>
class TqvRowSettings {
  class TEntry {
  public:
    virtual ~TEntry() = default;
    virtual void Publish(TMetaClass& cls) const = 0;
    virtual bool Named(std::string_view) const { return false; }
    virtual bool OnlyByName() const { return false; }
    virtual void Initialize(Row&) const {}
    virtual void Restore(Row&) const {}
    virtual void Assign(Row&, const Row&) const {}
    virtual void Init(const Row&, Editor&) const {}
  };

  // A publishing step of the family's own.
  class TStep : public TEntry {
  public:
    explicit TStep(void (*Step)(TMetaClass&)) : FStep(Step) {}
    void Publish(TMetaClass& cls) const override { FStep(cls); }

  private:
    void (*FStep)(TMetaClass&);
  };

public:
  template <class V>
  class TSetting : public TEntry {
  public:
    using TPublisher = std::function<void(TPropertyBuilder<Row>&, const char*, std::function<V(const Row*)>,
                                          std::function<void(Row*, V)>, const V&)>;

    TSetting(const char* Name, V Row::*Field, std::function<V()> Default, TPublisher Publisher)
        : FName(Name), FField(Field), FDefault(std::move(Default)), FPublisher(std::move(Publisher)) {}

    template <class Owner, class A>
    TSetting& Through(void (Owner::*Setter)(A), TqvSetterUse Use = TqvSetterUse::FormAndCopy) {
      FSetter = [Setter](Row& row, const V& value) { (row.*Setter)(value); };
      FUse = Use;
      return *this;
    }
    // RestoreDefaults leaves the setting as it is (a text no default stands for).
    TSetting& KeptByRestore() {
      FKept = true;
      return *this;
    }
    // Assign leaves the setting as it is (a look of the row's own).
    TSetting& NotCopied() {
      FCopied = false;
      return *this;
    }
    // Published only where a subclass names it, as the family's own
    // classes do not show it.
    TSetting& PublishedByName() {
      FOnlyByName = true;
      return *this;
    }
    template <class Owner, class A>
    TSetting& To(void (Owner::*Apply)(A)) {
      FApply = [Apply](Editor& editor, const V& value) { (editor.*Apply)(value); };
      return *this;
    }

    void Publish(TMetaClass& cls) const override {
      TPropertyBuilder<Row> p(cls);
      V Row::*field = FField;
      FPublisher(
          p, FName, [field](const Row* row) { return row->*field; },
          [this](Row* row, V value) { Store(*row, value); }, FDefault());
    }
    bool Named(std::string_view Name) const override { return Name == FName; }
    bool OnlyByName() const override { return FOnlyByName; }
    void Initialize(Row& row) const override { row.*FField = FDefault(); }
    void Restore(Row& row) const override {
      if (FKept) return;
      if (FUse == TqvSetterUse::Always)
        FSetter(row, FDefault());
      else
        row.*FField = FDefault();
    }
    void Assign(Row& row, const Row& source) const override {
      if (FCopied) Store(row, source.*FField);
    }
    void Init(const Row& row, Editor& editor) const override {
      if (FApply) FApply(editor, row.*FField);
    }

  private:
    void Store(Row& row, const V& value) const {
      if (FSetter)
        FSetter(row, value);
      else
        row.*FField = value;
    }

    const char* FName;
    V Row::*FField;
    std::function<V()> FDefault;
    TPublisher FPublisher;
    std::function<void(Row&, const V&)> FSetter;
    TqvSetterUse FUse = TqvSetterUse::FormAndCopy;
    bool FKept = false;
    bool FCopied = true;
    bool FOnlyByName = false;
    std::function<void(Editor&, const V&)> FApply;
  };

  // A setting that answers the row's default until assigned: the row's
  // getter asks for the default, its setter marks the setting assigned in
  // a bit of the row's flags. A form stores it only while assigned (and,
  // with StoredUnlessDefault, different from the default); Assign copies it
  // only when the source assigned it, as the source's getter answers it;
  // RestoreDefaults forgets it.
  template <class V>
  class TAssignedSetting : public TEntry {
  public:
    using TGetter = V (Row::*)();

    TAssignedSetting(const char* Name, TGetter Getter, std::function<void(Row&, const V&)> Setter,
                     uint8_t Row::*Flags, uint8_t Bit)
        : FName(Name), FGetter(Getter), FSetter(std::move(Setter)), FFlags(Flags), FBit(Bit) {}

    TAssignedSetting& StoredUnlessDefault(std::function<V(Row&)> Default) {
      FDefault = std::move(Default);
      return *this;
    }

    void Publish(TMetaClass& cls) const override {
      TPropertyBuilder<Row> p(cls);
      PublishWithoutDefault(p).SetStoredRule(
          [this](const TObject* o) { return Stored(const_cast<Row&>(*static_cast<const Row*>(o))); });
    }
    bool Named(std::string_view Name) const override { return Name == FName; }
    void Restore(Row& row) const override { row.*FFlags &= uint8_t(~FBit); }
    void Assign(Row& row, const Row& source) const override {
      if (Assigned(source)) FSetter(row, (const_cast<Row&>(source).*FGetter)());
    }

  private:
    TPropInfo& PublishWithoutDefault(TPropertyBuilder<Row>& p) const {
      TGetter getter = FGetter;
      auto get = [getter](const Row* row) { return (const_cast<Row*>(row)->*getter)(); };
      auto set = [this](Row* row, V value) { FSetter(*row, value); };
      if constexpr (std::is_same_v<V, std::string>)
        return p.String(FName, get, set, std::nullopt);
      else if constexpr (std::is_same_v<V, bool>)
        return p.Bool(FName, get, set, std::nullopt);
      else
        return p.Integer(FName, get, set, std::nullopt);
    }
    bool Assigned(const Row& row) const { return row.*FFlags & FBit; }
    bool Stored(Row& row) const { return Assigned(row) && (!FDefault || (row.*FGetter)() != FDefault(row)); }

    const char* FName;
    TGetter FGetter;
    std::function<void(Row&, const V&)> FSetter;
    uint8_t Row::*FFlags;
    uint8_t FBit;
    std::function<V(Row&)> FDefault;
  };

  TSetting<bool>& Bool(const char* Name, bool Row::*Field, bool Default) {
    return Add<bool>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, bool def) {
      p.Bool(name, get, set, def);
    });
  }
  template <class V>
  TSetting<V>& Integer(const char* Name, V Row::*Field, V Default, const TIdentMap* Idents = nullptr) {
    return Add<V>(Name, Field, Default, [Idents](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Integer(name, get, set, int64_t(def), Idents);
    });
  }
  template <class V>
  TSetting<V>& Float(const char* Name, V Row::*Field, V Default) {
    return Add<V>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Float(name, get, set, double(def));
    });
  }
  TSetting<char32_t>& Char(const char* Name, char32_t Row::*Field, char32_t Default) {
    return Add<char32_t>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, char32_t def) {
      p.Char(name, get, set, int64_t(def));
    });
  }
  TSetting<std::string>& String(const char* Name, std::string Row::*Field, std::string Default = {}) {
    return Add<std::string>(Name, Field, Default,
                            [](auto& p, const char* name, auto get, auto set, const std::string& def) {
                              p.String(name, get, set, def);
                            });
  }
  // A text whose default the row asks for (one of the string table): with
  // no stored default, a form always keeps it, whatever language reads it.
  TSetting<std::string>& String(const char* Name, std::string Row::*Field, const std::string& (*Default)()) {
    return Add<std::string>(Name, Field, std::function<std::string()>(Default),
                            [](auto& p, const char* name, auto get, auto set, const std::string&) {
                              p.String(name, get, set, std::nullopt);
                            });
  }
  template <class V>
  TSetting<V>& Enum(const char* Name, V Row::*Field, const TEnumInfo& Info, V Default) {
    return Add<V>(Name, Field, Default, [&Info](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Enum(name, get, set, Info, int64_t(def));
    });
  }
  template <class V>
  TSetting<V>& Set(const char* Name, V Row::*Field, const TEnumInfo& Elements, V Default) {
    return Add<V>(Name, Field, Default, [&Elements](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Set(name, get, set, Elements, def.Bits());
    });
  }
  // Bit of Flags marks the setting assigned; Setter sets it.
  template <class V, class Owner, class A>
  TAssignedSetting<V>& UntilAssigned(const char* Name, V (Row::*Getter)(), void (Owner::*Setter)(A),
                                     uint8_t Row::*Flags, uint8_t Bit) {
    auto set = [Setter](Row& row, const V& value) { (row.*Setter)(value); };
    return Enter<TAssignedSetting<V>>(Name, Getter, set, Flags, Bit);
  }
  // Entries the family publishes itself, at their place among the settings.
  TqvRowSettings& Publishing(void (*Step)(TMetaClass&)) {
    Enter<TStep>(Step);
    return *this;
  }

  void Publish(TMetaClass& cls) const {
    for (const auto& entry : FEntries)
      if (!entry->OnlyByName()) entry->Publish(cls);
  }
  // The named settings only, in the order named: for a base whose subclasses
  // each publish some, or a family whose forms store its settings in another
  // order than Assign copies them.
  void Publish(TMetaClass& cls, std::initializer_list<std::string_view> Names) const {
    for (std::string_view name : Names)
      for (const auto& entry : FEntries)
        if (entry->Named(name)) entry->Publish(cls);
  }
  // A new row's fields.
  void Initialize(Row& row) const {
    for (const auto& entry : FEntries) entry->Initialize(row);
  }
  void Restore(Row& row) const {
    for (const auto& entry : FEntries) entry->Restore(row);
  }
  void Assign(Row& row, const Row& source) const {
    for (const auto& entry : FEntries) entry->Assign(row, source);
  }
  void Init(const Row& row, Editor& editor) const {
    for (const auto& entry : FEntries) entry->Init(row, editor);
  }

private:
  template <class V>
  TSetting<V>& Add(const char* Name, V Row::*Field, V Default, typename TSetting<V>::TPublisher Publisher) {
    return Add<V>(Name, Field, std::function<V()>([Default] { return Default; }), std::move(Publisher));
  }
  template <class V>
  TSetting<V>& Add(const char* Name, V Row::*Field, std::function<V()> Default,
                   typename TSetting<V>::TPublisher Publisher) {
    return Enter<TSetting<V>>(Name, Field, std::move(Default), std::move(Publisher));
  }
  template <class Entry, class... Args>
  Entry& Enter(Args&&... args) {
    auto entry = std::make_unique<Entry>(std::forward<Args>(args)...);
    Entry& result = *entry;
    FEntries.push_back(std::move(entry));
    return result;
  }

  std::vector<std::unique_ptr<TEntry>> FEntries;
};
