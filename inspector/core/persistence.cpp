// Where the inspector with rows keeps its line order and layout: the form
// property "Data" (the line order by row name) and, with ioStoreToRegistry,
// the user's registry (band width, divider, category rows, line order and
// each row's height and visibility).
// Unit qvInspct.
#include <algorithm>
#include <vector>

#include "editors/framework/reg_ini_wrapper.h"
#include "inspector/core/row_inspector.h"
#include "inspector/core/node_order.h"
#include "platform/core/filer.h"
#include "platform/core/ident.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/core/update_guard.h"
#include "platform/os/reg_ini_file.h"
#include "platform/os/registry_path.h"

namespace {

// The name a line is stored by: its row's, or none.
std::string StoredName(const TCustomqvInspectorControl* Inspector, TqvInspectorNode* Node) {
  TqvInspectorRow* row = Inspector->GetNodeRow(Node);
  return row ? row->StoredName() : std::string();
}

// Compared without case, as component names are.
TqvInspectorRow* FindStoredRow(const TCustomqvInspectorControl* Inspector, const std::string& Name) {
  for (int i = 0; i < Inspector->RowCount(); ++i)
    if (SameText(Inspector->Rows(i)->StoredName(), Name)) return Inspector->Rows(i);
  return nullptr;
}

// Every line, shown or not, in pre-order.
TqvInspectorNode* NextInPreOrder(const TCustomqvInspector* Inspector, TqvInspectorNode* Node) {
  if (Node->HasChildren()) return Node->Items(0);
  for (; Node; Node = Node->Parent()) {
    if (Node->IsLast()) continue;
    return Node->Parent() ? Node->Parent()->Items(Node->Index() + 1) : Inspector->Items(Node->Index() + 1);
  }
  return nullptr;
}

std::string CategoriesKey(const std::string& Path) { return Path + "\\Categories"; }
std::string RowKey(const std::string& Path, TqvInspectorRow* Row) { return Path + "\\Rows\\" + Row->StoredName(); }

}  // namespace

// --- the line order ----------------------------------------------------------------

void TCustomqvInspectorControl::DefineProperties(TFiler* Filer) {
  TCustomqvInspector::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
      Count() > 0 && CanStoreData());
}

void TCustomqvInspectorControl::WriteData(TStream* Stream) {
  const int64_t start = Stream->Position();
  WriteNodeOrderInt(Stream, 0);
  WriteNodeOrderInt(Stream, Count());
  for (int i = 0; i < Count(); ++i) WriteNodeRecords(Stream, Items(i));
  const int64_t expandedAt = Stream->Position();
  WriteNodeOrderInt(Stream, 0);
  int expanded = 0;
  for (TqvInspectorNode* node = Items(0); node; node = NextInPreOrder(this, node))
    if (node->Expanded()) {
      WriteNodeOrderRecord(Stream, 0, StoredName(this, node));
      ++expanded;
    }
  const int64_t end = Stream->Position();
  Stream->SetPosition(expandedAt);
  WriteNodeOrderInt(Stream, expanded);
  Stream->SetPosition(start);
  WriteNodeOrderInt(Stream, int32_t(end - start - 4));
  Stream->SetPosition(end);
}

void TCustomqvInspectorControl::WriteNodeRecords(TStream* Stream, TqvInspectorNode* Node) {
  WriteNodeOrderRecord(Stream, Node->Count(), StoredName(this, Node));
  for (int i = 0; i < Node->Count(); ++i) WriteNodeRecords(Stream, Node->Items(i));
}

void TCustomqvInspectorControl::ReadData(TStream* Stream) {
  FPendingNodeOrder.clear();
  uint8_t sizeBytes[4];
  if (Stream->Read(sizeBytes, 4) != 4) return;
  const int32_t size = int32_t(uint32_t(sizeBytes[0]) | uint32_t(sizeBytes[1]) << 8 | uint32_t(sizeBytes[2]) << 16 |
                               uint32_t(sizeBytes[3]) << 24);
  // A size beyond the bytes there is a cut value: none of it is kept.
  if (size <= 0 || size > Stream->Size() - Stream->Position()) return;
  FPendingNodeOrder.resize(size_t(size));
  FPendingNodeOrder.resize(size_t(Stream->Read(FPendingNodeOrder.data(), size)));
}

// A value that does not read whole moves no line; one that does stops at
// the first name without a row, keeping what moved.
void TCustomqvInspectorControl::ApplyStoredNodes() {
  if (!NodeOrderReadsWhole(FPendingNodeOrder)) return;
  TqvNodeOrderReader reader(FPendingNodeOrder);
  TUpdateGuard update(this);
  if (!ApplyStoredLines(reader) || reader.AtEnd()) return;
  FullCollapse();
  ApplyStoredExpansion(reader);
}

// Each stored line becomes the last of its level, below the line of the
// record it follows; a row without a line takes its records' subtree along.
bool TCustomqvInspectorControl::ApplyStoredLines(TqvNodeOrderReader& Reader) {
  struct TLevel {
    TqvInspectorNode* Parent;  // none at the top level
    int Left;
    bool Skipped;
  };
  int roots = 0;
  if (!Reader.ReadCount(roots)) return false;
  std::vector<TLevel> levels{{nullptr, roots, false}};
  while (!levels.empty()) {
    if (levels.back().Left == 0) {
      levels.pop_back();
      continue;
    }
    --levels.back().Left;
    const TLevel level = levels.back();
    std::string name;
    int children = 0;
    if (!Reader.ReadRecord(name, &children)) return false;
    TqvInspectorRow* row = FindStoredRow(this, name);
    if (!row) return false;
    TqvInspectorNode* node = level.Skipped ? nullptr : row->Node();
    if (node && level.Parent) node->MoveTo(level.Parent, 1);
    else if (node) node->MoveTo(Items(0), 0);
    levels.push_back({node, children, !node});
  }
  return true;
}

void TCustomqvInspectorControl::ApplyStoredExpansion(TqvNodeOrderReader& Reader) {
  int expanded = 0;
  if (!Reader.ReadCount(expanded)) return;
  for (int i = 0; i < expanded; ++i) {
    std::string name;
    if (!Reader.ReadRecord(name, nullptr)) return;
    TqvInspectorRow* row = FindStoredRow(this, name);
    if (!row) return;
    if (row->Node()) row->Node()->SetExpanded(true);
  }
}

void TCustomqvInspectorControl::SaveToStream(TStream* Stream) { WriteData(Stream); }

void TCustomqvInspectorControl::LoadFromStream(TStream* Stream) {
  for (TqvInspectorRow* row : std::vector<TqvInspectorRow*>(FRows))
    if (!IsInComplexRow(row)) row->SetVisible(true);
  ReadData(Stream);
  ApplyStoredNodes();
  FPendingNodeOrder.clear();
}

// --- the registry layout -----------------------------------------------------------

void TCustomqvInspectorControl::LoadLayoutFromRegistry() {
  if (Options().Contains(ioStoreToRegistry) && !ComponentState().Contains(csDesigning) && !FRegistryPath.empty())
    LoadFromRegistry(FRegistryPath);
}

void TCustomqvInspectorControl::SaveLayoutToRegistry() {
  if (Options().Contains(ioStoreToRegistry) && !ComponentState().Contains(csDesigning) && !FRegistryPath.empty())
    SaveToRegistry(FRegistryPath);
}

void TCustomqvInspectorControl::LoadFromRegistry(const std::string& Path) {
  const std::optional<std::string> path = LayoutRegistryPath(Path);
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  if (!path || !registry->OpenKey(*path, false)) return;
  registry->CloseKey();
  LoadFromRegIniFile(registry.get(), *path);
}

void TCustomqvInspectorControl::SaveToRegistry(const std::string& Path) {
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  SaveToRegIniFile(registry.get(), Path);
}

void TCustomqvInspectorControl::LoadFromRegIniFile(TObject* Object, const std::string& Path) {
  TqvRegIniWrapper wrapper;
  wrapper.SetRegIniObject(Object);
  TUpdateGuard update(this);
  LoadFromRegIni(&wrapper, NormalizedRegistryPath(Path));
}

void TCustomqvInspectorControl::SaveToRegIniFile(TObject* Object, const std::string& Path) {
  // The whole file or the user's root: every section would be erased, and
  // the layout put among every program's keys.
  const std::optional<std::string> path = LayoutRegistryPath(Path);
  if (!path) return;
  TqvRegIniWrapper wrapper;
  wrapper.SetRegIniObject(Object);
  wrapper.EraseSectionsWithPrefix(*path);
  SaveToRegIni(&wrapper, *path);
}

void TCustomqvInspectorControl::LoadFromRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) {
  LoadStoredCategories(Wrapper, Path);
  if (const int size = Wrapper->ReadBinaryData(Path, "Nodes", 0, nullptr); size > 0) {
    std::string bytes(size_t(size), '\0');
    bytes.resize(size_t(std::max(0, Wrapper->ReadBinaryData(Path, "Nodes", size, bytes.data()))));
    TStringStream stream(std::move(bytes));
    LoadFromStream(&stream);
  }
  for (TqvInspectorRow* row : std::vector<TqvInspectorRow*>(FRows)) {
    const std::string key = RowKey(Path, row);
    row->SetRowHeight(Wrapper->ReadInteger(key, "RowHeight", -1));
    row->SetVisible(Wrapper->ReadBool(key, "Visible", row->Visible()));
  }
  TCustomqvInspector::LoadFromRegIni(Wrapper, Path);
}

// Category rows the registry does not list go; listed ones are made hidden,
// the line order shows them. A listed name is a component name only when it
// is a valid identifier nobody else uses: the registry is anyone's to edit.
void TCustomqvInspectorControl::LoadStoredCategories(TqvRegIniWrapper* Wrapper, const std::string& Path) {
  const std::string key = CategoriesKey(Path);
  TStringList names;
  Wrapper->ReadSection(key, &names);
  for (int i = RowCount() - 1; i >= 0; --i) {
    TqvInspectorRow* row = Rows(i);
    if (row->IsCategory() && names.IndexOf(row->Name()) < 0) {
      row->SetVisible(false);
      row->Free();
    }
  }
  for (int i = 0; i < names.Count(); ++i) {
    const std::string name = names.Strings(i);
    if (FindRow(name) || !IsValidIdent(name)) continue;
    TqvInspectorRow* row = AddRow(GetDefaultRowClass());
    try {
      row->SetName(name);
    } catch (const EComponentError&) {
      row->Free();
      continue;
    }
    row->SetIsCategory(true);
    row->SetVisible(false);
    row->SetCaption(Wrapper->ReadString(key, name, name));
  }
}

void TCustomqvInspectorControl::SaveToRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) {
  TCustomqvInspector::SaveToRegIni(Wrapper, Path);
  const std::string categories = CategoriesKey(Path);
  Wrapper->EraseSection(categories);
  for (TqvInspectorRow* row : FRows)
    if (row->IsCategory()) Wrapper->WriteString(categories, row->Name(), row->Caption());
  TMemoryStream nodes;
  SaveToStream(&nodes);
  Wrapper->WriteBinaryData(Path, "Nodes", int(nodes.Size()), nodes.Memory());
  for (TqvInspectorRow* row : FRows) {
    const std::string key = RowKey(Path, row);
    Wrapper->WriteInteger(key, "RowHeight", row->RowHeightAssigned() ? row->RowHeight() : -1);
    Wrapper->WriteBool(key, "Visible", row->Visible());
  }
}
