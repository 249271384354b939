#include <charconv>

#include "platform/core/collection.h"
#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/core/streams.h"

void TComponent::WriteState(TWriter* Writer) { Writer->WriteComponent(this); }

TWriter::TWriter() = default;
TWriter::~TWriter() = default;

std::string WriteComponentText(TComponent* Root) {
  TWriter writer;
  writer.WriteRootComponent(Root);
  return writer.Text();
}

void TWriter::WriteRootComponent(TComponent* Root) {
  FRoot = Root;
  Root->WriteState(this);
}

void TWriter::WriteComponent(TComponent* Component) {
  FText.append(size_t(FIndent) * 2, ' ');
  FText += "object " + Component->Name() + ": " + Component->ClassName() + "\n";
  ++FIndent;
  WriteProperties(Component, "");
  Component->GetChildren([this](TComponent* child) { child->WriteState(this); }, FRoot);
  --FIndent;
  FText.append(size_t(FIndent) * 2, ' ');
  FText += "end\n";
}

void TWriter::WriteProperties(TPersistent* Instance, const std::string& Prefix) {
  for (const TPropInfo* info : Instance->ClassType()->Properties())
    if (info->IsStored(Instance) && !(info->Name == "Name" && Prefix.empty() && Is<TComponent>(Instance)))
      WriteProperty(Instance, *info, Prefix);
  std::string saved = FPrefix;
  FPrefix = Prefix;
  Instance->DefineProperties(this);
  FPrefix = saved;
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Info, const std::string& Prefix) {
  std::string name = Prefix + Info.Name;
  if (Info.Kind == TTypeKind::tkClass && !Info.IsReference) {
    TObject* object = Info.GetObj(Instance);
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
      if (collection->Count() == 0) return;
      BeginValue(name);
      WriteCollection(collection);
      NewLine();
    } else if (auto* nested = dynamic_cast<TPersistent*>(object); nested && !Is<TComponent>(nested)) {
      WriteProperties(nested, name + ".");
    }
    return;
  }
  if (Info.IsDefaultValue(Instance)) return;
  BeginValue(name);
  switch (Info.Kind) {
    case TTypeKind::tkInteger: {
      int64_t value = Info.GetOrd(Instance);
      auto ident = Info.Idents ? Info.Idents->ToIdent(value) : std::nullopt;
      if (ident) WriteIdent(*ident);
      else WriteInteger(value);
      break;
    }
    case TTypeKind::tkChar:
      WriteInteger(Info.GetOrd(Instance));
      break;
    case TTypeKind::tkEnumeration:
      WriteIdent(Info.Enum->NameOf(int(Info.GetOrd(Instance))));
      break;
    case TTypeKind::tkSet: {
      uint64_t bits = uint64_t(Info.GetOrd(Instance));
      FText += "[";
      bool first = true;
      for (int i = 0; i < 64; ++i)
        if (bits & (uint64_t(1) << i)) {
          FText += (first ? "" : ", ") + Info.Enum->NameOf(i);
          first = false;
        }
      FText += "]";
      break;
    }
    case TTypeKind::tkFloat:
      WriteFloat(Info.GetFloat(Instance));
      break;
    case TTypeKind::tkString:
      WriteString(Info.GetStr(Instance));
      break;
    case TTypeKind::tkMethod: {
      TMethod method = Info.GetMethod(Instance);
      for (const std::string& candidate : FRoot->ClassType()->MethodNames())
        if (FRoot->ClassType()->MethodAddress(FRoot, candidate) == method) {
          WriteIdent(candidate);
          break;
        }
      break;
    }
    case TTypeKind::tkClass: {
      auto* target = dynamic_cast<TComponent*>(Info.GetObj(Instance));
      WriteIdent(target ? target->Name() : "nil");
      break;
    }
  }
  NewLine();
}

void TWriter::WriteCollection(TCollection* Collection) {
  FText += "<";
  ++FIndent;
  for (int i = 0; i < Collection->Count(); ++i) {
    FText += "\n";
    FText.append(size_t(FIndent) * 2, ' ');
    FText += "item\n";
    ++FIndent;
    WriteProperties(Collection->Items(i), "");
    --FIndent;
    FText.append(size_t(FIndent) * 2, ' ');
    FText += "end";
  }
  --FIndent;
  FText += ">";
}

void TWriter::BeginValue(const std::string& Name) {
  FText.append(size_t(FIndent) * 2, ' ');
  FText += Name + " = ";
}

void TWriter::NewLine() { FText += "\n"; }

// Values inside a list are separated by blanks; the first follows "(".
void TWriter::Separate() {
  if (FListDepth > 0 && !FListStart) FText += " ";
  FListStart = false;
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  if (!HasData || !WriteData) return;
  BeginValue(FPrefix + Name);
  WriteData(this);
  NewLine();
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream stream;
  WriteData(&stream);
  BeginValue(FPrefix + Name);
  static const char digits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
  FText += "{";
  for (int64_t i = 0; i < stream.Size(); ++i) {
    if (i % 32 == 0) {
      FText += "\n";
      FText.append(size_t(FIndent + 1) * 2, ' ');
    }
    FText += digits[bytes[i] >> 4];
    FText += digits[bytes[i] & 15];
  }
  FText += "}";
  NewLine();
}

void TWriter::WriteInteger(int64_t Value) {
  Separate();
  FText += std::to_string(Value);
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

void TWriter::WriteFloat(double Value) {
  Separate();
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
  std::string text(buffer, end);
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  FText += text;
}

// Printable text goes between quotes; control characters as #code.
void TWriter::WriteString(const std::string& Value) {
  Separate();
  if (Value.empty()) {
    FText += "''";
    return;
  }
  bool quoted = false;
  for (unsigned char c : Value) {
    if (c < 32) {
      if (quoted) FText += "'";
      quoted = false;
      FText += "#" + std::to_string(c);
      continue;
    }
    if (!quoted) FText += "'";
    quoted = true;
    FText += c == '\'' ? std::string("''") : std::string(1, char(c));
  }
  if (quoted) FText += "'";
}

void TWriter::WriteIdent(const std::string& Ident) {
  Separate();
  FText += Ident;
}

void TWriter::WriteListBegin() {
  Separate();
  FText += "(";
  ++FListDepth;
  FListStart = true;
}

void TWriter::WriteListEnd() {
  FText += ")";
  --FListDepth;
  FListStart = false;
}
