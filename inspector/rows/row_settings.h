#pragma once
// A row family's settings, each declared once: its field, its published
// name and default, the row's setter where storing does more than keep the
// value, and the editor's setter the value goes to. The table gives the
// family its published entries, a new or restored row its defaults, Assign
// what it copies and InitEditor what it hands the editor, all in declared
// order. A new row's constructor initializes its fields from the table,
// as they exist only then. A setting whose default or stored rule the row computes keeps its
// own code beside the table.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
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
    void Assign(Row& row, const Row& source) const override { Store(row, source.*FField); }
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
    bool FOnlyByName = false;
    std::function<void(Editor&, const V&)> FApply;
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
  // Entries the family publishes itself, at their place among the settings.
  TqvRowSettings& Publishing(void (*Step)(TMetaClass&)) {
    FEntries.push_back(std::make_unique<TStep>(Step));
    return *this;
  }

  void Publish(TMetaClass& cls) const {
    for (const auto& entry : FEntries)
      if (!entry->OnlyByName()) entry->Publish(cls);
  }
  // The named settings only, for a base whose subclasses each publish some.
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
    auto setting = std::make_unique<TSetting<V>>(Name, Field, std::move(Default), std::move(Publisher));
    TSetting<V>& result = *setting;
    FEntries.push_back(std::move(setting));
    return result;
  }

  std::vector<std::unique_ptr<TEntry>> FEntries;
};
