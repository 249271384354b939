#pragma once
// The check row: a value shown as a check box and toggled by the check
// editor. The value text is ValueChecked, ValueUnchecked (either in any
// letter case) or anything else, which shows grayed; writing the grayed
// state back stores ValueGrayed.
// Unit qvInspRw.

#include <string>

#include "editors/check/check_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorCheckEdit, TqvInplaceCheckEdit);

using TqvToggleEvent = TEvent<void(TObject* Sender, const std::string& Text, TqvCheckBoxState State)>;

class TqvInspectorCheckRow : public TqvRowWithSettings<TqvInspectorCheckRow, TqvInspectorRow, TqvInplaceCheckEdit> {
  DECLARE_CLASS(TqvInspectorCheckRow, TqvInspectorRow)
public:
  explicit TqvInspectorCheckRow(TComponent* AOwner);
  static const TSettings& Settings();

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  bool Border3D() const { return FBorder3D; }
  void SetBorder3D(bool Value);
  // Never null: made empty on first read.
  TBitmap* Glyph() const { return FGlyph.Get(); }
  // Null drops the glyph; otherwise it is copied.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph.HasImage(); }
  int GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(int Value);
  TqvShowNullFieldStyle ShowNullFieldStyle() const { return FShowNullFieldStyle; }
  void SetShowNullFieldStyle(TqvShowNullFieldStyle Value);
  const std::string& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const std::string& Value);
  const std::string& ValueGrayed() const { return FValueGrayed; }
  void SetValueGrayed(const std::string& Value);
  const std::string& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const std::string& Value);

  TqvCheckBoxState StateOfText(const std::string& Text) const;
  const std::string& TextOfState(TqvCheckBoxState State) const;

  TqvToggleEvent OnToggleClick;

  void DoChange(TObject* Sender) override;
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  int CalcRowHeight(TCanvas* ACanvas) override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  // The value cell shows a box, never text that could be cut off.
  bool NeedsHint(bool ForValue, const TRect& R, std::string& Text) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  void ChangeText(std::string& Field, const std::string& Value);
  TqvEditButtonViewStyle BoxStyle() const { return FBorder3D ? bts3D : btsSimple; }

  bool FAllowGrayed{};
  bool FBorder3D{};
  TqvLazyBitmap FGlyph;
  int FGlyphCount{};
  TqvShowNullFieldStyle FShowNullFieldStyle{};
  std::string FValueChecked;
  std::string FValueGrayed;
  std::string FValueUnchecked;
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextCheckRow, TqvInspectorCheckRow);

extern const TEnumInfo ShowNullFieldStyleInfo;
