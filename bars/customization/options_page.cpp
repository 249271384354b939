// Unit qvBarCustForm.
#include "bars/customization/options_page.h"

#include <algorithm>

#include "bars/manager/manager.h"
#include "bars/text_meter.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/core/form_parts.h"
#include "platform/core/scoped_value.h"
#include "platform/core/string_table.h"

namespace {

// Texts of the stored panels: a name in the enhanced panel, the same name
// with "2" in the standard one.
struct TOptionText {
  // The control's name in the enhanced panel.
  const char* Name;
  int Ident;
  // When true, the control named Name plus "2" in the standard panel gets the same text.
  bool BothPanels;
};
const TOptionText Texts[] = {
    {"LabelPersonalized", 39340, false},
    {"CBMenusShowRecentItemsFirst", 39341, false},
    {"CBShowFullMenusAfterDelay", 39342, false},
    {"BResetUsageData", 39343, false},
    {"LabelOther", 39344, false},
    {"CBLargeIcons", 39345, true},
    {"CBShowHint", 39346, true},
    {"CBShowShortCutInHint", 39347, true},
    {"LabelMenuAnimations", 39348, true},
};

}  // namespace

TqvBarCustomizingForm::TOptionsPanel::TOptionsPanel(TqvBarCustomizingForm* Dialog) : FDialog(Dialog) {
  Standard = FindPart<TPanel>(FDialog, "PStandard");
  Enhanced = FindPart<TPanel>(FDialog, "PEnhanced");
  MenusShowRecentItemsFirst = FindPart<TCheckBox>(FDialog, "CBMenusShowRecentItemsFirst");
  ShowFullMenusAfterDelay = FindPart<TCheckBox>(FDialog, "CBShowFullMenusAfterDelay");
  ResetUsageData = FindPart<TButton>(FDialog, "BResetUsageData");
  // Index 0 takes the "2" names of the standard panel and index 1 the plain names of the enhanced
  // one, matching the order of the arrays.
  const char* suffix[2] = {"2", ""};
  for (int i = 0; i < 2; ++i) {
    LargeIcons[i] = FindPart<TCheckBox>(FDialog, std::string("CBLargeIcons") + suffix[i]);
    ShowHint[i] = FindPart<TCheckBox>(FDialog, std::string("CBShowHint") + suffix[i]);
    ShowShortCutInHint[i] = FindPart<TCheckBox>(FDialog, std::string("CBShowShortCutInHint") + suffix[i]);
    MenuAnimations[i] = FindPart<TComboBox>(FDialog, std::string("CBMenuAnimations") + suffix[i]);
  }
  LoadTexts();
  TNotifyEvent click(this, &TOptionsPanel::BoxClick);
  // All check boxes share BoxClick, which tells them apart by Sender.
  for (TCheckBox* box : {MenusShowRecentItemsFirst, ShowFullMenusAfterDelay}) box->OnClick = click;
  for (int i = 0; i < 2; ++i) {
    for (TCheckBox* box : {LargeIcons[i], ShowHint[i], ShowShortCutInHint[i]}) box->OnClick = click;
    MenuAnimations[i]->OnChange = TNotifyEvent(this, &TOptionsPanel::AnimationsChange);
  }
  // The reset goes straight to the manager, with no refresh of the page.
  ResetUsageData->OnClick = [this](TObject*) { FDialog->BarManager()->ResetUsageData(); };
}

void TqvBarCustomizingForm::TOptionsPanel::LoadTexts() {
  for (const TOptionText& t : Texts) {
    // A control missing from the form is skipped, not an error.
    if (auto* control = FindPart<TControl>(FDialog, t.Name)) control->SetText(LoadStr(t.Ident));
    if (!t.BothPanels) continue;
    if (auto* control = FindPart<TControl>(FDialog, std::string(t.Name) + "2")) control->SetText(LoadStr(t.Ident));
  }
  // Both lists get the same four entries in order, so an entry's index is the animation value that
  // Refresh selects and AnimationsChange writes.
  for (int i = 0; i < 2; ++i) {
    TStrings* rows = MenuAnimations[i]->Items();
    // Clearing first keeps a repeated call from stacking the entries twice.
    rows->Clear();
    for (int ident = 39349; ident <= 39352; ++ident) rows->Add(LoadStr(ident));
  }
  TqvTextMeter meter(FDialog->BarManager()->Font());
  // The width is the caption's text width plus 17; an 80-pixel caption gives 97.
  ResetUsageData->SetWidth(meter.Width(ResetUsageData->Caption()) + 17);
  // Index 0 is the standard panel's list, so it pairs with that panel's "2" label.
  FitAnimationsList(MenuAnimations[0], "LabelMenuAnimations2");
  FitAnimationsList(MenuAnimations[1], "LabelMenuAnimations");
}

// As wide as its widest entry, and clear of its label.
void TqvBarCustomizingForm::TOptionsPanel::FitAnimationsList(TComboBox* List, const char* LabelName) {
  TqvTextMeter meter(FDialog->BarManager()->Font());
  int widest = 0;
  for (int i = 0; i < List->Items()->Count(); ++i) widest = std::max(widest, meter.Width(List->Items()->Strings(i)));
  // The width is the widest entry plus 54; a widest entry of 100 pixels gives 154.
  List->SetWidth(widest + 54);
  auto* label = FindPart<TLabel>(FDialog, LabelName);
  int labelRight = label->Left() + meter.Width(label->Caption());
  // The list only moves right, to keep 10 pixels between the label's text and the list. A label at
  // Left 8 with 90 pixels of text ends at 98, so a list at Left 100 moves to 108.
  if (labelRight + 10 > List->Left()) List->SetLeft(labelRight + 10);
}

void TqvBarCustomizingForm::TOptionsPanel::Refresh() {
  TqvBarManager* manager = FDialog->BarManager();
  // FRefreshing stays true until the function returns and is then restored, so the box and list
  // events raised by the setters below write nothing back.
  TScopedValue<bool> refreshing(FRefreshing, true);
  bool standard = manager->Style() == bmsStandard;
  Standard->SetVisible(standard);
  Enhanced->SetVisible(!standard);
  MenusShowRecentItemsFirst->SetChecked(manager->MenusShowRecentItemsFirst());
  ShowFullMenusAfterDelay->SetChecked(manager->ShowFullMenusAfterDelay());
  // The delay box is usable only while recent items come first.
  ShowFullMenusAfterDelay->SetEnabled(manager->MenusShowRecentItemsFirst());
  for (int i = 0; i < 2; ++i) {
    LargeIcons[i]->SetChecked(manager->LargeIcons());
    ShowHint[i]->SetChecked(manager->ShowHint());
    ShowShortCutInHint[i]->SetChecked(manager->ShowShortCutInHint());
    // The enum value is used directly as the entry index, which relies on the entry order set in
    // LoadTexts.
    MenuAnimations[i]->SetItemIndex(int(manager->MenuAnimations()));
  }
  // In the enhanced panel, the shortcut-in-hint box is usable only while hints are shown.
  ShowShortCutInHint[1]->SetEnabled(manager->ShowHint());
}

void TqvBarCustomizingForm::TOptionsPanel::BoxClick(TObject* Sender) {
  // This returns early for clicks raised by Refresh setting the boxes.
  if (FRefreshing) return;
  TqvBarManager* manager = FDialog->BarManager();
  auto* box = static_cast<TCheckBox*>(Sender);
  bool on = box->Checked();
  // A box in either panel writes the same property; any sender not matched above falls to the last
  // branch.
  if (box == MenusShowRecentItemsFirst) manager->SetMenusShowRecentItemsFirst(on);
  else if (box == ShowFullMenusAfterDelay) manager->SetShowFullMenusAfterDelay(on);
  else if (box == LargeIcons[0] || box == LargeIcons[1]) manager->SetLargeIcons(on);
  else if (box == ShowHint[0] || box == ShowHint[1]) manager->SetShowHint(on);
  else manager->SetShowShortCutInHint(on);
}

void TqvBarCustomizingForm::TOptionsPanel::AnimationsChange(TObject* Sender) {
  if (FRefreshing) return;
  int index = static_cast<TComboBox*>(Sender)->ItemIndex();
  // No selection (-1) writes nothing; otherwise the index maps straight to TqvBarMenuAnimations.
  if (index >= 0) FDialog->BarManager()->SetMenuAnimations(TqvBarMenuAnimations(index));
}
