// The manager's layout in the registry: options, bars, named sub items and
// their links. A stored layout is outside input: a missing or malformed bar
// entry shows that bar and goes on, a failing link entry stays as far as it
// was read, and loading never writes.
#include "bars/qvbar_registry_layout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "bars/qvbar_bar.h"
#include "bars/qvbar_item.h"
#include "bars/qvbar_item_link.h"
#include "bars/qvbar_manager.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/registry.h"

// Adds a leading backslash and drops one trailing one; a path of nothing but backslashes names no
// key below the root and gives nullopt. E.g. "Software\App\" becomes "\Software\App", and an empty
// path becomes "\" and then nullopt.
std::optional<std::string> NormalizeBarLayoutPath(const std::string& Path) {
  std::string path = Path;
  if (path.empty() || path.front() != '\\') path.insert(path.begin(), '\\');
  if (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (path.find_first_not_of('\\') == std::string::npos) return std::nullopt;
  return path;
}

namespace {

// The same test decides both writing and reading, so use counts and recent indexes are stored and
// loaded only when the style isn't standard and the links use recent items.
bool SavesUsage(const TqvBarManager* Manager, const TqvBarItemLinks* Links) {
  return Manager->Style() != bmsStandard && Links->UseRecentItems();
}

// Writes into the key the caller opened. Each user value is written only when its flag is in the
// stored UserDefine byte, so a reader must read that byte first and follow the same flags; Visible
// is stored only for links on bars.
void WriteLink(TRegistry& Registry, const TqvBarManager* Manager, TqvBarItemLink* Link, bool OnBar) {
  Registry.WriteString("ItemName", Link->Item()->Name());
  Registry.WriteBool("BeginGroup", Link->OwnBeginGroup());
  uint8_t userDefine = uint8_t(Link->UserDefine().Bits());
  Registry.WriteBinaryData("UserDefine", &userDefine, 1);
  if (Link->UserDefine().Contains(udCaption)) Registry.WriteString("UserCaption", Link->UserCaption());
  if (Link->UserDefine().Contains(udGlyph)) {
    TMemoryStream stream;
    Link->UserGlyph()->SaveToStream(&stream);
    // The glyph goes through a memory stream and is stored as raw binary of the stream's size.
    Registry.WriteBinaryData("UserGlyph", stream.Memory(), int(stream.Size()));
  }
  if (Link->UserDefine().Contains(udPaintStyle)) Registry.WriteInteger("UserPaintStyle", Link->UserPaintStyle());
  if (Link->UserDefine().Contains(udWidth)) Registry.WriteInteger("UserWidth", Link->UserWidth());
  if (OnBar) Registry.WriteBool("Visible", Link->Visible());
  if (SavesUsage(Manager, Link->Owner())) {
    Registry.WriteInteger("UseCount", Link->UseCount());
    Registry.WriteInteger("RecentIndex", Link->RecentIndex());
  }
}

void WriteLinks(TRegistry& Registry, const TqvBarManager* Manager, const std::string& Key, TqvBarItemLinks* Links,
                bool OnBar) {
  // The count is that of all links, not of the entries written: links skipped below keep their
  // index, so the stored indexes can have gaps and a reader has to look for the ItemLink keys that
  // exist.
  if (!Registry.OpenKey(Key, true)) return;
  Registry.WriteInteger("ItemLinkCount", Links->Count());
  Registry.CloseKey();
  for (int n = 0; n < Links->Count(); ++n) {
    TqvBarItemLink* link = Links->Items(n);
    // A link without a named item could not be found again by ItemByName on loading, so it isn't
    // stored.
    if (!link->Item() || link->Item()->Name().empty()) continue;
    // Each link has its own subkey named by its position, e.g. Bar0\ItemLink3.
    if (!Registry.OpenKey(Key + "\\ItemLink" + std::to_string(n), true)) continue;
    WriteLink(Registry, Manager, link, OnBar);
    Registry.CloseKey();
  }
}

// ReadBar reads back every one of these names.
void WriteBar(TRegistry& Registry, TqvBar* Bar) {
  Registry.WriteString("Caption", Bar->Caption());
  Registry.WriteInteger("DockedDockingStyle", Bar->DockedDockingStyle());
  Registry.WriteInteger("DockedLeft", Bar->DockedLeft());
  Registry.WriteInteger("DockedTop", Bar->DockedTop());
  Registry.WriteBool("OneOnRow", Bar->OneOnRow());
  Registry.WriteInteger("Row", Bar->Row());
  Registry.WriteInteger("FloatLeft", Bar->FloatLeft());
  Registry.WriteInteger("FloatTop", Bar->FloatTop());
  Registry.WriteInteger("FloatClientWidth", Bar->FloatClientWidth());
  Registry.WriteInteger("FloatClientHeight", Bar->FloatClientHeight());
  Registry.WriteInteger("DockingStyle", Bar->DockingStyle());
  Registry.WriteBool("Visible", Bar->Visible());
}

// Registry must have Path open: the subkey names are collected first, the key is closed, and each
// subkey is deleted by its full path; values at Path itself are not touched here.
void DeleteTwoLevels(TRegistry& Registry, const std::string& Path) {
  TStringList keys;
  Registry.GetKeyNames(&keys);
  Registry.CloseKey();
  for (int i = 0; i < keys.Count(); ++i) Registry.DeleteKey(Path + "\\" + keys.Strings(i));
}

template <class F>
void ForEachNamedSubItem(TqvBarManager* Manager, F Action) {
  // Visits sub items with a non-empty name, in item order; the name builds their key, so nameless
  // ones are skipped.
  for (int i = 0; i < Manager->ItemCount(); ++i) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(Manager->Items(i));
    if (subItem && !subItem->Name().empty()) Action(subItem);
  }
}

// --- reading -------------------------------------------------------------------

// The indexes below Count for which Key has a subkey Prefix + index, in
// ascending order: a stored count can be anything, the keys are what is there.
std::vector<int> StoredIndexes(TRegistry& Registry, const std::string& Key, const std::string& Prefix, int Count) {
  std::vector<int> indexes;
  // A key that can't be opened gives no indexes.
  if (!Registry.OpenKeyReadOnly(Key)) return indexes;
  TStringList names;
  Registry.GetKeyNames(&names);
  Registry.CloseKey();
  for (int i = 0; i < names.Count(); ++i) {
    const std::string& name = names.Strings(i);
    // A name must be longer than the prefix and begin with it, ignoring case.
    if (name.size() <= Prefix.size() || !SameText(name.substr(0, Prefix.size()), Prefix)) continue;
    std::string digits = name.substr(Prefix.size());
    // Nine digits at most keeps stoi inside the int range; a suffix with anything but digits, such
    // as "3a", is skipped.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    int index = std::stoi(digits);
    // The round trip through to_string rejects leading zeros, so "ItemLink03" can't stand for 3 as
    // well; a count of zero or less gives no indexes. E.g. count 5 with keys ItemLink0, itemlink2
    // and ItemLink7 gives 0 and 2.
    if (std::to_string(index) == digits && index < Count) indexes.push_back(index);
  }
  // Sorting puts the links back in their stored order, whatever order the key names came in.
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

TqvBarDockingStyle DockingStyleFrom(int Value) {
  // A stored value outside dsNone..dsBottom falls back to dsTop.
  return Value >= dsNone && Value <= dsBottom ? TqvBarDockingStyle(Value) : dsTop;
}

void ReadLink(TRegistry& Registry, TqvBarManager* Manager, TqvBarItemLinks* Links, TqvBarItemLink*& Link,
              bool OnBar) {
  TqvBarItem* item = Manager->ItemByName(Registry.ReadString("ItemName"));
  if (!item || !CanInsertItemInto(Links->OwnerObject(), item)) {
    FreeAndNil(Link);
    return;
  }
  Link->SetItem(item);
  Link->SetBeginGroup(Registry.ReadBool("BeginGroup"));
  uint8_t userDefine = 0;
  // Without a readable one-byte UserDefine, the link keeps its item and its group start but gets
  // no user values.
  if (Registry.ReadBinaryData("UserDefine", &userDefine, 1) != 1) return;
  // Only the low four bits are taken; higher stored bits are dropped.
  TqvBarUserDefine defined = TqvBarUserDefine::FromBits(userDefine & 0x0F);
  if (defined.Contains(udCaption)) Link->SetUserCaption(Registry.ReadString("UserCaption"));
  if (defined.Contains(udGlyph)) {
    // The buffer is sized from the stored data; a negative size gives an empty buffer.
    std::string bytes(size_t(std::max(Registry.GetDataSize("UserGlyph"), 0)), '\0');
    Registry.ReadBinaryData("UserGlyph", bytes.data(), int(bytes.size()));
    TStringStream stream(bytes);
    TOwned<TBitmap> glyph(new TBitmap);
    glyph->LoadFromStream(&stream);
    Link->SetUserGlyph(glyph.get());
  }
  if (defined.Contains(udPaintStyle)) {
    int style = Registry.ReadInteger("UserPaintStyle");
    // A paint style outside psStandard..psCaptionGlyph is ignored, yet its flag is still set
    // below.
    if (style >= psStandard && style <= psCaptionGlyph) Link->SetUserPaintStyle(TqvBarPaintStyle(style));
  }
  if (defined.Contains(udWidth)) Link->SetUserWidth(Registry.ReadInteger("UserWidth"));
  Link->SetUserDefine(defined);
  // Visibility and usage are handed over as loaded state, which ApplyLoadedState in ReadLinks
  // applies afterwards.
  if (OnBar && Registry.ValueExists("Visible")) Link->SetLoadedVisible(Registry.ReadBool("Visible"));
  if (SavesUsage(Manager, Links) && Registry.ValueExists("UseCount") && Registry.ValueExists("RecentIndex"))
    Link->SetLoadedUsage(Registry.ReadInteger("RecentIndex"), std::max(Registry.ReadInteger("UseCount"), 0));
}

void ReadLinks(TRegistry& Registry, TqvBarManager* Manager, const std::string& Key, TqvBarItemLinks* Links,
               bool OnBar) {
  // The links are cleared before the key is opened, so a missing key leaves the collection empty,
  // not unchanged.
  Links->Clear();
  if (!Registry.OpenKeyReadOnly(Key)) return;
  int count = 0;
  try {
    // A count that throws while reading stays 0, so no link is read.
    if (Registry.ValueExists("ItemLinkCount")) count = Registry.ReadInteger("ItemLinkCount");
  } catch (const Exception&) {
    // A malformed count reads as no links.
  }
  Registry.CloseKey();
  // Only existing keys below the stored count are read, in ascending order, and they fill the
  // collection without gaps: count 3 with ItemLink0, ItemLink2 and ItemLink5 reads 0 and 2 as the
  // first and second links.
  for (int n : StoredIndexes(Registry, Key, "ItemLink", count)) {
    std::string linkKey = Key + "\\ItemLink" + std::to_string(n);
    if (!Registry.OpenKeyReadOnly(linkKey)) continue;
    // The link is added first so that ReadLink fills it in place; if ReadLink frees it, link comes
    // back null.
    TqvBarItemLink* link = Links->Add();
    try {
      ReadLink(Registry, Manager, Links, link, OnBar);
    } catch (const Exception&) {
      // The link keeps what was read before the damaged value.
    }
    Registry.CloseKey();
  }
  // Applies the loaded visibility and usage once every link is in place.
  Links->ApplyLoadedState(true);
}

// The values are read in order, so one that throws leaves the rest unread; LoadFromRegistry then
// shows the bar.
void ReadBar(TRegistry& Registry, TqvBarManager* Manager, TqvBar* Bar) {
  Bar->SetCaption(Registry.ReadString("Caption"));
  Bar->SetDockedDockingStyle(DockingStyleFrom(Registry.ReadInteger("DockedDockingStyle")));
  Bar->SetDockedLeft(Registry.ReadInteger("DockedLeft"));
  Bar->SetDockedTop(Registry.ReadInteger("DockedTop"));
  Bar->SetOneOnRow(Registry.ReadBool("OneOnRow"));
  Bar->SetRow(Registry.ReadInteger("Row"));
  Bar->SetFloatLeft(Registry.ReadInteger("FloatLeft"));
  Bar->SetFloatTop(Registry.ReadInteger("FloatTop"));
  Bar->SetFloatClientWidth(Registry.ReadInteger("FloatClientWidth"));
  Bar->SetFloatClientHeight(Registry.ReadInteger("FloatClientHeight"));
  Bar->SetDockingStyle(DockingStyleFrom(Registry.ReadInteger("DockingStyle")));
  bool visible = Registry.ReadBool("Visible");
  // The bars' loading flag is set only for the visibility change and then put back, so a call made
  // inside an outer load keeps that load's state.
  bool wasLoading = Manager->Bars()->Loading();
  Manager->Bars()->SetLoading(true);
  Bar->SetVisible(visible);
  Manager->Bars()->SetLoading(wasLoading);
}

// Each option is set only when its value exists, and the recent-items options only outside the
// standard style, as SaveToRegistry writes them; a setter refreshes the open customization dialog
// only when the value changes.
void ReadOptions(TRegistry& Registry, TqvBarManager* Manager) {
  auto present = [&](const char* name) { return Registry.ValueExists(name); };
  if (Manager->Style() != bmsStandard) {
    if (present("MenusShowRecentItemsFirst"))
      Manager->SetMenusShowRecentItemsFirst(Registry.ReadBool("MenusShowRecentItemsFirst"));
    if (present("ShowFullMenusAfterDelay"))
      Manager->SetShowFullMenusAfterDelay(Registry.ReadBool("ShowFullMenusAfterDelay"));
  }
  if (present("LargeIcons")) Manager->SetLargeIcons(Registry.ReadBool("LargeIcons"));
  if (present("MenuAnimations")) {
    int animations = Registry.ReadInteger("MenuAnimations");
    // An animation value outside maNone..maSlide is ignored.
    if (animations >= maNone && animations <= maSlide) Manager->SetMenuAnimations(TqvBarMenuAnimations(animations));
  }
  if (present("ShowHint")) Manager->SetShowHint(Registry.ReadBool("ShowHint"));
  if (present("ShowShortCutInHint")) Manager->SetShowShortCutInHint(Registry.ReadBool("ShowShortCutInHint"));
}

}  // namespace

// An empty or all-backslash path saves nothing. The key is opened (created if needed), its subkeys
// are deleted so that bars and sub items now gone leave no entries, and it is opened again because
// DeleteTwoLevels closes it.
void TqvBarManager::SaveToRegistry(const std::string& Path) {
  std::optional<std::string> path = NormalizeBarLayoutPath(Path);
  if (Path.empty() || !path) return;
  TRegistry registry;
  if (!registry.OpenKey(*path, true)) return;
  DeleteTwoLevels(registry, *path);
  if (!registry.OpenKey(*path, true)) return;
  if (FStyle != bmsStandard) {
    registry.WriteBool("MenusShowRecentItemsFirst", FMenusShowRecentItemsFirst);
    registry.WriteBool("ShowFullMenusAfterDelay", FShowFullMenusAfterDelay);
  }
  registry.WriteBool("LargeIcons", FLargeIcons);
  registry.WriteInteger("MenuAnimations", FMenuAnimations);
  registry.WriteBool("ShowHint", FShowHint);
  registry.WriteBool("ShowShortCutInHint", FShowShortCutInHint);
  // A bar whose key can't be opened is skipped but still counted in BarCount.
  registry.WriteInteger("BarCount", FBars->Count());
  registry.CloseKey();
  for (int i = 0; i < FBars->Count(); ++i) {
    // E.g. "\Software\App\Bar0".
    std::string key = *path + "\\Bar" + std::to_string(i);
    if (!registry.OpenKey(key, true)) continue;
    WriteBar(registry, FBars->Items(i));
    registry.CloseKey();
    // WriteLinks opens keys of its own, so the bar key is closed first.
    WriteLinks(registry, this, key, FBars->Items(i)->ItemLinks(), true);
  }
  ForEachNamedSubItem(this, [&](TCustomqvBarSubItem* subItem) {
    // Sub item links sit beside the bar keys under SubItem_ and the sub item's name, and store no
    // Visible.
    WriteLinks(registry, this, *path + "\\SubItem_" + subItem->Name(), subItem->ItemLinks(), false);
  });
}

// Keys are only opened read-only, so loading never creates them; the update lock lasts until the
// function returns.
void TqvBarManager::LoadFromRegistry(const std::string& Path) {
  std::optional<std::string> path = NormalizeBarLayoutPath(Path);
  if (Path.empty() || !path) return;
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(*path)) return;
  TqvBarUpdateLock lock(this);
  try {
    ReadOptions(registry, this);
  } catch (const Exception&) {
    // The options stay as far as they were read.
  }
  // Without BarCount no bar is touched: visibility and links stay as they were.
  if (registry.ValueExists("BarCount")) {
    int count = 0;
    try {
      count = registry.ReadInteger("BarCount");
    } catch (const Exception&) {
      count = 0;
    }
    // The root key is closed because StoredIndexes and ReadLinks open keys of their own.
    registry.CloseKey();
    // Every bar is hidden first, so a bar with no stored entry stays hidden.
    for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetVisible(false);
    for (int i : StoredIndexes(registry, *path, "Bar", count)) {
      std::string key = *path + "\\Bar" + std::to_string(i);
      // Stored bars match existing ones by index, and an index past the end adds a single bar:
      // with 2 bars and indexes 0, 1 and 4, index 4 fills a new third bar.
      TqvBar* bar = i < FBars->Count() ? FBars->Items(i) : FBars->Add();
      bool wasLocked = bar->UpdateLocked();
      // The bar's updates stay locked while its links and values change, and its former lock state
      // comes back afterwards.
      bar->SetUpdateLocked(true);
      // The links are read before ReadBar sets the visibility, so a bar is shown with its links
      // already in place.
      ReadLinks(registry, this, key, bar->ItemLinks(), true);
      try {
        // A bar key that can't be opened is treated as a damaged entry.
        if (!registry.OpenKeyReadOnly(key)) throw Exception(key);
        ReadBar(registry, this, bar);
      } catch (const Exception&) {
        // A bar whose entry fails is shown, keeping the values read before the failure.
        bar->SetVisible(true);
      }
      registry.CloseKey();
      bar->SetUpdateLocked(wasLocked);
    }
  }
  registry.CloseKey();
  ForEachNamedSubItem(this, [&](TCustomqvBarSubItem* subItem) {
    std::string key = *path + "\\SubItem_" + subItem->Name();
    // Only sub items with a stored key are read; the others keep their links, which ReadLinks
    // would otherwise clear.
    if (registry.KeyExists(key)) ReadLinks(registry, this, key, subItem->ItemLinks(), false);
  });
}
