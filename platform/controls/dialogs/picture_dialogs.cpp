/*
 * Implements the picture open and save dialogs. The components only hold settings; Execute passes
 * the dialog to the control services, whose default, ShowPictureFileForm, runs a TPictureFileForm
 * modally and copies the chosen file back into FileName. The form splits Filter into description
 * and mask pairs. It lists a folder's subfolders in brackets, followed by the files the current
 * mask matches, and previews the selected picture. Whatever is typed or double-clicked becomes a
 * folder to open, a mask to apply or a file to accept. Prepare must run before the form is shown,
 * because every handler relies on FDialog and on the controls it creates.
 */
#include "platform/controls/dialogs/picture_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/controls/control_services.h"
#include "platform/controls/edit.h"
#include "platform/controls/form.h"
#include "platform/controls/message_box.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/controls/stdctrls/image.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/picture.h"
#include "platform/win/virtual_keys.h"

namespace fs = std::filesystem;

// Registers the streamed properties. The trailing 1 on FilterIndex matches FFilterIndex's initial
// value.
IMPLEMENT_COMPONENT(TOpenPictureDialog, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TOpenPictureDialog> p(cls);
  p.String("DefaultExt", &TOpenPictureDialog::DefaultExt, &TOpenPictureDialog::SetDefaultExt);
  p.String("FileName", &TOpenPictureDialog::FileName, &TOpenPictureDialog::SetFileName);
  p.String("Filter", &TOpenPictureDialog::Filter, &TOpenPictureDialog::SetFilter);
  p.Integer("FilterIndex", &TOpenPictureDialog::FilterIndex, &TOpenPictureDialog::SetFilterIndex, 1);
  p.String("InitialDir", &TOpenPictureDialog::InitialDir, &TOpenPictureDialog::SetInitialDir);
  p.String("Title", &TOpenPictureDialog::Title, &TOpenPictureDialog::SetTitle);
});
// No registration callback is given, so the save dialog adds no properties here.
IMPLEMENT_COMPONENT(TSavePictureDialog, TOpenPictureDialog, nullptr);

namespace {
// Recursive wildcard match. '*' tries every suffix of Name, the empty one included. '?' takes any
// one character. Any other character is compared after UpperChar, so case is ignored. An empty
// mask matches only an empty name. Example: "a.BMP" against "*.bmp" fails with skip 0 ('a' against
// '.') and succeeds with skip 1 (".BMP" against ".bmp").
bool MatchesMask(std::string_view Name, std::string_view Mask) {
  if (Mask.empty()) return Name.empty();
  if (Mask[0] == '*') {
    for (size_t skip = 0; skip <= Name.size(); ++skip)
      if (MatchesMask(Name.substr(skip), Mask.substr(1))) return true;
    return false;
  }
  if (Name.empty()) return false;
  // The uint8_t cast keeps bytes of 128 and above from becoming negative code points. Multibyte
  // text is compared one byte at a time.
  bool same = Mask[0] == '?' || UpperChar(char32_t(uint8_t(Name[0]))) == UpperChar(char32_t(uint8_t(Mask[0])));
  return same && MatchesMask(Name.substr(1), Mask.substr(1));
}

// Always returns at least one part. "" gives {""}, "a||b" gives {"a", "", "b"}, and a trailing
// separator adds an empty last part. When find reports npos, substr takes the rest of Text.
std::vector<std::string> Split(const std::string& Text, char Separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = Text.find(Separator, start);
    parts.push_back(Text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

struct TFilterEntry {
  std::string Description;
  std::string Masks;
};

// Pairs the parts as description then masks, and drops an odd last part: "Bitmaps|*.bmp|PNG" gives
// one entry. A filter with fewer than two parts gets a single all-files entry, so the result is
// never empty, which the clamp in BuildControls depends on.
std::vector<TFilterEntry> ParseFilter(const std::string& Filter) {
  std::vector<std::string> parts = Split(Filter, '|');
  std::vector<TFilterEntry> entries;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], parts[i + 1]});
  if (entries.empty()) entries.push_back({"All files (*)", "*"});
  return entries;
}

// Accept treats a typed name containing '*' or '?' as a mask to list by, not as a file.
bool HasWildcard(const std::string& Name) { return Name.find_first_of("*?") != std::string::npos; }

// The modal form behind Execute.
class TPictureFileForm : public TForm {
  DECLARE_CLASS(TPictureFileForm, TForm)
public:
  TPictureFileForm(TComponent* AOwner) : TForm(AOwner, TCreation::New) {}

  // Builds the controls for Dialog and opens its first folder.
  void Prepare(TOpenPictureDialog* Dialog);
  // Stays empty until AcceptFile succeeds.
  std::string ChosenFile() const { return FChosen; }

private:
  void BuildControls();
  bool ShowFolder(const fs::path& Folder);
  void FillList(const std::vector<std::string>& Folders, const std::vector<std::string>& Files);
  std::string CurrentMasks() const;
  bool SelectedIsFolder() const;
  std::string SelectedName() const;
  void ShowPreview(const fs::path& File);
  void Accept(const std::string& Typed);
  bool AcceptFile(fs::path File);
  void Report(const std::string& Text);

  void ListClick(TObject* Sender);
  void ListDblClick(TObject* Sender);
  void ListKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FilterChange(TObject* Sender);
  void OkClick(TObject* Sender);

  // Not owned; set by Prepare and read by every handler.
  TOpenPictureDialog* FDialog = nullptr;
  // The absolute, normalized folder being listed. It changes only when a listing succeeds.
  fs::path FFolder;
  // A mask taken from a typed wildcard name. It overrides the filter combo until the user picks a
  // filter again.
  std::string FTypedMask;
  // Item i of FFilterCombo shows FFilters[i].Description.
  std::vector<TFilterEntry> FFilters;
  std::string FChosen;
  TLabel* FPathLabel = nullptr;
  TListBox* FList = nullptr;
  TImage* FPreview = nullptr;
  TLabel* FSizeLabel = nullptr;
  TEdit* FNameEdit = nullptr;
  TComboBox* FFilterCombo = nullptr;
};

IMPLEMENT_CLASS_WITH(TPictureFileForm, TForm, nullptr, nullptr, false);

// Creates a control owned by the form, so the form frees it, and places it inside Parent at
// Bounds.
template <class T>
T* Place(TPictureFileForm* Form, TWinControl* Parent, TRect Bounds) {
  auto* control = new T(Form);
  control->SetParent(Parent);
  control->SetBoundsRect(Bounds);
  return control;
}

// SetFocusControl makes the caption's accelerator (Alt+N, Alt+T) move focus to the control it
// labels.
TLabel* AddCaption(TPictureFileForm* Form, TRect Bounds, const std::string& Text, TWinControl* Focus) {
  auto* label = Place<TLabel>(Form, Form, Bounds);
  label->SetCaption(Text);
  label->SetFocusControl(Focus);
  return label;
}

// The filter is parsed before BuildControls because the combo is filled from FFilters. The start
// folder is InitialDir, otherwise FileName's folder, otherwise the current directory.
void TPictureFileForm::Prepare(TOpenPictureDialog* Dialog) {
  FDialog = Dialog;
  FFilters = ParseFilter(Dialog->Filter());
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  std::string title = Dialog->Title();
  if (title.empty()) title = Dialog->Saving() ? "Save Picture As" : "Open Picture";
  SetCaption(title);
  SetClientSize(524, 318);
  BuildControls();
  fs::path start = Dialog->InitialDir();
  if (start.empty() && !Dialog->FileName().empty()) start = fs::path(Dialog->FileName()).parent_path();
  std::error_code error;
  if (start.empty()) start = fs::current_path(error);
  // ShowFolder reports a start folder it cannot read. The current directory is then tried so the
  // list is not left empty.
  if (!ShowFolder(start)) ShowFolder(fs::current_path(error));
  // Only the name part goes into the edit; the folder part is shown through the list.
  if (!Dialog->FileName().empty()) FNameEdit->SetText(fs::path(Dialog->FileName()).filename().string());
  SetActiveControl(FNameEdit);
}

void TPictureFileForm::BuildControls() {
  FPathLabel = Place<TLabel>(this, this, {8, 8, 516, 24});
  // Paths may contain '&', which must be shown literally rather than as an accelerator.
  FPathLabel->SetShowAccelChar(false);
  FList = Place<TListBox>(this, this, {8, 28, 300, 228});
  FList->SetTabStop(true);
  FList->OnClick = TNotifyEvent(this, &TPictureFileForm::ListClick);
  FList->OnDblClick = TNotifyEvent(this, &TPictureFileForm::ListDblClick);
  FList->OnKeyDown = TKeyEvent(this, &TPictureFileForm::ListKeyDown);
  auto* frame = Place<TPanel>(this, this, {312, 28, 516, 208});
  frame->SetBevelOuter(bvLowered);
  // Inset by one pixel so the lowered bevel of the frame stays visible around the picture.
  FPreview = Place<TImage>(this, frame, {1, 1, 203, 179});
  FPreview->SetCenter(true);
  FSizeLabel = Place<TLabel>(this, this, {312, 212, 516, 228});
  FSizeLabel->SetShowAccelChar(false);
  FNameEdit = Place<TEdit>(this, this, {96, 236, 308, 257});
  FNameEdit->SetTabStop(true);
  // The name first, then the list it names files from.
  FNameEdit->SetTabOrder(0);
  FList->SetTabOrder(1);
  AddCaption(this, {8, 239, 92, 255}, "File &name:", FNameEdit);
  FFilterCombo = Place<TComboBox>(this, this, {96, 264, 308, 285});
  FFilterCombo->SetStyle(csDropDownList);
  for (const TFilterEntry& entry : FFilters) FFilterCombo->Items()->Add(entry.Description);
  // FilterIndex is 1-based and the combo is 0-based. With 3 filters, FilterIndex 0 is clamped to 1
  // and selects item 0, and FilterIndex 7 is clamped to 3 and selects item 2.
  FFilterCombo->SetItemIndex(std::clamp(FDialog->FilterIndex(), 1, int(FFilters.size())) - 1);
  FFilterCombo->OnChange = TNotifyEvent(this, &TPictureFileForm::FilterChange);
  AddCaption(this, {8, 267, 92, 283}, "Files of &type:", FFilterCombo);
  auto* ok = Place<TButton>(this, this, {360, 236, 435, 261});
  ok->SetCaption(FDialog->Saving() ? "&Save" : "&Open");
  // As the default button, Enter from any control reaches OkClick, which is why OkClick checks for
  // a folder selected in the list.
  ok->SetDefault(true);
  ok->OnClick = TNotifyEvent(this, &TPictureFileForm::OkClick);
  auto* cancel = Place<TButton>(this, this, {441, 236, 516, 261});
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  // Cancel closes the form through its modal result alone, so ShowPictureFileForm returns false.
  cancel->SetModalResult(mrCancel);
}

// A typed mask comes first, then the selected filter's masks, then "*" when no filter item is
// selected.
std::string TPictureFileForm::CurrentMasks() const {
  if (!FTypedMask.empty()) return FTypedMask;
  int index = FFilterCombo->ItemIndex();
  return index >= 0 ? FFilters[size_t(index)].Masks : "*";
}

// Reads the whole folder before showing anything, so a failure leaves the
// dialog where it was.
bool TPictureFileForm::ShowFolder(const fs::path& Folder) {
  std::error_code error;
  // The path is made absolute and lexically normalized so "..", from typed names or Backspace,
  // collapses before it is shown.
  fs::path folder = fs::absolute(Folder, error).lexically_normal();
  std::vector<std::string> folders, files;
  fs::directory_iterator it(folder, error);
  // Iteration stops at the first error, and the folder is then rejected as a whole.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    // Names starting with '.' are skipped, which also leaves out "." and "..".
    if (name.empty() || name[0] == '.') continue;
    std::error_code kindError;
    // An entry whose kind cannot be read counts as a file and is matched against the masks.
    if (it->is_directory(kindError)) folders.push_back(name);
    else if (MatchesFileMask(name, CurrentMasks())) files.push_back(name);
  }
  if (error) {
    Report("Cannot read the folder \"" + folder.string() + "\": " + error.message() + ".");
    return false;
  }
  FFolder = folder;
  // Normalizing "/pics/sub/" leaves a trailing separator and an empty filename, so parent_path
  // trims it to "/pics/sub". A root such as "/" has no relative path and is kept, which lets
  // Backspace stop there.
  if (FFolder.has_relative_path() && !FFolder.has_filename()) FFolder = FFolder.parent_path();
  FPathLabel->SetCaption("Look in: " + FFolder.string());
  FillList(folders, files);
  return true;
}

// Sorts copies case-insensitively. Folders come first, in brackets, then files. The selection is
// cleared and the preview emptied, because the old selection no longer applies.
void TPictureFileForm::FillList(const std::vector<std::string>& Folders, const std::vector<std::string>& Files) {
  auto byName = [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; };
  std::vector<std::string> folders = Folders, files = Files;
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  TStrings* items = FList->Items();
  items->BeginUpdate();
  items->Clear();
  // The brackets are how SelectedIsFolder and SelectedName tell folders apart.
  for (const std::string& name : folders) items->Add("[" + name + "]");
  for (const std::string& name : files) items->Add(name);
  items->EndUpdate();
  FList->SetItemIndex(-1);
  FList->SetTopIndex(0);
  ShowPreview({});
}

bool TPictureFileForm::SelectedIsFolder() const {
  int index = FList->ItemIndex();
  if (index < 0) return false;
  std::string item = FList->Items()->Strings(index);
  // Requiring more than two characters keeps "[]" from counting as a folder with an empty name.
  return item.size() > 2 && item.front() == '[' && item.back() == ']';
}

std::string TPictureFileForm::SelectedName() const {
  int index = FList->ItemIndex();
  if (index < 0) return {};
  std::string item = FList->Items()->Strings(index);
  return SelectedIsFolder() ? item.substr(1, item.size() - 2) : item;
}

// The previous picture and size are cleared first, so an empty path or a failed load never leaves
// a stale preview. A load that throws Exception shows "(no preview)" instead.
void TPictureFileForm::ShowPreview(const fs::path& File) {
  FPreview->Picture()->SetGraphic(nullptr);
  FPreview->SetStretch(false);
  FSizeLabel->SetCaption("");
  if (File.empty()) return;
  try {
    FPreview->Picture()->LoadFromFile(File.string());
  } catch (const Exception&) {
    FSizeLabel->SetCaption("(no preview)");
    return;
  }
  TPicture* picture = FPreview->Picture();
  // Stretches only when the picture is wider or taller than the image control. A smaller picture
  // stays centered at its own size.
  FPreview->SetStretch(picture->Width() > FPreview->Width() || picture->Height() > FPreview->Height());
  FSizeLabel->SetCaption(std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()));
}

// Warnings carry the dialog's own caption.
void TPictureFileForm::Report(const std::string& Text) { ShowMessageBox(Text, Caption(), UINT(MB_OK) | UINT(MB_ICONWARNING)); }

// Clicking a folder only clears the preview. Clicking a file copies its name into the edit, so OK
// accepts it, and previews it.
void TPictureFileForm::ListClick(TObject*) {
  if (SelectedIsFolder()) {
    ShowPreview({});
    return;
  }
  std::string name = SelectedName();
  if (name.empty()) return;
  FNameEdit->SetText(name);
  ShowPreview(FFolder / name);
}

void TPictureFileForm::ListDblClick(TObject*) {
  std::string name = SelectedName();
  // Accept opens a folder or accepts a file, so a double-click does either.
  if (!name.empty()) Accept(name);
}

void TPictureFileForm::ListKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_BACK) return;
  // Zeroing Key keeps the list box from handling Backspace itself.
  Key = 0;
  // A root's parent_path equals the root itself, so Backspace stops there.
  if (FFolder.has_parent_path() && FFolder.parent_path() != FFolder) ShowFolder(FFolder.parent_path());
}

void TPictureFileForm::FilterChange(TObject*) {
  // Picking a filter discards a typed mask and relists the same folder with the new masks.
  FTypedMask.clear();
  ShowFolder(FFolder);
}

// Enter on a chosen folder opens it; otherwise the typed name decides.
void TPictureFileForm::OkClick(TObject*) {
  if (ActiveControl() == FList && SelectedIsFolder()) {
    Accept(SelectedName());
    return;
  }
  Accept(Trim(FNameEdit->Text()));
}

void TPictureFileForm::Accept(const std::string& Typed) {
  if (Typed.empty()) return;
  fs::path path = fs::path(Typed).is_absolute() ? fs::path(Typed) : FFolder / Typed;
  if (HasWildcard(Typed)) {
    FTypedMask = path.filename().string();
    ShowFolder(path.parent_path());
    return;
  }
  std::error_code error;
  // A failure to query the path counts as not a folder, so AcceptFile decides.
  if (fs::is_directory(path, error)) {
    if (ShowFolder(path)) FNameEdit->SetText("");
    return;
  }
  if (AcceptFile(path)) SetModalResult(mrOk);
}

// Taken by value because the default extension may be appended. The extension is added only when
// the name as typed does not exist and has none: with DefaultExt "png", a missing "photo" becomes
// "photo.png". Open dialogs require the file to exist; save dialogs accept a new name.
bool TPictureFileForm::AcceptFile(fs::path File) {
  std::error_code error;
  bool exists = fs::exists(File, error);
  if (!exists && !File.has_extension() && !FDialog->DefaultExt().empty()) {
    File += "." + FDialog->DefaultExt();
    exists = fs::exists(File, error);
  }
  if (!exists && !FDialog->Saving()) {
    Report("The file \"" + File.string() + "\" does not exist.");
    return false;
  }
  FChosen = File.lexically_normal().string();
  return true;
}
}  // namespace

// Masks are split at ';' and each one is trimmed, so "*.bmp; *.png" matches "A.PNG". Empty Masks
// matches no non-empty name.
bool MatchesFileMask(const std::string& FileName, const std::string& Masks) {
  for (const std::string& mask : Split(Masks, ';'))
    if (MatchesMask(FileName, Trim(mask))) return true;
  return false;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner)
    : TComponent(AOwner), FFilter(GraphicFilter(TGraphic::StaticClass())) {}

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TOpenPictureDialog(AOwner) {}

bool TOpenPictureDialog::Execute() { return ControlServices().PictureDialog(*this); }

bool ShowPictureFileForm(TOpenPictureDialog& Dialog) {
  // Created without an owner; TOwned frees the form when the function returns. FileName changes
  // only when the form ends with mrOk.
  TOwned<TPictureFileForm> form(TCustomForm::Create<TPictureFileForm>(nullptr));
  form->Prepare(&Dialog);
  if (form->ShowModal() != mrOk) return false;
  Dialog.SetFileName(form->ChosenFile());
  return true;
}
