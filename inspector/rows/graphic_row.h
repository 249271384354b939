#pragma once
// The picture row: a picture held as text, drawn in its idle cell and
// edited by the graphic editor with the clipboard and picture files.
//
// The idle cell draws a picture the row keeps decoded, and decodes it
// again only when the value, the graphic class or the forced transparency
// changed: painting never pays for reading the bytes. A value that cannot
// be read shows no picture.
// Unit qvInspRw.

#include <string>

#include "editors/pictures/graphic_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorGraphicEdit, TqvInplaceGraphicEdit);

class TqvInspectorGraphicRow : public TqvRowWithSettings<TqvInspectorGraphicRow, TqvInspectorRow, TqvInplaceGraphicEdit> {
  DECLARE_CLASS(TqvInspectorGraphicRow, TqvInspectorRow)
public:
  explicit TqvInspectorGraphicRow(TComponent* AOwner);
  static const TSettings& Settings();
  ~TqvInspectorGraphicRow() override;

  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  const std::string& CustomFilter() const { return FCustomFilter; }
  void SetCustomFilter(const std::string& Value) { FCustomFilter = Value; }
  // At design time the idle cell shows no picture: the program draws its own.
  bool CustomGraphic() const { return FCustomGraphic; }
  void SetCustomGraphic(bool Value);
  bool DblClickActivate() const { return FDblClickActivate; }
  void SetDblClickActivate(bool Value) { FDblClickActivate = Value; }
  TqvGraphicEditTransparency GraphicTransparency() const { return FGraphicTransparency; }
  void SetGraphicTransparency(TqvGraphicEditTransparency Value);
  TqvPopupToolBarWindow* PopupToolBar() const { return FPopupToolBar.get(); }
  void SetPopupToolBar(TqvPopupToolBarWindow* Value) { FPopupToolBar->Assign(Value); }
  bool PopupToolbarPosStored() const { return FPopupToolbarPosStored; }
  void SetPopupToolbarPosStored(bool Value) { FPopupToolbarPosStored = Value; }
  bool QuickDraw() const { return FQuickDraw; }
  void SetQuickDraw(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

  TqvGraphicEditAssignPictureEvent OnAssignPicture;
  TNotifyEvent OnCustomClick;
  TqvGraphicEditGetGraphicClassEvent OnGetGraphicClass;

  virtual void DoAssignPicture(TObject* Sender, TPicture*& Picture);
  virtual void DoCustomClick(TObject* Sender);
  // A class the row answers replaces the editor's; none leaves the choice
  // to the editor, which reads the class from the bytes.
  virtual void DoGetGraphicClass(TObject* Sender, TGraphicClass& GraphicClass);
  // None, unless OnGetGraphicClass names one.
  virtual TGraphicClass GetGraphicClass();
  virtual void GetGraphicValue(TVariant& Value) { Value = TVariant(EditText()); }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  // What the cell picture was decoded from.
  struct TCellSource {
    bool Decoded = false;
    bool IsText = false;
    std::string Text;
    TGraphicClass GraphicClass = nullptr;
  };

  void RefreshCellPicture();
  void DecodeCellPicture(const TVariant& Value, TGraphicClass GraphicClass);

  bool FCenter{};
  UINT FClipboardFormat;
  std::string FCustomFilter;
  bool FCustomGraphic{};
  bool FDblClickActivate{};
  TqvGraphicEditTransparency FGraphicTransparency{};
  TOwned<TPicture> FCellPicture;
  TCellSource FCellSource;
  TOwned<TqvPopupToolBarWindow> FPopupToolBar;
  bool FPopupToolbarPosStored{};
  bool FQuickDraw{};
  bool FStretch{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextGraphicRow, TqvInspectorGraphicRow);

extern const TEnumInfo GraphicEditTransparencyInfo;
