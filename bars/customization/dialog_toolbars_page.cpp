// The customization dialog's Toolbars page: the toolbar list and its New,
// Rename, Delete and Reset buttons.
// Unit qvBarCustForm.
#include <algorithm>
#include <string>

#include "bars/windows/bar.h"
#include "bars/customization/toolbar_check_list.h"
#include "bars/customization/dialog_form.h"
#include "bars/manager/manager.h"
#include "bars/customization/name_dialog.h"
#include "bars/window_helpers.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/core/string_table.h"
#include "platform/win/bell.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// "Custom " and the smallest number from 1 that no bar has as its name.
std::string NewBarName(TqvBarManager* Manager) {
  // The loop has no upper bound and stops at the first number whose name BarByName does not find.
  // With bars named prefix+"1" and prefix+"2", it returns prefix+"3".
  std::string prefix = LoadStr(39317);
  for (int n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!Manager->BarByName(name)) return name;
  }
}

// Left of the dialog, or right of it when the left is off the work area;
// at the dialog's top, kept below the work area's top.
TPoint FloatingPlaceBeside(HWND Dialog) {
  TRect r;
  GetWindowRect(Dialog, &r);
  TRect work = GetWorkArea({r.Left, r.Top});
  // Example: a dialog at Left 40 on a work area starting at 0 gives X = -10, which is left of the
  // work area, so X becomes the dialog's Right plus 10.
  TPoint p{r.Left - 50, r.Top};
  if (p.X < work.Left) p.X = r.Right + 10;
  if (p.Y < work.Top) p.Y = work.Top + 10;
  return p;
}

}  // namespace

// Each row stores its bar as the item's object, so Bars(i) maps a row back to its bar. Outside
// design time, hidden bars get no row.
void TqvBarCustomizingForm::FillBarsList() {
  TqvBars* bars = FManager->Bars();
  for (int i = 0; i < bars->Count(); ++i) {
    TqvBar* bar = bars->Items(i);
    if (!Designing() && bar->Hidden()) continue;
    FBarsList->Items()->AddObject(bar->Caption(), bar);
  }
  // The first visible bar becomes the selection. When no listed bar is visible, the item index is
  // left as it was.
  for (int i = 0; i < FBarsList->Items()->Count(); ++i)
    if (FBarsList->Bars(i)->Visible()) {
      FBarsList->SetItemIndex(i);
      break;
    }
}

// Outside design time, Rename needs a bar that is not FromForm, Delete additionally needs
// CanUserHide, and Reset needs a FromForm bar that allows it. At design time, Rename and Delete
// need only a selected bar.
void TqvBarCustomizingForm::UpdateToolbarButtons() {
  if (!FManager) return;
  TqvBar* bar = FBarsList->SelectedBar();
  bool rename = bar && (Designing() || !bar->FromForm());
  BRename->SetEnabled(rename);
  BDelete->SetEnabled(rename && (Designing() || bar->CanUserHide()));
  BReset->SetEnabled(bar && bar->FromForm() && bar->AllowReset());
  // At design time, the designer's selection follows the row: the bar, or the manager when no row
  // is selected. This is skipped while FUpdating is set.
  if (Designing() && !FUpdating) Designer()->SelectComponent(bar ? static_cast<TPersistent*>(bar) : FManager);
}

void TqvBarCustomizingForm::ToggleBar(int Row) {
  TqvBar* bar = FBarsList->Bars(Row);
  // A bar the user may not hide can be neither hidden nor shown from the list; the click only
  // beeps.
  if (!bar->CanUserHide()) {
    MessageBeep(0);
    return;
  }
  bar->SetVisible(!bar->Visible());
  FBarsList->InvalidateRow(Row);
}

void TqvBarCustomizingForm::NewBarClick(TObject*) {
  std::string name = NewBarName(FManager);
  // Cancelling the name dialog creates no bar. Otherwise the bar is added only now, with the name
  // as its caption.
  if (!ShowNameDialog(name, false, 0, nullptr, FManager)) return;
  TqvBar* bar = FManager->Bars()->Add();
  bar->SetCaption(name);
  TPoint place = FloatingPlaceBeside(Handle());
  bar->SetFloatLeft(place.X);
  bar->SetFloatTop(place.Y);
  bar->SetVisible(true);
  // AddObject returns the new row's index, so the new bar becomes the selected row.
  FBarsList->SetItemIndex(FBarsList->Items()->AddObject(bar->Caption(), bar));
  UpdateToolbarButtons();
}

void TqvBarCustomizingForm::RenameBarClick(TObject*) {
  TqvBar* bar = FBarsList->SelectedBar();
  if (!bar) return;
  std::string name = bar->Caption();
  if (!ShowNameDialog(name, false, 1, bar, FManager)) return;
  // The row's text is set from the bar's stored caption rather than the dialog's string. The same
  // row is then selected again.
  int row = FBarsList->ItemIndex();
  bar->SetCaption(name);
  FBarsList->Items()->SetStrings(row, bar->Caption());
  FBarsList->SetItemIndex(row);
}

void TqvBarCustomizingForm::DeleteBarClick(TObject*) {
  int row = FBarsList->ItemIndex();
  // A row of -1 means nothing is selected. The confirmation shows the row's text.
  if (row < 0 || !Confirm(39006, FBarsList->Items()->Strings(row))) return;
  TqvBar* bar = FBarsList->Bars(row);
  // The row goes before the bar is freed, so the list never holds a freed bar. Example: deleting
  // row 2 of 3 selects row 1; deleting the only row leaves index -1.
  FBarsList->Items()->Delete(row);
  FBarsList->SetItemIndex(std::min(row, FBarsList->Items()->Count() - 1));
  // Before it is freed, the bar is moved to the last position in the manager's bar collection.
  bar->SetIndex(FManager->Bars()->Count() - 1);
  bar->Free();
  UpdateToolbarButtons();
}

void TqvBarCustomizingForm::ResetBarClick(TObject*) {
  if (TqvBar* bar = FBarsList->SelectedBar()) bar->ResetWithConfirmation();
}

void TqvBarCustomizingForm::BarChanged(TqvBar* Bar) {
  // A bar without a row, such as a hidden bar outside design time, is ignored. The row's text is
  // only rewritten when the caption differs.
  int row = FBarsList->IndexOfBar(Bar);
  if (row < 0) return;
  if (FBarsList->Items()->Strings(row) != Bar->Caption()) FBarsList->Items()->SetStrings(row, Bar->Caption());
  UpdateToolbarButtons();
  FBarsList->InvalidateRow(row);
}
