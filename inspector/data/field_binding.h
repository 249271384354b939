#pragma once
// The binding every data-bound row shares: the row's value is one field of
// the current record, reached only through the data-bound inspector's link.
// TqvInspectorDBValue<Row> gives a typed row that binding, as the text twins
// give one their own Text; the row's caption, length, read-only state, mask
// and texts then come from the field.
// Unit qvDBInsp.

#include <string>

#include "inspector/core/row.h"
#include "inspector/core/row_update.h"
#include "platform/core/properties.h"
#include "platform/data/field.h"

class TqvDBInspector;
class TqvInspectorDataLink;

// What the family's members do alike, whatever their typed parent.
namespace qvFieldBinding {

// The row's data-bound inspector; none for a row of another inspector.
TqvDBInspector* InspectorOf(TqvInspectorRow* Row);
TqvInspectorDataLink* DataLinkOf(TqvInspectorRow* Row);
bool IsLinkActive(TqvInspectorRow* Row);
// Name's field, when the row's inspector has a data set and is not being
// loaded; none otherwise or for an empty name.
TField* LookUp(TqvInspectorRow* Row, const std::string& Name);
std::string Caption(TField* Field, const std::string& FieldName);
// The field's size for a string field; 0 for any other and without field.
int MaxLength(TField* Field);
// Blob fields take a value only through a text handler of their own, unless
// BlobRule is false (the rows that edit blobs themselves).
bool CanModify(TqvInspectorRow* Row, TField* Field, bool BlobRule);
bool IsValidChar(TqvInspectorRow* Row, TField* Field, char32_t Key);
// Field is used only while the link is active.
TField* Usable(TqvInspectorRow* Row, TField* Field);
}  // namespace qvFieldBinding

template <class Row>
class TqvInspectorDBValue : public Row {
public:
  using Row::Row;

  const std::string& FieldName() const { return FFieldName; }

  TField* GetField() override { return FField; }
  // Binds without relayout: the inspector rebinds inside its own rebuild.
  void SetField(TField* Value) override { FField = Value; }
  void GetFieldName(std::string& Name) override { Name = FFieldName; }
  void SetFieldName(const std::string& Name) override {
    FField = qvFieldBinding::LookUp(this, Name);
    FFieldName = Name;
    this->Changed();
  }

  void GetDefaultCaption(std::string& Caption) override { Caption = qvFieldBinding::Caption(FField, FFieldName); }
  int GetDefaultMaxLength() override { return qvFieldBinding::MaxLength(FField); }
  int GetValueMaxLength() override { return qvFieldBinding::MaxLength(FField); }
  bool GetDefaultReadOnly() override { return FField && FField->ReadOnly(); }
  void GetDisplayText(std::string& Text) override {
    TField* field = qvFieldBinding::Usable(this, FField);
    Text = field ? field->DisplayText() : std::string();
  }
  void GetEditText(std::string& Text) override {
    TField* field = qvFieldBinding::Usable(this, FField);
    Text = field ? field->Text() : std::string();
  }
  void SetEditText(const std::string& Text) override {
    if (TField* field = qvFieldBinding::Usable(this, FField)) field->SetText(Text);
  }
  void GetEditMask(std::string& Mask) override {
    TField* field = qvFieldBinding::Usable(this, FField);
    Mask = field ? field->EditMask() : std::string();
  }
  bool CanModify() override { return CanModifyField(true); }
  bool IsValidChar(char32_t Key) override { return qvFieldBinding::IsValidChar(this, FField, Key); }

  void Assign(TPersistent* Source) override {
    auto* bound = dynamic_cast<TqvInspectorDBValue*>(Source);
    if (!bound || bound->ClassType() != this->ClassType()) return Row::Assign(Source);
    WithinRowUpdate(*this, [&] {
      Row::Assign(Source);
      SetFieldName(bound->FieldName());
    });
  }

protected:
  // The rows that edit blobs themselves answer without the blob rule.
  bool CanModifyField(bool BlobRule) { return qvFieldBinding::CanModify(this, FField, BlobRule); }

private:
  TField* FField = nullptr;
  std::string FFieldName;
};

// A data-bound twin: Class is Row bound to a field.
#define DECLARE_INSPECTOR_DB_TWIN(Class, Row)          \
  class Class : public TqvInspectorDBValue<Row> {       \
    DECLARE_CLASS(Class, Row)                           \
  public:                                               \
    using TqvInspectorDBValue::TqvInspectorDBValue;     \
  }

// The twin's FieldName, after its row's published properties.
template <class Twin>
void EnterDBTwinProperties(TMetaClass& cls) {
  TPropertyBuilder<Twin> p(cls);
  p.String("FieldName", &Twin::FieldName, &Twin::SetFieldName);
}

// Twins are entered in the class registry by their unit's start-up.
#define IMPLEMENT_INSPECTOR_DB_TWIN_WITH(Class, Row, Props) \
  IMPLEMENT_CLASS_WITH(Class, Row, &detail::CreateOwned<Class>, Props, false)

#define IMPLEMENT_INSPECTOR_DB_TWIN(Class, Row) \
  IMPLEMENT_INSPECTOR_DB_TWIN_WITH(Class, Row, &EnterDBTwinProperties<Class>)
