/*
 * Shows the main form's chart settings in this dialog's controls, and writes them back to the
 * chart when OK is clicked. Two static tables link each check box member, its name in the stored
 * form and the set bit it stands for. Loaded fills the members from the tables, FormActivate ticks
 * the boxes from the chart's sets, and BitBtn2Click adds or removes each box's bit. To add a box,
 * add a member and one table entry. Both handlers dereference what Loaded found, so Loaded must
 * already have run.
 */
#include "app/options_form.h"

#include <cstddef>

#include "platform/core/form_parts.h"
#include "app/main_form.h"
#include "orgchart/db_chart.h"
#include "platform/controls/application.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/spin_edit.h"
#include "platform/core/properties.h"
#include "platform/gfx/image_list.h"

namespace {

// A check box and the bit of a set it stands for.
template <class Item>
struct TBox {
  // A pointer to member, so one static table serves any form instance; Form->*Box both assigns the
  // field and reads it.
  TCheckBox* TOptionsForm::*Box;
  // Must equal the component's name in the stored form, because FindPart looks the box up by this
  // name.
  const char* Name;
  Item Bit;
};

// The boxes in the order OK applies them.
const TBox<TqvOcEditModeItem> EditModeBoxes[] = {
    {&TOptionsForm::cbLeft, "cbLeft", emLeft},          {&TOptionsForm::cbCenter, "cbCenter", emCenter},
    {&TOptionsForm::cbRight, "cbRight", emRight},       {&TOptionsForm::cbVCenter, "cbVCenter", emVCenter},
    {&TOptionsForm::cbWrap, "cbWrap", emWrap},          {&TOptionsForm::cbUpper, "cbUpper", emUpper},
    {&TOptionsForm::cbLower, "cbLower", emLower},       {&TOptionsForm::cbGrow, "cbGrow", emGrow},
};
// cbShowImages is not in a table because it maps to the chart's image list, not to a set bit.
const TBox<TqvOcOption> OptionBoxes[] = {
    {&TOptionsForm::cbSelect, "cbSelect", ocSelect},       {&TOptionsForm::cbFocus, "cbFocus", ocFocus},
    {&TOptionsForm::cbButtons, "cbButtons", ocButtons},    {&TOptionsForm::cbEdit, "cbEdit", ocEdit},
    {&TOptionsForm::cbCanDrag, "cbCanDrag", ocCanDrag},    {&TOptionsForm::cbShowDrag, "cbShowDrag", ocShowDrag},
    {&TOptionsForm::cbInsDel, "cbInsDel", ocInsDel},
};

// N is deduced from the array, so a table needs no separate count when an entry is added.
template <class Item, size_t N>
void FindBoxes(TOptionsForm* Form, const TBox<Item> (&Boxes)[N]) {
  for (const TBox<Item>& b : Boxes) Form->*b.Box = FindPart<TCheckBox>(Form, b.Name);
}

template <class Item, size_t N>
void ShowBits(TOptionsForm* Form, const TBox<Item> (&Boxes)[N], TSet<Item> Bits) {
  // Each box is checked exactly when its bit is in Bits; bits with no box in the table are not
  // shown.
  for (const TBox<Item>& b : Boxes) (Form->*b.Box)->SetChecked(Bits.Contains(b.Bit));
}

// One assignment a box, as the chart may answer each.
template <class Item, size_t N>
void ApplyBits(TOptionsForm* Form, const TBox<Item> (&Boxes)[N], TqvCustomOrgChart* Chart,
               TSet<Item> (TqvCustomOrgChart::*Get)() const, void (TqvCustomOrgChart::*Set)(TSet<Item>)) {
  for (const TBox<Item>& b : Boxes) {
    // This gets the chart's set again for each box, so the box for emCenter starts from whatever
    // the chart made of the emLeft assignment, not from a copy taken before the loop.
    TSet<Item> bits = (Chart->*Get)();
    (Chart->*Set)((Form->*b.Box)->Checked() ? bits + b.Bit : bits - b.Bit);
  }
}

void PublishOptionsForm(TMetaClass& cls) {
  using T = TOptionsForm;
  // The strings must match the handler names the stored form binds its events to, or those events
  // stay unbound.
  TPropertyBuilder<T> p(cls);
  p.Method("FormActivate", &T::FormActivate);
  p.Method("seLineWidthChange", &T::seLineWidthChange);
  p.Method("BitBtn2Click", &T::BitBtn2Click);
}

}  // namespace

IMPLEMENT_COMPONENT(TOptionsForm, TForm, &PublishOptionsForm);

TOptionsForm::TOptionsForm(TComponent* AOwner) : TForm(AOwner) {}

// The base call comes first so the stored components exist before they are looked up by name.
void TOptionsForm::Loaded() {
  TForm::Loaded();
  FindBoxes(this, EditModeBoxes);
  FindBoxes(this, OptionBoxes);
  cbShowImages = FindPart<TCheckBox>(this, "cbShowImages");
  seX = FindPart<TSpinEdit>(this, "seX");
  seY = FindPart<TSpinEdit>(this, "seY");
  seLineWidth = FindPart<TSpinEdit>(this, "seLineWidth");
  BitBtn2 = FindPart<TBitBtn>(this, "BitBtn2");
  BitBtn1 = FindPart<TBitBtn>(this, "BitBtn1");
}

// Gives null when there is no Application or its main form is not a TMainForm; both handlers then
// return without doing anything.
TMainForm* TOptionsForm::Target() const { return Application ? As<TMainForm>(Application->MainForm()) : nullptr; }

void TOptionsForm::FormActivate(TObject* Sender) {
  TMainForm* target = Target();
  if (!target) return;
  TqvDbOrgChart* chart = target->Tree;
  ShowBits(this, EditModeBoxes, chart->EditMode());
  ShowBits(this, OptionBoxes, chart->Options());
  // Checked when any image list is attached to the chart, not only TreeLarge.
  cbShowImages->SetChecked(chart->Images() != nullptr);
  seX->SetValue(chart->StoredIndentX());
  seY->SetValue(chart->StoredIndentY());
  seLineWidth->SetValue(chart->StoredLineWidth());
}

void TOptionsForm::seLineWidthChange(TObject* Sender) {
  // As gives null for a sender that is not a spin edit, and the check skips it. Setting 1 raises
  // the change event again, but 1 is not below 1, so it stops there.
  auto* edit = As<TSpinEdit>(Sender);
  if (edit && edit->Value() < 1) edit->SetValue(1);
}

void TOptionsForm::BitBtn2Click(TObject* Sender) {
  TMainForm* target = Target();
  if (!target) return;
  TqvDbOrgChart* chart = target->Tree;
  ApplyBits(this, EditModeBoxes, chart, &TqvCustomOrgChart::EditMode, &TqvCustomOrgChart::SetEditMode);
  ApplyBits(this, OptionBoxes, chart, &TqvCustomOrgChart::Options, &TqvCustomOrgChart::SetOptions);
  // Checking the box always attaches TreeLarge, so OK replaces any other list the chart had;
  // unchecking detaches the list.
  chart->SetImages(cbShowImages->Checked() ? target->TreeLarge : nullptr);
  // The spin edits have no bounds; the chart's 16 bits take the largest
  // rather than a wrapped number.
  chart->SetIndentX(QvOcClampToWord(seX->Value()));
  chart->SetIndentY(QvOcClampToWord(seY->Value()));
  chart->SetLineWidth(QvOcClampToWord(seLineWidth->Value()));
}
