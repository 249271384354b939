#pragma once
// The settings of a class that holds them (an inspector row family, an edit
// button, a tool window's settings), each declared once: its field, its
// published name and default, the holder's setter where storing does more
// than keep the value, and the setter of the target the value goes to (a
// row's editor). The table gives the holder its published entries, a new or
// restored holder its defaults, Assign what it copies and the target what
// it is handed, all in declared order. A new holder's constructor
// initializes its fields from the table, as they exist only then. A setting
// that answers the holder's default until assigned is declared with the
// holder's getter and setter and its assigned flag; any other setting whose
// default or stored rule the holder computes keeps its own code beside the
// table.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/properties.h"

// Where the holder's setter serves beside reading a form and Assign.
enum class TqvSetterUse {
  FormAndCopy,
  // RestoreDefaults too, for a setter that tells the holder's owner.
  Always,
};

// The target of a holder whose settings go nowhere else.
struct TqvNoTarget {};

// Published getters that fall back to a default ask the holder's virtual
// operations, so they are not const; property tables read through this.
template <class Holder, class V>
auto Ask(V (Holder::*Getter)()) {
  return [Getter](const Holder* holder) { return (const_cast<Holder*>(holder)->*Getter)(); };
}

template <class Holder, class Target = TqvNoTarget>
class TqvSettingsTable {
  class TEntry {
  public:
    virtual ~TEntry() = default;
    virtual void Publish(TMetaClass& cls, TVisibility Visibility) const = 0;
    virtual std::string_view Name() const { return {}; }
    virtual bool OnlyByName() const { return false; }
    virtual void Initialize(Holder&) const {}
    virtual void Restore(Holder&) const {}
    virtual void Assign(Holder&, const Holder&) const {}
    virtual void Init(const Holder&, Target&) const {}
  };

  // A publishing step of the holder's own.
  class TStep : public TEntry {
  public:
    explicit TStep(void (*Step)(TMetaClass&)) : FStep(Step) {}
    void Publish(TMetaClass& cls, TVisibility) const override { FStep(cls); }

  private:
    void (*FStep)(TMetaClass&);
  };

public:
  template <class V>
  class TSetting : public TEntry {
  public:
    using TPublisher = std::function<void(TPropertyBuilder<Holder>&, const char*, std::function<V(const Holder*)>,
                                          std::function<void(Holder*, V)>, const V&)>;

    TSetting(const char* Name, V Holder::*Field, std::function<V()> Default, TPublisher Publisher)
        : FName(Name), FField(Field), FDefault(std::move(Default)), FPublisher(std::move(Publisher)) {}

    template <class Owner, class A>
    TSetting& Through(void (Owner::*Setter)(A), TqvSetterUse Use = TqvSetterUse::FormAndCopy) {
      FSetter = [Setter](Holder& holder, const V& value) { (holder.*Setter)(value); };
      FUse = Use;
      return *this;
    }
    // RestoreDefaults leaves the setting as it is (a text no default stands for).
    TSetting& KeptByRestore() {
      FKept = true;
      return *this;
    }
    // Assign leaves the setting as it is (a look of the holder's own).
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
      FApply = [Apply](Target& target, const V& value) { (target.*Apply)(value); };
      return *this;
    }

    void Publish(TMetaClass& cls, TVisibility Visibility) const override {
      TPropertyBuilder<Holder> p(cls, Visibility);
      V Holder::*field = FField;
      FPublisher(
          p, FName, [field](const Holder* holder) { return holder->*field; },
          [this](Holder* holder, V value) { Store(*holder, value); }, FDefault());
    }
    std::string_view Name() const override { return FName; }
    bool OnlyByName() const override { return FOnlyByName; }
    void Initialize(Holder& holder) const override { holder.*FField = FDefault(); }
    void Restore(Holder& holder) const override {
      if (FKept) return;
      if (FUse == TqvSetterUse::Always)
        FSetter(holder, FDefault());
      else
        holder.*FField = FDefault();
    }
    void Assign(Holder& holder, const Holder& source) const override {
      if (FCopied) Store(holder, source.*FField);
    }
    void Init(const Holder& holder, Target& target) const override {
      if (FApply) FApply(target, holder.*FField);
    }

  private:
    void Store(Holder& holder, const V& value) const {
      if (FSetter)
        FSetter(holder, value);
      else
        holder.*FField = value;
    }

    const char* FName;
    V Holder::*FField;
    std::function<V()> FDefault;
    TPublisher FPublisher;
    std::function<void(Holder&, const V&)> FSetter;
    TqvSetterUse FUse = TqvSetterUse::FormAndCopy;
    bool FKept = false;
    bool FCopied = true;
    bool FOnlyByName = false;
    std::function<void(Target&, const V&)> FApply;
  };

  // A setting that answers the holder's default until assigned: the holder's
  // getter asks for the default, its setter marks the setting assigned in
  // a bit of the holder's flags. A form stores it only while assigned (and,
  // with StoredUnlessDefault, different from the default); Assign copies it
  // only when the source assigned it, as the source's getter answers it;
  // RestoreDefaults forgets it.
  template <class V>
  class TAssignedSetting : public TEntry {
  public:
    using TGetter = V (Holder::*)();

    TAssignedSetting(const char* Name, TGetter Getter, std::function<void(Holder&, const V&)> Setter,
                     uint8_t Holder::*Flags, uint8_t Bit)
        : FName(Name), FGetter(Getter), FSetter(std::move(Setter)), FFlags(Flags), FBit(Bit) {}

    TAssignedSetting& StoredUnlessDefault(std::function<V(Holder&)> Default) {
      FDefault = std::move(Default);
      return *this;
    }

    void Publish(TMetaClass& cls, TVisibility Visibility) const override {
      TPropertyBuilder<Holder> p(cls, Visibility);
      PublishWithoutDefault(p).SetStoredRule(
          [this](const TObject* o) { return Stored(const_cast<Holder&>(*static_cast<const Holder*>(o))); });
    }
    std::string_view Name() const override { return FName; }
    void Restore(Holder& holder) const override { holder.*FFlags &= uint8_t(~FBit); }
    void Assign(Holder& holder, const Holder& source) const override {
      if (Assigned(source)) FSetter(holder, (const_cast<Holder&>(source).*FGetter)());
    }

  private:
    TPropInfo& PublishWithoutDefault(TPropertyBuilder<Holder>& p) const {
      auto get = Ask(FGetter);
      auto set = [this](Holder* holder, V value) { FSetter(*holder, value); };
      if constexpr (std::is_same_v<V, std::string>)
        return p.String(FName, get, set, std::nullopt);
      else if constexpr (std::is_same_v<V, bool>)
        return p.Bool(FName, get, set, std::nullopt);
      else
        return p.Integer(FName, get, set, std::nullopt);
    }
    bool Assigned(const Holder& holder) const { return holder.*FFlags & FBit; }
    bool Stored(Holder& holder) const {
      return Assigned(holder) && (!FDefault || (holder.*FGetter)() != FDefault(holder));
    }

    const char* FName;
    TGetter FGetter;
    std::function<void(Holder&, const V&)> FSetter;
    uint8_t Holder::*FFlags;
    uint8_t FBit;
    std::function<V(Holder&)> FDefault;
  };

  // Visibility: how the holder enters its settings (protected for a class
  // whose descendants publish them).
  explicit TqvSettingsTable(TVisibility Visibility = TVisibility::Published) : FVisibility(Visibility) {}

  TSetting<bool>& Bool(const char* Name, bool Holder::*Field, bool Default) {
    return Add<bool>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, bool def) {
      p.Bool(name, get, set, def);
    });
  }
  template <class V>
  TSetting<V>& Integer(const char* Name, V Holder::*Field, V Default, const TIdentMap* Idents = nullptr) {
    return Add<V>(Name, Field, Default, [Idents](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Integer(name, get, set, int64_t(def), Idents);
    });
  }
  template <class V>
  TSetting<V>& Float(const char* Name, V Holder::*Field, V Default) {
    return Add<V>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Float(name, get, set, double(def));
    });
  }
  TSetting<char32_t>& Char(const char* Name, char32_t Holder::*Field, char32_t Default) {
    return Add<char32_t>(Name, Field, Default, [](auto& p, const char* name, auto get, auto set, char32_t def) {
      p.Char(name, get, set, int64_t(def));
    });
  }
  TSetting<std::string>& String(const char* Name, std::string Holder::*Field, std::string Default = {}) {
    return Add<std::string>(Name, Field, Default,
                            [](auto& p, const char* name, auto get, auto set, const std::string& def) {
                              p.String(name, get, set, def);
                            });
  }
  // A text whose default the holder asks for (one of the string table): with
  // no stored default, a form always keeps it, whatever language reads it.
  TSetting<std::string>& String(const char* Name, std::string Holder::*Field, const std::string& (*Default)()) {
    return Add<std::string>(Name, Field, std::function<std::string()>(Default),
                            [](auto& p, const char* name, auto get, auto set, const std::string&) {
                              p.String(name, get, set, std::nullopt);
                            });
  }
  template <class V>
  TSetting<V>& Enum(const char* Name, V Holder::*Field, const TEnumInfo& Info, V Default) {
    return Add<V>(Name, Field, Default, [&Info](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Enum(name, get, set, Info, int64_t(def));
    });
  }
  template <class V>
  TSetting<V>& Set(const char* Name, V Holder::*Field, const TEnumInfo& Elements, V Default) {
    return Add<V>(Name, Field, Default, [&Elements](auto& p, const char* name, auto get, auto set, const V& def) {
      p.Set(name, get, set, Elements, def.Bits());
    });
  }
  // Bit of Flags marks the setting assigned; Setter sets it.
  template <class V, class Owner, class A>
  TAssignedSetting<V>& UntilAssigned(const char* Name, V (Holder::*Getter)(), void (Owner::*Setter)(A),
                                     uint8_t Holder::*Flags, uint8_t Bit) {
    auto set = [Setter](Holder& holder, const V& value) { (holder.*Setter)(value); };
    return Enter<TAssignedSetting<V>>(Name, Getter, set, Flags, Bit);
  }
  // Entries the holder publishes itself, at their place among the settings.
  TqvSettingsTable& Publishing(void (*Step)(TMetaClass&)) {
    Enter<TStep>(Step);
    return *this;
  }

  void Publish(TMetaClass& cls) const {
    for (const auto& entry : FEntries)
      if (!entry->OnlyByName()) entry->Publish(cls, FVisibility);
  }
  // Every setting in the order of its name, as a form stores them.
  void PublishInNameOrder(TMetaClass& cls) const {
    std::vector<const TEntry*> entries;
    for (const auto& entry : FEntries)
      if (!entry->OnlyByName()) entries.push_back(entry.get());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry* a, const TEntry* b) { return a->Name() < b->Name(); });
    for (const TEntry* entry : entries) entry->Publish(cls, FVisibility);
  }
  // The named settings only, in the order named: for a base whose subclasses
  // each publish some, or a family whose forms store its settings in another
  // order than Assign copies them.
  void Publish(TMetaClass& cls, std::initializer_list<std::string_view> Names) const {
    for (std::string_view name : Names)
      for (const auto& entry : FEntries)
        if (entry->Name() == name) entry->Publish(cls, FVisibility);
  }
  // A new holder's fields.
  void Initialize(Holder& holder) const {
    for (const auto& entry : FEntries) entry->Initialize(holder);
  }
  void Restore(Holder& holder) const {
    for (const auto& entry : FEntries) entry->Restore(holder);
  }
  void Assign(Holder& holder, const Holder& source) const {
    for (const auto& entry : FEntries) entry->Assign(holder, source);
  }
  void Init(const Holder& holder, Target& target) const {
    for (const auto& entry : FEntries) entry->Init(holder, target);
  }

private:
  template <class V>
  TSetting<V>& Add(const char* Name, V Holder::*Field, V Default, typename TSetting<V>::TPublisher Publisher) {
    return Add<V>(Name, Field, std::function<V()>([Default] { return Default; }), std::move(Publisher));
  }
  template <class V>
  TSetting<V>& Add(const char* Name, V Holder::*Field, std::function<V()> Default,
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

  TVisibility FVisibility;
  std::vector<std::unique_ptr<TEntry>> FEntries;
};
