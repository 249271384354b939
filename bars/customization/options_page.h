#pragma once
// The customization dialog's Options page: the standard panel for the
// standard style, the enhanced panel otherwise. Each box and the menu
// animations list write the manager's property at once.
// Unit qvBarCustForm.

#include "bars/customization/dialog_form.h"

class TqvBarCustomizingForm::TOptionsPanel {
public:
  explicit TOptionsPanel(TqvBarCustomizingForm* Dialog);

  // The panel follows the style; the boxes and lists show the options.
  void Refresh();

  TPanel* Standard = nullptr;
  TPanel* Enhanced = nullptr;
  TCheckBox* MenusShowRecentItemsFirst = nullptr;
  TCheckBox* ShowFullMenusAfterDelay = nullptr;
  TButton* ResetUsageData = nullptr;
  // Index 0 in the standard panel, 1 in the enhanced one.
  TCheckBox* LargeIcons[2] = {};
  TCheckBox* ShowHint[2] = {};
  TCheckBox* ShowShortCutInHint[2] = {};
  TComboBox* MenuAnimations[2] = {};

private:
  void LoadTexts();
  void FitAnimationsList(TComboBox* List, const char* LabelName);
  void BoxClick(TObject* Sender);
  void AnimationsChange(TObject* Sender);

  TqvBarCustomizingForm* FDialog;
  // While the boxes show the options, their clicks write nothing.
  bool FRefreshing = false;
};
