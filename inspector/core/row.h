#pragma once
// A row: one entry of the inspector with rows, shown by one node while it
// is visible. It supplies the caption, the value text and the editor class,
// keeps the per-row settings (a setting assigned by the program overrides
// the row's default) and fires its own change, validation and drawing
// events. TqvInspectorTextRow keeps its value in its own Text.
// Unit qvInspct.

#include <memory>
#include <string>

#include "editors/framework/container.h"
#include "inspector/core/node.h"
#include "editors/framework/settings_table.h"

class TCanvas;
class TCustomqvInspectorControl;
class TField;
class TqvInplaceTextEdit;
class TqvInspectorRow;
struct TqvInspectorCellParts;
struct TqvInspectorCellViewData;

using TqvInspectorRowDrawValue = TEvent<void(TObject* Sender, TCanvas* ACanvas, const TRect& ARect,
                                             std::string& AText, TFont* AFont, TColor& AColor, bool& ADone)>;

// The node of the inspector with rows: it shows one row, and takes the row
// along when it goes.
class TqvInspectorRowNode : public TqvInspectorNode {
public:
  using TqvInspectorNode::TqvInspectorNode;
  ~TqvInspectorRowNode() override;

  TqvInspectorRow* Row() const { return FRow; }
  void SetRow(TqvInspectorRow* Value) { FRow = Value; }

private:
  TqvInspectorRow* FRow = nullptr;
};

class TqvInspectorRow : public TComponent {
  DECLARE_CLASS(TqvInspectorRow, TComponent)
public:
  explicit TqvInspectorRow(TComponent* AOwner);
  ~TqvInspectorRow() override;
  using TSettings = TqvSettingsTable<TqvInspectorRow, TqvInplaceTextEdit>;
  static const TSettings& Settings();

  TCustomqvInspectorControl* Inspector() const { return FInspector; }
  void SetInspector(TCustomqvInspectorControl* Value);
  TqvInspectorRowNode* Node() const { return FNode; }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  std::string Caption();
  void SetCaption(const std::string& Value);
  bool CaptionAssigned() const { return FAssigned & CaptionBit; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool IsCategory() const { return FIsCategory; }
  void SetIsCategory(bool Value);
  int MaxLength();
  bool MaxLengthAssigned() const { return FAssigned & MaxLengthBit; }
  void SetMaxLength(int Value);
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t Value);
  bool ReadOnly();
  bool ReadOnlyAssigned() const { return FAssigned & ReadOnlyBit; }
  void SetReadOnly(bool Value);
  int RowHeight();
  void SetRowHeight(int Value);
  bool RowHeightAssigned() const { return FAssigned & RowHeightBit; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Made by the row's own editor class, whose painting expects its kind.
  TqvEditViewData& ViewData();

  // Tells the inspector (a relayout unless it is being loaded).
  void Changed();
  // GetEditText's answer.
  std::string EditText();
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;
  // Fired after the row's name changed; a customize form listens, nothing
  // else sets it.
  TNotifyEvent OnNameChange;
  TqvInspectorRowDrawValue OnDrawCaption;
  TqvInspectorRowDrawValue OnDrawValue;
  TqvEditValidateEvent OnValidate;

  // --- the row's virtual operations ------------------------------------------
  virtual void DoChange(TObject* Sender);
  virtual void DoDrawCaption(TCanvas* ACanvas, const TqvInspectorCellParts& Parts, std::string& Text, bool& Done);
  virtual void DoDrawValue(TCanvas* ACanvas, const TRect& R, std::string& Text, bool& Done);
  virtual void DoEdited();
  virtual void DoValidate(TObject* Sender, std::string& ErrorText, bool& Accept);
  virtual void GetDisplayText(std::string& Text) = 0;
  virtual int GetValueMaxLength() { return 0; }
  virtual void GetEditMask(std::string& Mask) {}
  virtual void GetEditText(std::string& Text) = 0;
  virtual int CalcRowHeight(TCanvas* ACanvas);
  virtual void SetEditText(const std::string& Text) = 0;
  virtual void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value);
  virtual const TqvInplaceEditClass& GetEditorClass();
  virtual void InitEditor(TqvInplaceEdit* Editor);
  virtual void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value);
  virtual bool IsValueUnchanged(const TVariant& Value);
  // Whether the caption's or the value's text (given back in Text) is
  // wider than R, so a hint should show it whole.
  virtual bool NeedsHint(bool ForValue, const TRect& R, std::string& Text);
  virtual void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& CellViewData);
  // The name the row's layout is stored under: its component name; a row
  // without one that shows a field (the data-bound inspector makes such
  // rows) goes by its field's name behind a prefix no component name has.
  std::string StoredName();
  // The data-bound rows' field; a plain row has none.
  virtual TField* GetField() { return nullptr; }
  virtual void SetField(TField* Value) {}
  virtual void GetFieldName(std::string& Name) {}
  virtual void SetFieldName(const std::string& Name) {}
  virtual void GetDefaultCaption(std::string& Caption) {}
  virtual int GetDefaultMaxLength() { return 0; }
  virtual bool GetDefaultReadOnly() { return false; }
  virtual int GetDefaultRowHeight();
  virtual bool CanModify() { return true; }
  virtual bool IsValidChar(char32_t Key) { return true; }
  virtual void RestoreDefaults();
  // The application took over changed format settings.
  virtual void SettingsChanged() {}

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;
  void SetName(const std::string& NewName) override;

protected:
  // The width of Text in the inspector's font; the row must have an inspector.
  int InspectorTextWidth(const std::string& Text, bool Bold);

private:
  friend class TCustomqvInspectorControl;
  friend class TqvInspectorRowNode;

  enum : uint8_t { CaptionBit = 1, ReadOnlyBit = 2, MaxLengthBit = 4, RowHeightBit = 8 };
  std::string DefaultCaption();
  void HideNode();
  // Draws through a drawing event: AColor starts as the brush colour, the brush takes it back.
  void FireDrawEvent(const TqvInspectorRowDrawValue& Event, TCanvas* ACanvas, const TRect& R, std::string& Text,
                     bool& Done);

  TCustomqvInspectorControl* FInspector = nullptr;
  TqvInspectorRowNode* FNode = nullptr;
  TAlignment FAlignment{};
  std::string FCaption;
  TEditCharCase FCharCase{};
  std::string FHint;
  int FImageIndex{};
  bool FIsCategory{};
  int FMaxLength = 0;
  bool FReadOnly = false;
  int FRowHeight = 0;
  bool FShowHint{};
  uint8_t FAssigned = 0;
  char32_t FPasswordChar{};
  std::unique_ptr<TqvEditViewData> FViewData;
  bool FVisible{};
};

// A row that keeps its value in its own Text: the text row, and the text
// twin of every typed row.
template <class Row>
class TqvInspectorTextValue : public Row {
public:
  using Row::Row;

  const std::string& Text() const { return FText; }
  // Always relays the inspector out.
  void SetText(const std::string& Value) {
    FText = Value;
    this->Changed();
  }

  void GetDisplayText(std::string& Text) override { Text = FText; }
  void GetEditText(std::string& Text) override { Text = FText; }
  // An edited value relays out only when it differs.
  void SetEditText(const std::string& Text) override {
    if (Text == FText) return;
    FText = Text;
    this->Changed();
  }

private:
  std::string FText;
};

class TqvInspectorTextRow : public TqvInspectorTextValue<TqvInspectorRow> {
  DECLARE_CLASS(TqvInspectorTextRow, TqvInspectorRow)
public:
  using TqvInspectorTextValue::TqvInspectorTextValue;
};
