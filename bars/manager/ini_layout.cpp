// The manager's layout in an ini file, in sections named after the form and
// the manager, so forms can share a file. Values are read with defaults; a
// bar whose values fail shows, and the user glyphs are not kept here.
// Unit qvBar.
#include <memory>

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/layout_reading.h"
#include "bars/manager/layout_writer.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/core/strings.h"
#include "platform/os/ini_file.h"

namespace {

// Maps the writer's section paths onto ini section names by joining the path parts with dots after
// the prefix. Each write goes into the section opened last. For example, prefix
// "Form1.BarManager1." and path {"Bar0", "ItemLink2"} give "Form1.BarManager1.Bar0.ItemLink2", and
// the empty path gives "Form1.BarManager1.Main".
class TIniLayoutWriter : public TqvBarLayoutWriter {
public:
  TIniLayoutWriter(TCustomIniFile& Ini, std::string Prefix) : FIni(Ini), FPrefix(std::move(Prefix)) {}

  // Never refuses a section. It only rebuilds the name that later writes use, so WriteBarLayout
  // skips nothing when it writes to an ini file.
  bool OpenSection(const std::vector<std::string>& Section) override {
    FSection = FPrefix;
    for (size_t i = 0; i < Section.size(); ++i) FSection += (i ? "." : "") + Section[i];
    if (Section.empty()) FSection += "Main";
    return true;
  }
  void WriteString(const std::string& Name, const std::string& Value) override { FIni.WriteString(FSection, Name, Value); }
  void WriteInteger(const std::string& Name, int Value) override { FIni.WriteInteger(FSection, Name, Value); }
  void WriteBool(const std::string& Name, bool Value) override { FIni.WriteBool(FSection, Name, Value); }
  // The bits are kept as a plain integer under "UserDefine". ReadLink reads them back and keeps
  // only the low four.
  void WriteUserDefine(unsigned char Value) override { FIni.WriteInteger(FSection, "UserDefine", Value); }
  void WriteUserGlyph(TBitmap*) override {}

private:
  // Only a reference is held, so the ini object must outlive the writer. SaveToIniFile declares
  // the writer after the ini, so the writer goes first.
  TCustomIniFile& FIni;
  std::string FPrefix;
  // Set by OpenSection. WriteBarLayout opens a section before it writes any value.
  std::string FSection;
};

// Link is passed by reference so that, when the stored item no longer exists or may not join
// Links, the link is freed and the caller's pointer is nulled. Values are applied one by one in
// file order.
void ReadLink(TCustomIniFile& Ini, const std::string& Section, TqvBarManager* Manager, TqvBarItemLinks* Links,
              TqvBarItemLink*& Link, bool OnBar) {
  TqvBarItem* item = StoredLinkItem(Manager, Links, Ini.ReadString(Section, "ItemName", ""));
  if (!item) {
    FreeAndNil(Link);
    return;
  }
  Link->SetItem(item);
  Link->SetBeginGroup(Ini.ReadBool(Section, "BeginGroup", false));
  // Only the low four bits of the stored value count, so stray higher bits in the file are
  // dropped. For example, a stored 0x13 becomes 0x03.
  TqvBarUserDefine defined = TqvBarUserDefine::FromBits(unsigned(Ini.ReadInteger(Section, "UserDefine", 0)) & 0x0F);
  if (defined.Contains(udCaption)) Link->SetUserCaption(Ini.ReadString(Section, "UserCaption", ""));
  // An out-of-range stored style is ignored, and the link keeps its current paint style.
  if (defined.Contains(udPaintStyle)) ApplyStoredPaintStyle(Link, Ini.ReadInteger(Section, "UserPaintStyle", 0));
  if (defined.Contains(udWidth)) Link->SetUserWidth(Ini.ReadInteger(Section, "UserWidth", 100));
  Link->SetUserDefine(defined);
  // Read only for bar links, matching WriteLink, which writes Visible only when OnBar is set.
  if (OnBar) Link->SetLoadedVisible(Ini.ReadBool(Section, "Visible", true));
  // The usage is read under the same condition WriteLink writes it. RecentIndex defaults to -1,
  // and a negative UseCount is raised to 0.
  if (Manager->Style() != bmsStandard && Links->UseRecentItems())
    Link->SetLoadedUsage(Ini.ReadInteger(Section, "RecentIndex", -1),
                         std::max(Ini.ReadInteger(Section, "UseCount", 0), 0));
}

// Clears Links first, so the stored list replaces the current one. ItemLinkCount from the owner's
// section is only an upper bound; StoredIndexes returns the ItemLinkN sections that actually
// exist, ascending. For example, a count of 3 with sections ItemLink0 and ItemLink2 gives two
// links, so the gaps WriteLinks leaves are tolerated.
void ReadLinks(TCustomIniFile& Ini, const TStrings& Sections, const std::string& Owner, TqvBarManager* Manager,
               TqvBarItemLinks* Links, bool OnBar) {
  Links->Clear();
  int count = Ini.ReadInteger(Owner, "ItemLinkCount", 0);
  for (int n : StoredIndexes(Sections, Owner + ".ItemLink", count)) {
    std::string section = Owner + ".ItemLink" + std::to_string(n);
    // An empty or missing ItemName is skipped before Links->Add, so no empty link is created for
    // it.
    if (Ini.ReadString(section, "ItemName", "").empty()) continue;
    TqvBarItemLink* link = Links->Add();
    try {
      ReadLink(Ini, section, Manager, Links, link, OnBar);
    } catch (const Exception&) {
      // The link keeps what was read before the failing value.
    }
  }
  // Runs once the whole list is read. It applies what the SetLoadedVisible and SetLoadedUsage
  // calls staged on each link.
  Links->ApplyLoadedState(true);
}

// Most values default to the bar's current one, so a missing key leaves that value as it is. The
// two dock names default to "", which StoredDockControl turns into no dock, so a missing dock name
// clears the bar's dock.
void ReadBar(TCustomIniFile& Ini, const std::string& Section, TqvBarManager* Manager, TqvBar* Bar) {
  Bar->SetCaption(Ini.ReadString(Section, "Caption", Bar->Caption()));
  Bar->SetDockedDockControl(StoredDockControl(Manager, Ini.ReadString(Section, "DockedDockControl", "")));
  Bar->SetDockedDockingStyle(StoredDockingStyle(Ini.ReadInteger(Section, "DockedDockingStyle", Bar->DockedDockingStyle())));
  Bar->SetDockedLeft(Ini.ReadInteger(Section, "DockedLeft", Bar->DockedLeft()));
  Bar->SetDockedTop(Ini.ReadInteger(Section, "DockedTop", Bar->DockedTop()));
  Bar->SetOneOnRow(Ini.ReadBool(Section, "OneOnRow", Bar->OneOnRow()));
  Bar->SetRow(Ini.ReadInteger(Section, "Row", Bar->Row()));
  Bar->SetFloatLeft(Ini.ReadInteger(Section, "FloatLeft", Bar->FloatLeft()));
  Bar->SetFloatTop(Ini.ReadInteger(Section, "FloatTop", Bar->FloatTop()));
  Bar->SetFloatClientWidth(Ini.ReadInteger(Section, "FloatClientWidth", Bar->FloatClientWidth()));
  Bar->SetFloatClientHeight(Ini.ReadInteger(Section, "FloatClientHeight", Bar->FloatClientHeight()));
  Bar->SetDockControl(StoredDockControl(Manager, Ini.ReadString(Section, "DockControl", "")));
  Bar->SetDockingStyle(StoredDockingStyle(Ini.ReadInteger(Section, "DockingStyle", Bar->DockingStyle())));
  // Unlike the other values, Visible defaults to false, so a section without the key leaves the
  // bar hidden.
  bool visible = Ini.ReadBool(Section, "Visible", false);
  // The Loading flag is raised around SetVisible and then restored to its earlier value rather
  // than cleared. A call made while the bars are already loading therefore keeps the flag set.
  bool wasLoading = Manager->Bars()->Loading();
  Manager->Bars()->SetLoading(true);
  Bar->SetVisible(visible);
  Manager->Bars()->SetLoading(wasLoading);
}

// Reads from the manager's Main section. The two recent-item switches are read only for
// non-standard styles, just as WriteOptions writes them.
void ReadOptions(TCustomIniFile& Ini, const std::string& Main, TqvBarManager* Manager) {
  if (Manager->Style() != bmsStandard) {
    Manager->SetMenusShowRecentItemsFirst(
        Ini.ReadBool(Main, "MenusShowRecentItemsFirst", Manager->MenusShowRecentItemsFirst()));
    Manager->SetShowFullMenusAfterDelay(Ini.ReadBool(Main, "ShowFullMenusAfterDelay", Manager->ShowFullMenusAfterDelay()));
  }
  Manager->SetLargeIcons(Ini.ReadBool(Main, "LargeIcons", Manager->LargeIcons()));
  int animations = Ini.ReadInteger(Main, "MenuAnimations", Manager->MenuAnimations());
  // A stored value outside maNone..maSlide is ignored, and the current animation is kept.
  if (animations >= maNone && animations <= maSlide) Manager->SetMenuAnimations(TqvBarMenuAnimations(animations));
  Manager->SetShowHint(Ini.ReadBool(Main, "ShowHint", Manager->ShowHint()));
  Manager->SetShowShortCutInHint(Ini.ReadBool(Main, "ShowShortCutInHint", Manager->ShowShortCutInHint()));
}

}  // namespace

// Gives "FormName.ManagerName.", so managers on different forms can share one file. With no owner,
// the prefix starts with "." as in ".BarManager1.".
std::string TqvBarManager::IniSectionPrefix() const {
  return (Owner() ? Owner()->Name() : std::string()) + "." + Name() + ".";
}

// An empty file name does nothing. Every section whose name starts with the prefix
// (case-sensitive) is erased before writing, so bars and links removed since the last save do not
// linger. Other forms' sections stay, and UpdateFile writes the in-memory file out.
void TqvBarManager::SaveToIniFile(const std::string& FileName) {
  if (FileName.empty()) return;
  TOwned<TMemIniFile> ini(new TMemIniFile(FileName));
  std::string prefix = IniSectionPrefix();
  TStringList sections;
  ini->ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i)
    if (sections.Strings(i).rfind(prefix, 0) == 0) ini->EraseSection(sections.Strings(i));
  TIniLayoutWriter writer(*ini, prefix);
  WriteBarLayout(writer, this);
  ini->UpdateFile();
}

// Runs under one update lock, with the options read first. BarCount defaults to -1, so a file
// without this manager's Main section leaves the bars untouched. Otherwise every bar is hidden
// first, so only bars whose sections show them come back.
void TqvBarManager::LoadFromIniFile(const std::string& FileName) {
  if (FileName.empty()) return;
  TOwned<TMemIniFile> ini(new TMemIniFile(FileName));
  TqvBarUpdateLock lock(this);
  std::string prefix = IniSectionPrefix();
  ReadOptions(*ini, prefix + "Main", this);
  TStringList sections;
  ini->ReadSections(&sections);
  int count = ini->ReadInteger(prefix + "Main", "BarCount", -1);
  if (count >= 0) {
    for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetVisible(false);
    for (int i : StoredIndexes(sections, prefix + "Bar", count)) {
      std::string section = prefix + "Bar" + std::to_string(i);
      // Row is read with -1000 as the default. A section without a Row key, or with a Row below
      // -999, is skipped.
      if (ini->ReadInteger(section, "Row", -1000) < -999) continue;
      // Stored bar i reuses the existing bar at index i; any other stored bar gets a new bar from
      // Add.
      TqvBar* bar = i < FBars->Count() ? FBars->Items(i) : FBars->Add();
      bool wasLocked = bar->UpdateLocked();
      // The bar stays update-locked while its links and values are read, then returns to its
      // earlier lock state.
      bar->SetUpdateLocked(true);
      ReadLinks(*ini, sections, section, this, bar->ItemLinks(), true);
      try {
        ReadBar(*ini, section, this, bar);
      } catch (const Exception&) {
        bar->SetVisible(true);
      }
      bar->SetUpdateLocked(wasLocked);
    }
  }
  // The loop walks a copy of FItems, so changes to the list during reading cannot disturb it.
  for (TqvBarItem* item : std::vector<TqvBarItem*>(FItems)) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(item);
    if (!subItem || subItem->Name().empty()) continue;
    std::string section = prefix + "SubItem_" + subItem->Name();
    // A sub item's links are replaced only when its section holds ItemLinkCount. Otherwise the sub
    // item keeps the links it has.
    if (ini->ReadInteger(section, "ItemLinkCount", -1) >= 0)
      ReadLinks(*ini, sections, section, this, subItem->ItemLinks(), false);
  }
}
