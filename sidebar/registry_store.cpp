// Storing the groups and items in the registry. The stored layout is
// outside input: every value is read with a check and the current value as
// its default, a group or item whose key is missing is skipped, and the
// counts are taken only as far as keys exist. A layout that could not be
// read whole is not written back at the end, so it is never replaced by
// the part that loaded.
// Unit qvsbar.
#include <algorithm>
#include <map>

#include "platform/controls/application.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/core/update_guard.h"
#include "platform/os/registry.h"
#include "platform/os/registry_path.h"
#include "sidebar/side_bar.h"
#include "sidebar/item_store.h"

namespace {

bool HasValue(const TRegistry& Registry, const std::string& Name, TRegDataType Type) {
  return Registry.ValueExists(Name) && Registry.GetDataType(Name) == Type;
}

std::string ReadString(const TRegistry& Registry, const std::string& Name, const std::string& Default) {
  return HasValue(Registry, Name, rdString) ? Registry.ReadString(Name) : Default;
}

int ReadInteger(const TRegistry& Registry, const std::string& Name, int Default) {
  return HasValue(Registry, Name, rdInteger) ? Registry.ReadInteger(Name) : Default;
}

// The subkeys named Prefix followed by a number below Count, by number.
std::map<int, std::string> NumberedKeys(const TRegistry& Registry, const std::string& Prefix, int Count) {
  std::map<int, std::string> keys;
  TStringList names;
  Registry.GetKeyNames(&names);
  for (int i = 0; i < names.Count(); ++i) {
    std::string name = names.Strings(i);
    // The registry finds key names whatever their case.
    if (name.size() <= Prefix.size() || name.size() > Prefix.size() + 9) continue;
    if (!SameText(name.substr(0, Prefix.size()), Prefix)) continue;
    std::string digits = name.substr(Prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (digits.size() > 1 && digits[0] == '0') continue;
    int number = std::stoi(digits);
    if (number < Count) keys.emplace(number, name);
  }
  return keys;
}

std::string GroupKey(const std::string& Path, int Group) { return Path + "\\Group" + std::to_string(Group); }

std::string ItemKey(const std::string& Path, int Group, int Item) {
  return GroupKey(Path, Group) + "\\Item" + std::to_string(Item);
}

}  // namespace

// --- saving ---------------------------------------------------------------------------

void TqvSideBar::SaveLayoutIfAsked() {
  if (!FStoreInRegistry || FRegistryPath.empty() || ComponentState().Contains(csDesigning)) return;
  if (FRegistryLoadIncomplete) return;
  SaveToRegistry(FRegistryPath);
}

void TqvSideBar::SaveToRegistry(const std::string& Path) {
  TOwned<TRegistry> registry(new TRegistry);
  std::optional<std::string> path = OpenClearedLayoutKey(*registry, Path);
  if (!path) return;
  registry->WriteInteger("GroupCount", FGroups->Count());
  registry->CloseKey();
  for (int n = 0; n < FGroups->Count(); ++n) SaveGroup(*registry, *path, n);
  // A layout that cannot reach the disk is reported, not just left unsaved.
  registry->Store().Flush();
}

void TqvSideBar::SaveGroup(TRegistry& Registry, const std::string& Path, int Index) {
  TqvSideGroup* group = FGroups->Items(Index);
  TqvSideBarItems* items = group->Items();
  if (Registry.OpenKey(GroupKey(Path, Index), true)) {
    Registry.WriteString("Caption", group->Caption());
    Registry.WriteInteger("IconType", group->IconType());
    Registry.WriteInteger("ItemCount", items->Count());
    Registry.CloseKey();
  }
  for (int m = 0; m < items->Count(); ++m) {
    if (!Registry.OpenKey(ItemKey(Path, Index, m), true)) continue;
    TqvSideBarItem* item = items->Items(m);
    Registry.WriteString("Caption", item->Caption());
    Registry.WriteString("CustomData", item->CustomData());
    Registry.WriteString("Hint", item->Hint());
    Registry.WriteBool("IsDefault", item->IsDefault());
    Registry.WriteInteger("LargeImage", item->LargeImage());
    Registry.WriteInteger("SmallImage", item->SmallImage());
    Registry.WriteInteger("Tag", item->Tag());
    if (item->StoredItem()) Registry.WriteString("StoredItem", item->StoredItem()->Name());
    Registry.CloseKey();
  }
}

// --- loading --------------------------------------------------------------------------

void TqvSideBar::LoadFromRegistry(const std::string& Path) {
  std::optional<std::string> path = LayoutRegistryPath(Path);
  try {
    TOwned<TRegistry> registry(new TRegistry);
    if (!path || !registry->OpenKeyReadOnly(*path)) return;
    int count = ReadInteger(*registry, "GroupCount", 0);
    if (count <= 0) return;
    std::map<int, std::string> keys = NumberedKeys(*registry, "Group", count);
    FRegistryLoadIncomplete = int(keys.size()) != count;
    if (keys.empty()) return;
    TUpdateGuard<TCollection> guard(FGroups.get());
    FGroups->Clear();
    for (const auto& [number, name] : keys) {
      if (registry->OpenKeyReadOnly(*path + "\\" + name))
        LoadGroup(*registry, *path + "\\" + name, FGroups->Add());
      else
        FRegistryLoadIncomplete = true;
    }
  } catch (const Exception&) {
    FRegistryLoadIncomplete = true;
    HandleApplicationException(this);
  }
}

// Registry's current key is the group's.
void TqvSideBar::LoadGroup(TRegistry& Registry, const std::string& Key, TqvSideGroup* Group) {
  Group->SetCaption(ReadString(Registry, "Caption", Group->Caption()));
  int iconType = ReadInteger(Registry, "IconType", Group->IconType());
  if (iconType == qvsgLargeIcon || iconType == qvsgSmallIcon) Group->SetIconType(TqvSideGroupIconType(iconType));
  int count = ReadInteger(Registry, "ItemCount", 0);
  if (count <= 0) return;
  std::map<int, std::string> keys = NumberedKeys(Registry, "Item", count);
  if (int(keys.size()) != count) FRegistryLoadIncomplete = true;
  for (const auto& [number, name] : keys) {
    if (Registry.OpenKeyReadOnly(Key + "\\" + name))
      LoadItem(Registry, Key + "\\" + name, Group->Items()->Add());
    else
      FRegistryLoadIncomplete = true;
  }
}

// Through the item's setters, so a stored item's values are taken and
// IsDefault decides which the item shows.
void TqvSideBar::LoadItem(TRegistry& Registry, const std::string& Key, TqvSideBarItem* Item) {
  if (FStore) Item->SetStoredItem(FStore->FindStoredItem(ReadString(Registry, "StoredItem", "")));
  Item->SetCaption(ReadString(Registry, "Caption", Item->Caption()));
  Item->SetCustomData(ReadString(Registry, "CustomData", Item->CustomData()));
  Item->SetHint(ReadString(Registry, "Hint", Item->Hint()));
  Item->SetIsDefault(ReadInteger(Registry, "IsDefault", Item->IsDefault()) != 0);
  Item->SetLargeImage(ReadInteger(Registry, "LargeImage", Item->LargeImage()));
  Item->SetSmallImage(ReadInteger(Registry, "SmallImage", Item->SmallImage()));
  Item->SetTag(ReadInteger(Registry, "Tag", Item->Tag()));
}
