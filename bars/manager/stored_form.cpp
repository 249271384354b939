// Reading the owner form's description again, for the resets.
// Unit qvBar.
#include "bars/manager/stored_form.h"

#include <sstream>

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/application.h"
#include "platform/controls/message_box.h"
#include "platform/core/filer.h"
#include "platform/core/form_parts.h"
#include "platform/core/properties.h"
#include "platform/core/resources.h"
#include "platform/core/scoped_value.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"

namespace {

// Set only around ReadComponentText in LoadStoredForm.
bool ReadingStoredForm = false;

// A trailing carriage return is stripped, so CRLF text gives the same lines, and a last line
// without a newline is still kept.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The first two characters are skipped as a top-level property's indentation: "  Width = 640"
// matches.
bool IsSizeLine(const std::string& Line) {
  if (Line.size() < 3) return false;
  std::string rest = Line.substr(2);
  for (const char* name : {"Width =", "Height =", "ClientWidth =", "ClientHeight ="})
    if (rest.rfind(name, 0) == 0) return true;
  return false;
}

// Whether the line assigns one of Class's events ("OnClick = Button1Click"),
// the only lines left out: a property whose name merely begins with "On"
// (OneOnRow) stays.
bool AssignsEvent(const std::string& Line, const TMetaClass* Class) {
  std::string text = TrimLeft(Line);
  // Outside any object (null Class) the line is kept.
  if (!Class || text.rfind("On", 0) != 0) return false;
  size_t equals = text.find(" = ");
  if (equals == std::string::npos) return false;
  // The text before " = " must be a published method-typed property of the class.
  return IsPublishedProp(Class, text.substr(0, equals), TTypeKind::tkMethod);
}

// The class of an "object Name: TClass" line, null for other lines.
const TMetaClass* ObjectLineClass(const std::string& Line) {
  std::string text = TrimLeft(Line);
  // "inherited" lines open an object just as "object" lines do; the class name follows ": ".
  if (text.rfind("object ", 0) != 0 && text.rfind("inherited ", 0) != 0) return nullptr;
  size_t colon = text.find(": ");
  return colon == std::string::npos ? nullptr : GetClass(Trim(text.substr(colon + 2)));
}

}  // namespace

bool IsReadingStoredForm() { return ReadingStoredForm; }

IMPLEMENT_COMPONENT(TqvBarTempForm, TForm, nullptr);

TqvBarTempForm::TqvBarTempForm(TComponent* AOwner) : TForm(AOwner, TCreation::New) {}

std::string StoredFormText(const std::string& Description, const std::string& ManagerName,
                           const std::string& ManagerClass) {
  std::vector<std::string> lines = SplitLines(Description);
  // The description's own first line is replaced by the temporary form's header. Only the first
  // two size lines after it are copied.
  std::string text = "object TempForm: TqvBarTempForm\n";
  int sizeLines = 0;
  for (size_t i = 1; i < lines.size() && sizeLines < 2; ++i)
    if (IsSizeLine(lines[i])) {
      text += lines[i] + "\n";
      ++sizeLines;
    }
  std::string objectLine = "object " + ManagerName + ": " + ManagerClass;
  // The manager's object line is compared trimmed and without regard to case.
  size_t first = 5;
  while (first < lines.size() && !SameText(Trim(lines[first]), objectLine)) ++first;
  // Without the manager's block the text is empty, which LoadStoredForm treats as no stored form.
  if (first >= lines.size()) return {};
  // The block's closing line is the object line's indentation plus "end": "  object M: TX" gives "
  // end".
  std::string endLine = lines[first].substr(0, lines[first].find('o')) + "end";
  // The objects the walk is inside, by the indentation of their lines;
  // collection entries keep the class of the object around them.
  struct TOpenObject {
    size_t Indent;
    const TMetaClass* Class;
  };
  std::vector<TOpenObject> open;
  for (size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    size_t indent = line.find_first_not_of(' ');
    // Lines are tested against the innermost open object's class.
    if (const TMetaClass* cls = ObjectLineClass(line)) open.push_back({indent, cls});
    if (!AssignsEvent(line, open.empty() ? nullptr : open.back().Class)) text += line + "\n";
    // The closing line is appended before the loop stops, and the final "end" closes the temporary
    // form.
    if (line == endLine) break;
    // A bare "end" closes an object only at that object's own indentation: an entry's "end" at
    // indent 8 leaves an object opened at indent 4 open.
    if (Trim(line) == "end" && !open.empty() && open.back().Indent == indent) open.pop_back();
  }
  return text + "end\n";
}

TForm* TqvBarManager::LoadStoredForm() {
  // Without an owner form or its stored resource there is nothing to read.
  if (!FOwnerForm || !FormResourceExists(FOwnerForm->ClassName())) return nullptr;
  std::string text = StoredFormText(std::string(FindResource("forms/" + FOwnerForm->ClassName() + ".txt")), Name(),
                                    ClassName());
  if (text.empty()) return nullptr;
  TOwned<TqvBarTempForm> form(new TqvBarTempForm(nullptr));
  {
    // The flag is true only while the text is read, and TScopedValue restores it afterwards.
    TScopedValue<bool> reading(ReadingStoredForm, true);
    ReadComponentText(form.get(), text, "stored " + FOwnerForm->ClassName());
  }
  if (auto* manager = FindStoredPart<TqvBarManager>(form.get(), Name())) {
    // The copy's ini file and registry storage are switched off.
    manager->SetStoreInIniFile(false);
    manager->SetStoreInRegistry(false);
  }
  // The caller owns the returned form; ResetUsageData holds it in a TOwned.
  return form.release();
}

void TqvBarManager::ResetUsageData() {
  // Any answer other than Yes leaves the usage data unchanged.
  if (Application->MessageBox(LoadStr(39002), Application->Title(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
      IDYES)
    return;
  TqvBarUpdateLock lock(this);
  TOwned<TForm> stored(LoadStoredForm());
  auto* storedManager = FindStoredPart<TqvBarManager>(stored.get(), Name());
  if (!storedManager) return;
  // Sub items are matched to stored ones by name; bars are matched by position, up to the shorter
  // count.
  for (TqvBarItem* item : std::vector<TqvBarItem*>(FItems)) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(item);
    auto* storedSubItem = subItem ? FindStoredPart<TCustomqvBarSubItem>(stored.get(), subItem->Name()) : nullptr;
    if (storedSubItem) subItem->ItemLinks()->CopyMostRecentlyUsed(storedSubItem->ItemLinks());
  }
  for (int i = 0; i < std::min(FBars->Count(), storedManager->Bars()->Count()); ++i)
    FBars->Items(i)->ItemLinks()->CopyMostRecentlyUsed(storedManager->Bars()->Items(i)->ItemLinks());
}
