// The manager's layout in the registry: options, bars, named sub items and
// their links. A stored layout is outside input: a missing or malformed bar
// entry shows that bar and goes on, a failing link entry stays as far as it
// was read, and loading never writes.
// Unit qvBar.
#include <algorithm>
#include <memory>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/layout_writer.h"
#include "bars/manager/manager.h"
#include "bars/manager/layout_reading.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/registry.h"
#include "platform/os/registry_path.h"

namespace {

// Stored usage (use count and recent index) belongs only to links that use recent items under a
// non-standard style; ReadLink applies stored usage only when this holds.
bool SavesUsage(const TqvBarManager* Manager, const TqvBarItemLinks* Links) {
  return Manager->Style() != bmsStandard && Links->UseRecentItems();
}

// Sections are keys below the layout's path.
class TRegistryLayoutWriter : public TqvBarLayoutWriter {
public:
  // Holds Registry by reference, so the registry object must outlive the writer; Path is the
  // layout's root key.
  TRegistryLayoutWriter(TRegistry& Registry, std::string Path) : FRegistry(Registry), FPath(std::move(Path)) {}

  // Closes the key open before, then opens or creates Path plus each part joined by backslashes:
  // Section {"Bar0", "ItemLink2"} under "\Root" opens "\Root\Bar0\ItemLink2". The values written
  // next go into that key.
  bool OpenSection(const std::vector<std::string>& Section) override {
    FRegistry.CloseKey();
    std::string key = FPath;
    for (const std::string& part : Section) key += "\\" + part;
    return FRegistry.OpenKey(key, true);
  }
  void WriteString(const std::string& Name, const std::string& Value) override { FRegistry.WriteString(Name, Value); }
  void WriteInteger(const std::string& Name, int Value) override { FRegistry.WriteInteger(Name, Value); }
  void WriteBool(const std::string& Name, bool Value) override { FRegistry.WriteBool(Name, Value); }
  // One raw byte; ReadLink reads back exactly one byte and keeps its low four bits.
  void WriteUserDefine(unsigned char Value) override { FRegistry.WriteBinaryData("UserDefine", &Value, 1); }
  // The bitmap is serialised into memory first, then stored whole as one binary value.
  void WriteUserGlyph(TBitmap* Glyph) override {
    TMemoryStream stream;
    Glyph->SaveToStream(&stream);
    FRegistry.WriteBinaryData("UserGlyph", stream.Memory(), int(stream.Size()));
  }

private:
  TRegistry& FRegistry;
  std::string FPath;
};

// Sub items with an empty name are skipped, since their key "SubItem_" plus the name needs a name
// to tell them apart.
template <class F>
void ForEachNamedSubItem(TqvBarManager* Manager, F Action) {
  for (int i = 0; i < Manager->ItemCount(); ++i) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(Manager->Items(i));
    if (subItem && !subItem->Name().empty()) Action(subItem);
  }
}

// --- reading -------------------------------------------------------------------

// The indexes below Count of Key's subkeys Prefix + index.
std::vector<int> StoredIndexes(TRegistry& Registry, const std::string& Key, const std::string& Prefix, int Count) {
  // An unopenable key gives no indexes. The key is closed again before the names are filtered, so
  // callers open their own keys afterwards.
  if (!Registry.OpenKeyReadOnly(Key)) return {};
  TStringList names;
  Registry.GetKeyNames(&names);
  Registry.CloseKey();
  return StoredIndexes(names, Prefix, Count);
}

// An item name that matches no item removes the just-added link through FreeAndNil. The values
// that follow are read one by one, so an exception keeps everything set before it.
void ReadLink(TRegistry& Registry, TqvBarManager* Manager, TqvBarItemLinks* Links, TqvBarItemLink*& Link,
              bool OnBar) {
  TqvBarItem* item = StoredLinkItem(Manager, Links, Registry.ReadString("ItemName"));
  if (!item) {
    FreeAndNil(Link);
    return;
  }
  Link->SetItem(item);
  Link->SetBeginGroup(Registry.ReadBool("BeginGroup"));
  uint8_t userDefine = 0;
  // Without a full one-byte UserDefine the link keeps only its item and group flag.
  if (Registry.ReadBinaryData("UserDefine", &userDefine, 1) != 1) return;
  // Only the low four bits count: a stored 0x35 yields the bits of 0x05.
  TqvBarUserDefine defined = TqvBarUserDefine::FromBits(userDefine & 0x0F);
  if (defined.Contains(udCaption)) Link->SetUserCaption(Registry.ReadString("UserCaption"));
  if (defined.Contains(udGlyph)) {
    // A negative data size is clamped to zero, giving an empty buffer.
    std::string bytes(size_t(std::max(Registry.GetDataSize("UserGlyph"), 0)), '\0');
    Registry.ReadBinaryData("UserGlyph", bytes.data(), int(bytes.size()));
    TStringStream stream(bytes);
    TOwned<TBitmap> glyph(new TBitmap);
    glyph->LoadFromStream(&stream);
    Link->SetUserGlyph(glyph.get());
  }
  if (defined.Contains(udPaintStyle)) ApplyStoredPaintStyle(Link, Registry.ReadInteger("UserPaintStyle"));
  if (defined.Contains(udWidth)) Link->SetUserWidth(Registry.ReadInteger("UserWidth"));
  Link->SetUserDefine(defined);
  // Stored visibility is kept only for links on bars, and an absent value leaves the link as it
  // is.
  if (OnBar && Registry.ValueExists("Visible")) Link->SetLoadedVisible(Registry.ReadBool("Visible"));
  // Both values must be present; a negative use count is clamped to zero.
  if (SavesUsage(Manager, Links) && Registry.ValueExists("UseCount") && Registry.ValueExists("RecentIndex"))
    Link->SetLoadedUsage(Registry.ReadInteger("RecentIndex"), std::max(Registry.ReadInteger("UseCount"), 0));
}

void ReadLinks(TRegistry& Registry, TqvBarManager* Manager, const std::string& Key, TqvBarItemLinks* Links,
               bool OnBar) {
  // Cleared first, so an unopenable key leaves the list empty rather than unchanged.
  Links->Clear();
  if (!Registry.OpenKeyReadOnly(Key)) return;
  int count = 0;
  try {
    if (Registry.ValueExists("ItemLinkCount")) count = Registry.ReadInteger("ItemLinkCount");
  } catch (const Exception&) {
    // A malformed count reads as no links.
  }
  // Closed before StoredIndexes opens the same key again.
  Registry.CloseKey();
  for (int n : StoredIndexes(Registry, Key, "ItemLink", count)) {
    std::string linkKey = Key + "\\ItemLink" + std::to_string(n);
    // A listed subkey that will not open is skipped without adding a link.
    if (!Registry.OpenKeyReadOnly(linkKey)) continue;
    TqvBarItemLink* link = Links->Add();
    try {
      ReadLink(Registry, Manager, Links, link, OnBar);
    } catch (const Exception&) {
      // The link keeps what was read before the damaged value.
    }
    Registry.CloseKey();
  }
  // Runs once every link has been read, so the loaded state is applied to the complete list.
  Links->ApplyLoadedState(true);
}

// An absent value gives an empty name.
std::string StoredName(TRegistry& Registry, const std::string& Value) {
  return Registry.ValueExists(Value) ? Registry.ReadString(Value) : std::string();
}

// Every value is read without a presence check, so a missing one throws to LoadFromRegistry, which
// then shows the bar. The docked position is set before the current dock control.
void ReadBar(TRegistry& Registry, TqvBarManager* Manager, TqvBar* Bar) {
  Bar->SetCaption(Registry.ReadString("Caption"));
  Bar->SetDockedDockControl(StoredDockControl(Manager, StoredName(Registry, "DockedDockControl")));
  Bar->SetDockedDockingStyle(StoredDockingStyle(Registry.ReadInteger("DockedDockingStyle")));
  Bar->SetDockedLeft(Registry.ReadInteger("DockedLeft"));
  Bar->SetDockedTop(Registry.ReadInteger("DockedTop"));
  Bar->SetOneOnRow(Registry.ReadBool("OneOnRow"));
  Bar->SetRow(Registry.ReadInteger("Row"));
  Bar->SetFloatLeft(Registry.ReadInteger("FloatLeft"));
  Bar->SetFloatTop(Registry.ReadInteger("FloatTop"));
  Bar->SetFloatClientWidth(Registry.ReadInteger("FloatClientWidth"));
  Bar->SetFloatClientHeight(Registry.ReadInteger("FloatClientHeight"));
  Bar->SetDockControl(StoredDockControl(Manager, StoredName(Registry, "DockControl")));
  Bar->SetDockingStyle(StoredDockingStyle(Registry.ReadInteger("DockingStyle")));
  bool visible = Registry.ReadBool("Visible");
  // The bar list's loading flag is put back as it was after the visibility is set.
  bool wasLoading = Manager->Bars()->Loading();
  Manager->Bars()->SetLoading(true);
  Bar->SetVisible(visible);
  Manager->Bars()->SetLoading(wasLoading);
}

// Each option is applied only when its value is present. The two recent-items options apply only
// under a non-standard style, the same condition SavesUsage uses.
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
    // A stored value outside maNone to maSlide is dropped and the current animation stays.
    if (animations >= maNone && animations <= maSlide) Manager->SetMenuAnimations(TqvBarMenuAnimations(animations));
  }
  if (present("ShowHint")) Manager->SetShowHint(Registry.ReadBool("ShowHint"));
  if (present("ShowShortCutInHint")) Manager->SetShowShortCutInHint(Registry.ReadBool("ShowShortCutInHint"));
}

}  // namespace

// OpenClearedLayoutKey yields the path to write below, or nothing, in which case nothing is saved.
void TqvBarManager::SaveToRegistry(const std::string& Path) {
  TRegistry registry;
  std::optional<std::string> path = OpenClearedLayoutKey(registry, Path);
  if (!path) return;
  TRegistryLayoutWriter writer(registry, *path);
  WriteBarLayout(writer, this);
}

// The path must normalise and its key must already exist; nothing is created or written.
void TqvBarManager::LoadFromRegistry(const std::string& Path) {
  std::optional<std::string> path = LayoutRegistryPath(Path);
  if (!path) return;
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(*path)) return;
  // The update lock spans the whole load.
  TqvBarUpdateLock lock(this);
  try {
    ReadOptions(registry, this);
  } catch (const Exception&) {
    // The options stay as far as they were read.
  }
  // Without a BarCount value the bars are left untouched.
  if (registry.ValueExists("BarCount")) {
    int count = 0;
    try {
      count = registry.ReadInteger("BarCount");
    } catch (const Exception&) {
      count = 0;
    }
    // The root key is closed before StoredIndexes reopens it.
    registry.CloseKey();
    // Every bar is hidden first: a bar with no stored entry stays hidden, and each read bar gets
    // its stored visibility.
    for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetVisible(false);
    for (int i : StoredIndexes(registry, *path, "Bar", count)) {
      std::string key = *path + "\\Bar" + std::to_string(i);
      // A stored index beyond the existing bars appends one: with 2 bars, stored Bar3 is read into
      // the new bar at index 2.
      TqvBar* bar = i < FBars->Count() ? FBars->Items(i) : FBars->Add();
      // The bar's own update lock is restored afterwards.
      bool wasLocked = bar->UpdateLocked();
      bar->SetUpdateLocked(true);
      // The links are read first; ReadLinks closes its keys, and the bar's key is then opened on
      // its own.
      ReadLinks(registry, this, key, bar->ItemLinks(), true);
      try {
        // An unopenable key is handled like a malformed entry, showing the bar.
        if (!registry.OpenKeyReadOnly(key)) throw Exception(key);
        ReadBar(registry, this, bar);
      } catch (const Exception&) {
        bar->SetVisible(true);
      }
      registry.CloseKey();
      bar->SetUpdateLocked(wasLocked);
    }
  }
  // Closed before the sub item pass, which checks full paths with KeyExists.
  registry.CloseKey();
  ForEachNamedSubItem(this, [&](TCustomqvBarSubItem* subItem) {
    std::string key = *path + "\\SubItem_" + subItem->Name();
    // A sub item with no stored key keeps its current links, whereas a bar's links are always
    // cleared by ReadLinks.
    if (registry.KeyExists(key)) ReadLinks(registry, this, key, subItem->ItemLinks(), false);
  });
}
