#pragma once
// TField: one column of a data set, reading and writing the active record.
// Fields are components so that a form can hold persistent fields; a data
// set without them makes its own from the field definitions when it opens.

#include <string>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/core/variant.h"
#include "platform/data/data_types.h"

class TDataSet;
class TField;

using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
using TFieldGetTextEvent = TEvent<void(TField* Sender, std::string& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField* Sender, const std::string& Text)>;

class TField : public TComponent {
  DECLARE_CLASS(TField, TComponent)
public:
  explicit TField(TComponent* AOwner);
  ~TField() override;

  TDataSet* DataSet() const { return FDataSet; }
  // Adds the field to the end of Value's Fields (removing it from its former data set).
  void SetDataSet(TDataSet* Value);
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  TFieldType DataType() const { return FDataType; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value);
  // Position in the data set's field definitions (1-based); 0 for fields that are not data.
  int FieldNo() const { return FFieldNo; }
  int Size() const { return FSize; }
  void SetSize(int Value);
  int Index() const;
  void SetIndex(int Value);

  std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value);
  std::string DisplayName() const { return DisplayLabel(); }
  int DisplayWidth() const;
  void SetDisplayWidth(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& Value) { FEditMask = Value; }
  bool CanModify() const;
  virtual bool IsValidChar(char32_t Ch) const { return true; }
  bool IsBlob() const;

  // The value of the active record. Reading Null gives "", 0 or False.
  TVariant Value() const;
  void SetValue(const TVariant& NewValue);
  TVariant AsVariant() const { return Value(); }
  void SetAsVariant(const TVariant& NewValue) { SetValue(NewValue); }
  bool IsNull() const { return Value().IsNull(); }
  void Clear() { SetValue(Null()); }
  virtual std::string AsString() const;
  virtual void SetAsString(const std::string& NewValue);
  int AsInteger() const;
  void SetAsInteger(int NewValue) { SetValue(NewValue); }
  double AsFloat() const;
  void SetAsFloat(double NewValue) { SetValue(NewValue); }
  Currency AsCurrency() const;
  void SetAsCurrency(Currency NewValue) { SetValue(NewValue); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime NewValue) { SetValue(TVariant::FromDate(NewValue)); }
  bool AsBoolean() const;
  void SetAsBoolean(bool NewValue) { SetValue(NewValue); }
  // The text shown (empty for Null) and the text edited; OnGetText and
  // OnSetText replace the conversions.
  std::string DisplayText() const;
  std::string Text() const;
  void SetText(const std::string& NewValue);

  // Lookup fields: the value of LookupResultField in the record of
  // LookupDataSet whose LookupKeyFields equal this data set's KeyFields.
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const std::string& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const std::string& Value) { FKeyFields = Value; }
  const std::string& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const std::string& Value) { FLookupKeyFields = Value; }
  const std::string& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const std::string& Value) { FLookupResultField = Value; }
  bool Lookup() const { return FFieldKind == fkLookup; }

  // Asks the data set's links to focus the control showing this field.
  void FocusControl();
  void Assign(TPersistent* Source) override;

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

protected:
  // The value in the form this field stores; raises EConvertError or
  // EDatabaseError for a value it cannot take. Null passes through.
  virtual TVariant ConvertValue(const TVariant& NewValue) const;
  // Text of a non-null value, for editing or for display.
  virtual std::string FormatText(const TVariant& Stored, bool Display) const;
  // Called by the data set around a write.
  virtual void Validate() { if (OnValidate) OnValidate(this); }
  virtual void Change() { if (OnChange) OnChange(this); }
  virtual void GetText(std::string& Text, bool DisplayText) const;
  virtual void SetTextValue(const std::string& Text) { SetAsString(Text); }
  virtual int DefaultDisplayWidth() const { return FSize > 0 ? FSize : 10; }
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetDataType(TFieldType Value) { FDataType = Value; }
  [[noreturn]] void RaiseRangeError(const std::string& Value, const std::string& Low, const std::string& High) const;

private:
  friend class TDataSet;

  TDataSet* FDataSet = nullptr;
  std::string FFieldName;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  int FFieldNo = 0;
  int FSize = 0;
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  std::string FEditMask;
  TDataSet* FLookupDataSet = nullptr;
  std::string FKeyFields;
  std::string FLookupKeyFields;
  std::string FLookupResultField;
};

// Registers the published properties every field class shares.
void PublishFieldProperties(TMetaClass& cls);
