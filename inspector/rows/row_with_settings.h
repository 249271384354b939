#pragma once
// A row family over Base whose own settings come from its table,
// Row::Settings(): RestoreDefaults restores them after Base's, Assign copies
// them after Base's within one inspector update, and InitEditor hands them
// to the editor when it is a TEditor.

#include "editors/framework/settings_table.h"
#include "inspector/core/row_update.h"

template <class Row, class Base, class TEditor>
class TqvRowWithSettings : public Base {
public:
  using Base::Base;
  using TSettings = TqvSettingsTable<Row, TEditor>;

  void RestoreDefaults() override {
    Base::RestoreDefaults();
    Row::Settings().Restore(AsRow());
  }
  void Assign(TPersistent* Source) override {
    auto* source = dynamic_cast<Row*>(Source);
    if (!source) return Base::Assign(Source);
    WithinRowUpdate(*this, [&] {
      Base::Assign(Source);
      Row::Settings().Assign(AsRow(), *source);
    });
  }
  void InitEditor(TqvInplaceEdit* Editor) override {
    Base::InitEditor(Editor);
    if (auto* editor = dynamic_cast<TEditor*>(Editor)) Row::Settings().Init(AsRow(), *editor);
  }

private:
  Row& AsRow() { return static_cast<Row&>(*this); }
};
