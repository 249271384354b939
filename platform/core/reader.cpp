/*
 * Reads a text form description ("object Name: Class … end") into an existing root component and
 * into the components it creates, pulling tokens from a TParser. ReadRootComponent checks the
 * header and calls ReadState, which comes back into ReadData; ReadData reads property assignments
 * through ReadProperty and child objects through ReadComponent, one level of nesting at a time.
 * Property kinds fetch their values with the typed Read helpers. References are queued and set
 * only after the whole text is read, and then Loaded runs on each created component. FContext
 * holds the chain of object and property names that Error reports with the line number.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/collection.h"
#include "platform/core/filer.h"
#include "platform/core/ident.h"
#include "platform/core/parser.h"
#include "platform/core/properties.h"
#include "platform/core/resources.h"
#include "platform/core/streams.h"
#include "platform/core/update_guard.h"

// A reference whose target may not exist yet: the instance and property to set, the component name
// read, and its line, which is kept for the error message because the parser will have moved on by
// the time it is set.
struct TReader::Fixup {
  TObject* Instance;
  const TPropInfo* Info;
  std::string Name;
  int Line;
};

TReader::TReader(std::string_view source, std::string sourceName)
    : FParser(std::make_unique<TParser>(source)), FSourceName(std::move(sourceName)) {}

TReader::~TReader() = default;

std::string TReader::Where() const {
  std::string where = FSourceName;
  for (const auto& part : FContext) where += (where.empty() ? "" : ", ") + part;
  return where + ", line " + std::to_string(FParser->Line());
}

// Always throws, so callers can rely on it not returning; ReadFloat does this for its
// uninitialised value.
void TReader::Error(const std::string& Message) const { throw EReadError(Message + " (" + Where() + ")"); }

void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }

void TReader::ReadRootComponent(TComponent* Root) {
  FRoot = Root;
  FOwner = Root;
  // The components Root already owned before the read, so that a failure frees only the ones this
  // read added.
  std::vector<TComponent*> before;
  for (int i = 0; i < Root->ComponentCount(); ++i) before.push_back(Root->Components(i));
  try {
    if (!FParser->IsIdent("object")) Error("'object' expected");
    FParser->Next();
    std::string name = FParser->ExpectIdent();
    FParser->ExpectSymbol(':');
    std::string className = FParser->ExpectIdent();
    // The described class must be Root's class or one of its ancestors: text for TForm read into a
    // descendant of TForm passes, and the reverse fails.
    if (!Root->ClassType()->InheritsFrom(FindClass(className)))
      Error("Description of " + className + " read into a " + Root->ClassName());
    FContext.push_back(name + ": " + className);
    // Loading and reading flags are set before any property is read. Root goes first into FLoaded,
    // so it is the first to get Loaded.
    Root->SetLoading();
    Root->SetReading(true);
    FLoaded.push_back(Root);
    Root->SetName(name);
    Root->ReadState(this);
    Root->SetReading(false);
    FContext.clear();
    if (FParser->Token().Kind != TTokenKind::Eof) Error("Text after the end of the form");
    // Run only after the whole text, so that a reference can name a component declared further
    // down.
    FixupReferences();
  } catch (...) {
    // Nothing the read made survives it.
    for (int i = Root->ComponentCount(); i-- > 0;) {
      TComponent* c = Root->Components(i);
      if (std::find(before.begin(), before.end(), c) == before.end()) c->Free();
    }
    Root->SetReading(false);
    try {
      // Rethrows the active exception. A parser error is raised again through Error so that it
      // carries the place. Any other exception goes on unchanged.
      throw;
    } catch (const EParserError& e) {
      Error(e.Message());
    }
  }
  // Reached only when the read and the fixups succeeded. Components are called in the order they
  // were read.
  for (TComponent* c : FLoaded) c->Loaded();
}

void TReader::ReadData(TComponent* Instance) {
  // A level's properties must come before its child objects. Once "object" appears, no further
  // assignment is accepted at that level.
  while (!FParser->IsIdent("object") && !FParser->IsIdent("end")) {
    if (FParser->Token().Kind == TTokenKind::Eof) Error("Unexpected end of the description");
    ReadProperty(Instance);
  }
  // Saved and restored so that a nested component's children get their own parent and owner, while
  // siblings read after it get the outer ones again.
  TComponent* savedParent = FParent;
  TComponent* savedOwner = FOwner;
  FParent = Instance->GetChildParent();
  // The owner falls back to the root when the instance names no child owner.
  FOwner = Instance->GetChildOwner() ? Instance->GetChildOwner() : FRoot;
  while (FParser->IsIdent("object")) ReadComponent();
  FParent = savedParent;
  FOwner = savedOwner;
  if (!FParser->IsIdent("end")) Error("'end' expected");
  FParser->Next();
}

TComponent* TReader::ReadComponent() {
  FParser->Next();
  std::string name = FParser->ExpectIdent();
  FParser->ExpectSymbol(':');
  std::string className = FParser->ExpectIdent();
  FContext.push_back(name + ": " + className);
  const TMetaClass* cls = GetClass(className);
  // An unknown name, an abstract class and a class that is not a component all give the same
  // error.
  if (!cls || !cls->CanCreate() || !cls->InheritsFrom(TComponent::StaticClass()))
    Error("Class " + className + " not found");
  auto* component = static_cast<TComponent*>(cls->Create(FOwner));
  component->SetLoading();
  component->SetReading(true);
  FLoaded.push_back(component);
  // A name that SetName rejects becomes a read error carrying the component's place.
  try {
    component->SetName(name);
  } catch (const EComponentError& e) {
    Error(e.Message());
  }
  // Only components that take a parent, and only when one is current, are given FParent.
  if (component->HasParent() && FParent) component->SetParentComponent(FParent);
  component->ReadState(this);
  component->SetReading(false);
  FContext.pop_back();
  return component;
}

void TReader::ReadProperty(TPersistent* Instance) {
  std::string path = FParser->ExpectIdent();
  FContext.push_back(path);
  FParser->ExpectSymbol('=');
  TPersistent* target = Instance;
  std::string name = path;
  // Walks a dotted path one part at a time. For "Font.Style", "Font" must be a property whose
  // Nested object is non-null; that object becomes the target and "Style" is left as the name.
  for (size_t dot; (dot = name.find('.')) != std::string::npos; name = name.substr(dot + 1)) {
    const TPropInfo* nested = target->ClassType()->FindProperty(name.substr(0, dot));
    target = nested ? nested->Nested(target) : nullptr;
    if (!target) Error("Property " + path + " does not exist");
  }
  // Bad values name the place, whoever reads them.
  try {
    // Published properties are looked up first; names the class defines through DefineProperties
    // are tried after them.
    if (const TPropInfo* info = target->ClassType()->FindProperty(name)) info->Read(*this, target);
    else ReadDefinedProperty(target, name, path);
  } catch (const EReadError&) {
    // A read error already names its place. Every other Exception is rewrapped through Error so
    // that it gains one.
    throw;
  } catch (const Exception& e) {
    Error(e.Message());
  }
  FContext.pop_back();
}

// DefineProperties calls back DefineProperty or DefineBinaryProperty for each name it knows.
// FPropName picks the one to read, and FPropFound records that it was read.
void TReader::ReadDefinedProperty(TPersistent* Instance, const std::string& Name, const std::string& Path) {
  FPropName = Name;
  FPropFound = false;
  Instance->DefineProperties(this);
  FPropName.clear();
  if (!FPropFound) Error("Property " + Path + " does not exist");
}

std::vector<std::string> TReader::ReadSet() {
  FParser->ExpectSymbol('[');
  std::vector<std::string> elements;
  while (!FParser->IsSymbol(']')) {
    elements.push_back(FParser->ExpectIdent());
    if (FParser->IsSymbol(',')) FParser->Next();
    else if (!FParser->IsSymbol(']')) Error("',' or ']' expected");
  }
  FParser->Next();
  return elements;
}

void TReader::ReadReference(TObject* Instance, const TPropInfo& Info) {
  // The line is taken before ReadIdent advances past the name.
  int line = FParser->Line();
  std::string name = ReadIdent();
  // nil is set at once; every other name is deferred to FixupReferences.
  if (SameIdent(name, "nil")) Info.SetText(Instance, "", FRoot);
  else FFixups.push_back({Instance, &Info, name, line});
}

void TReader::ReadCollection(TCollection* Collection) {
  FParser->ExpectSymbol('<');
  TUpdateGuard update(Collection);
  // Existing items are removed first, so the text replaces the collection. Each "item … end" adds
  // one item and reads its properties.
  Collection->Clear();
  while (!FParser->IsSymbol('>')) {
    if (!FParser->IsIdent("item")) Error("'item' expected");
    FParser->Next();
    TCollectionItem* item = Collection->Add();
    while (!FParser->IsIdent("end")) {
      if (FParser->Token().Kind == TTokenKind::Eof) Error("Unexpected end of the description");
      ReadProperty(item);
    }
    FParser->Next();
  }
  FParser->Next();
}

void TReader::FixupReferences() {
  for (const Fixup& f : FFixups) {
    try {
      f.Info->SetText(f.Instance, f.Name, FRoot);
    } catch (const EPropertyError& e) {
      // The context is gone by now, so the message carries only the source and the line the
      // reference was read on.
      throw EReadError(e.Message() + " (" + FSourceName + ", line " + std::to_string(f.Line) + ")");
    }
  }
  FFixups.clear();
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc&,
                             bool) {
  // Only the first matching definition that has a reader is used; later calls are ignored. Writers
  // and the final flag play no part in reading.
  if (FPropFound || !SameIdent(Name, FPropName) || !ReadData) return;
  FPropFound = true;
  ReadData(this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FPropFound || !SameIdent(Name, FPropName) || !ReadData) return;
  FPropFound = true;
  if (FParser->Token().Kind != TTokenKind::HexData) Error("Binary value expected");
  const std::string& hex = FParser->Token().Text;
  // Each pair of hex digits becomes one byte: "0AFF" gives two bytes, 10 and 255.
  std::string bytes(hex.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  stream.SetPosition(0);
  // Read before moving on, so that bad data is reported at its own line.
  ReadData(&stream);
  FParser->Next();
}

// Classifies the current token without consuming it. True, False and nil are compared with
// SameIdent. Other symbols and the end of the text give vaNull.
TValueType TReader::NextValue() const {
  const TToken& t = FParser->Token();
  switch (t.Kind) {
    case TTokenKind::Integer: return TValueType::vaInt;
    case TTokenKind::Float: return TValueType::vaExtended;
    case TTokenKind::String: return TValueType::vaString;
    case TTokenKind::HexData: return TValueType::vaBinary;
    case TTokenKind::Ident:
      if (SameIdent(t.Text, "True")) return TValueType::vaTrue;
      if (SameIdent(t.Text, "False")) return TValueType::vaFalse;
      if (SameIdent(t.Text, "nil")) return TValueType::vaNil;
      return TValueType::vaIdent;
    case TTokenKind::Symbol:
      if (t.Text == "(") return TValueType::vaList;
      if (t.Text == "[") return TValueType::vaSet;
      if (t.Text == "<") return TValueType::vaCollection;
      return TValueType::vaNull;
    case TTokenKind::Eof: return TValueType::vaNull;
  }
  return TValueType::vaNull;
}

int64_t TReader::ReadInteger() {
  if (FParser->Token().Kind != TTokenKind::Integer) Error("Integer value expected");
  int64_t value = FParser->Token().Int;
  FParser->Next();
  return value;
}

bool TReader::ReadBoolean() {
  TValueType v = NextValue();
  if (v != TValueType::vaTrue && v != TValueType::vaFalse) Error("Boolean value expected");
  FParser->Next();
  return v == TValueType::vaTrue;
}

double TReader::ReadFloat() {
  const TToken& t = FParser->Token();
  double value;
  if (t.Kind == TTokenKind::Float) value = double(t.Float);
  else if (t.Kind == TTokenKind::Integer) value = double(t.Int);
  else Error("Floating point value expected");
  FParser->Next();
  return value;
}

std::string TReader::ReadString() {
  if (FParser->Token().Kind != TTokenKind::String) Error("String value expected");
  std::string value = FParser->Token().Text;
  FParser->Next();
  return value;
}

std::string TReader::ReadIdent() {
  if (FParser->Token().Kind != TTokenKind::Ident) Error("Identifier expected");
  return FParser->ExpectIdent();
}

void TReader::ReadListBegin() {
  if (!FParser->IsSymbol('(')) Error("'(' expected");
  FParser->Next();
}

void TReader::ReadListEnd() {
  if (!FParser->IsSymbol(')')) Error("')' expected");
  FParser->Next();
}

bool TReader::EndOfList() const {
  // Also true at the end of the text, so list loops stop there and ReadListEnd reports the missing
  // ')'.
  return FParser->IsSymbol(')') || FParser->Token().Kind == TTokenKind::Eof;
}

void ReadComponentText(TComponent* Root, std::string_view Text, const std::string& SourceName) {
  TReader reader(Text, SourceName);
  reader.ReadRootComponent(Root);
}

// The file is read whole, in binary, and its path serves as the source name in error messages.
void ReadComponentFile(TComponent* Root, const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open file \"" + Path + "\"");
  std::stringstream text;
  text << file.rdbuf();
  ReadComponentText(Root, text.str(), Path);
}

namespace {
// For class TForm1 this is "forms/TForm1.txt".
std::string FormResourceName(std::string_view ClassName) { return "forms/" + std::string(ClassName) + ".txt"; }
}  // namespace

bool FormResourceExists(std::string_view ClassName) { return ResourceExists(FormResourceName(ClassName)); }

void ReadComponentResource(TComponent* Root, std::string_view ClassName) {
  std::string name = FormResourceName(ClassName);
  // Checked first, because FindResource would return an empty view rather than fail.
  if (!ResourceExists(name)) throw EReadError("Resource " + name + " not found");
  ReadComponentText(Root, FindResource(name), name);
}
