/*
 * Turns a component tree into indented form text. WriteComponentText sets up a writer and starts
 * at the root; each component's WriteState calls back into WriteComponent, which writes an "object
 * Name: Class" header, the stored properties, each child from GetChildren, and an "end" line.
 * Defined properties go through BeginValue, the value writers and EndValue. FIndent, FListDepth,
 * FListStart and FPrefix are the state these methods share.
 */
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

// FRoot is set before anything is written because every WriteComponent call, at any depth, passes
// it to GetChildren.
void TWriter::WriteRootComponent(TComponent* Root) {
  FRoot = Root;
  Root->WriteState(this);
}

void TWriter::WriteComponent(TComponent* Component) {
  // Each nesting level indents by two spaces; a grandchild of the root, at FIndent 2, starts with
  // four spaces.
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
  // A property is written only when IsStored says so; a component's own Name, at the top prefix,
  // is left out because the header line already shows it.
  for (const TPropInfo* info : Instance->ClassType()->Properties())
    if (info->IsStored(Instance) && !(info->Name() == "Name" && Prefix.empty() && Is<TComponent>(Instance)))
      info->Write(*this, Instance, Prefix + info->Name());
  // DefineProperties reads FPrefix when naming each defined property; saving and restoring it
  // leaves the outer prefix in place after a call nested under another prefix.
  std::string saved = FPrefix;
  FPrefix = Prefix;
  Instance->DefineProperties(this);
  FPrefix = saved;
}

void TWriter::WriteSet(const std::vector<std::string>& Elements) {
  Separate();
  FText += "[";
  // Elements are joined by a comma and a blank: {a, b} becomes "[a, b]".
  for (size_t i = 0; i < Elements.size(); ++i) FText += (i ? ", " : "") + Elements[i];
  FText += "]";
}

// Each item gets its own "item ... end" block inside the angle brackets; an empty collection gives
// "<>".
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

void TWriter::EndValue() { FText += "\n"; }

// Values inside a list are separated by blanks; the first follows "(".
void TWriter::Separate() {
  // WriteListBegin, WriteInteger(1), WriteInteger(2) and WriteListEnd give "(1 2)"; outside a list
  // nothing is added.
  if (FListDepth > 0 && !FListStart) FText += " ";
  FListStart = false;
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  // Without data or a writer callback not even the name is written.
  if (!HasData || !WriteData) return;
  BeginValue(FPrefix + Name);
  WriteData(this);
  EndValue();
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  // The bytes are collected in a memory stream first so that they can be written out as hex digits
  // inside braces.
  TMemoryStream stream;
  WriteData(&stream);
  BeginValue(FPrefix + Name);
  static const char digits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
  FText += "{";
  for (int64_t i = 0; i < stream.Size(); ++i) {
    // A new line starts every 32 bytes, indented one level deeper than the name; 40 bytes give a
    // line of 64 digits, then one of 16.
    if (i % 32 == 0) {
      FText += "\n";
      FText.append(size_t(FIndent + 1) * 2, ' ');
    }
    // The high four bits come first, then the low four.
    FText += digits[bytes[i] >> 4];
    FText += digits[bytes[i] & 15];
  }
  FText += "}";
  EndValue();
}

void TWriter::WriteInteger(int64_t Value) {
  Separate();
  FText += std::to_string(Value);
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

std::string FloatToFormText(double Value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
  std::string text(buffer, end);
  // to_chars gives the shortest text that reads back exactly, which has no point for whole
  // numbers: 2.0 gives "2", so ".0" is added. "1e+20" already has an exponent and stays as it is.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

void TWriter::WriteFloat(double Value) {
  Separate();
  FText += FloatToFormText(Value);
}

// Printable text goes between quotes; control characters as #code.
void TWriter::WriteString(const std::string& Value) {
  Separate();
  // An empty string is still written, as two quotes.
  if (Value.empty()) {
    FText += "''";
    return;
  }
  bool quoted = false;
  for (unsigned char c : Value) {
    // "a", a tab and "b" become 'a'#9'b': the quote closes before the code and opens again after
    // it.
    if (c < 32) {
      if (quoted) FText += "'";
      quoted = false;
      FText += "#" + std::to_string(c);
      continue;
    }
    if (!quoted) FText += "'";
    quoted = true;
    // A quote inside the text is doubled: it's becomes 'it''s'.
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
  // FListDepth counts the open lists so that Separate knows a blank is due; FListStart makes the
  // first element follow "(" directly.
  ++FListDepth;
  FListStart = true;
}

void TWriter::WriteListEnd() {
  FText += ")";
  --FListDepth;
  // Clearing FListStart gives a value that follows a nested list its blank, as in "((1) 2)".
  FListStart = false;
}
