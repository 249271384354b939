#pragma once
// Form descriptions: reading them into live components and writing
// components back. The text layout is one property a line, two blanks of
// indentation a level, "object Name: TClass" ... "end" around a component:
//
//   object MainForm: TMainForm
//     Caption = 'Org chart'
//     Font.Name = 'Tahoma'
//     Options = [ocSelect, ocEdit]
//     Items.Strings = ('one' 'two')
//     Groups = <item Caption = 'First' end>
//     Data = {0A0B0C}
//     OnClick = ButtonClick
//     DataSource = DataSource1
//     object Tree: TqvDbOrgChart
//     end
//   end

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class TStream;
class TParser;
class TCollection;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

// What a DefineProperties handler sees, reading or writing.
class TFiler : public TObject {
public:
  // A property that is not published: ReadData runs when a form holds it;
  // WriteData runs when HasData says there is something to write.
  virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  // The same for raw bytes, handed over in a stream.
  virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;
  TComponent* Root() const { return FRoot; }

protected:
  TComponent* FRoot = nullptr;
};

enum class TValueType { vaNull, vaList, vaInt, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaBinary, vaSet, vaCollection, vaNil };

class TReader : public TFiler {
public:
  // `source` must outlive the reader; `sourceName` names it in errors.
  TReader(std::string_view source, std::string sourceName);
  ~TReader() override;

  // Reads the description into Root, which exists already. Components are
  // created with Root as owner; references are fixed up through their
  // setters at the end, then every component's Loaded runs in read order.
  // On failure every component created by the read is freed and the error,
  // naming the place, passes on.
  void ReadRootComponent(TComponent* Root);
  // Reads the properties and then the child components of Instance; the
  // default TComponent::ReadState calls it.
  void ReadData(TComponent* Instance);
  // The component whose children are being read, and their owner.
  TComponent* Parent() const { return FParent; }
  TComponent* Owner() const { return FOwner; }

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  // Values, for DefineProperties handlers.
  TValueType NextValue() const;
  int64_t ReadInteger();
  bool ReadBoolean();
  double ReadFloat();
  std::string ReadString();
  std::string ReadIdent();
  void ReadListBegin();
  void ReadListEnd();
  bool EndOfList() const;
  // Values, for the property kinds.
  std::vector<std::string> ReadSet();  // "[a, b]": the element names
  void ReadCollection(TCollection* Collection);
  // A component name, or nil; a name is given to the property's SetText
  // with the root when the whole form is read.
  void ReadReference(TObject* Instance, const TPropInfo& Info);

  [[noreturn]] void Error(const std::string& Message) const;

private:
  struct Fixup;
  TComponent* ReadComponent();
  void ReadProperty(TPersistent* Instance);
  // A property of DefineProperties.
  void ReadDefinedProperty(TPersistent* Instance, const std::string& Name, const std::string& Path);
  void FixupReferences();
  std::string Where() const;

  std::unique_ptr<TParser> FParser;
  std::string FSourceName;
  TComponent* FParent = nullptr;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FLoaded;
  std::vector<Fixup> FFixups;
  std::vector<std::string> FContext;  // component and property being read
  std::string FPropName;              // the defined property being looked for
  bool FPropFound = false;
};

class TWriter : public TFiler {
public:
  TWriter();
  ~TWriter() override;

  void WriteRootComponent(TComponent* Root);
  // Writes a component, its properties and its children.
  void WriteComponent(TComponent* Component);
  const std::string& Text() const { return FText; }

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  void WriteInteger(int64_t Value);
  void WriteBoolean(bool Value);
  void WriteFloat(double Value);
  void WriteString(const std::string& Value);
  void WriteIdent(const std::string& Ident);
  void WriteListBegin();
  void WriteListEnd();
  // For the property kinds: a value stands between BeginValue and EndValue.
  void BeginValue(const std::string& Name);
  void EndValue();
  void WriteSet(const std::vector<std::string>& Elements);
  void WriteCollection(TCollection* Collection);
  // The stored published and defined properties, each name after Prefix.
  void WriteProperties(TPersistent* Instance, const std::string& Prefix);

private:
  void Separate();

  std::string FText;
  int FIndent = 0;
  std::string FPrefix;  // the dotted path of the object whose properties are written
  int FListDepth = 0;
  bool FListStart = false;
};

// Reads a description held in a string (tests, files) or in the embedded
// resources ("forms/<ClassName>.txt"). FormResourceExists tells whether a
// class has one.
void ReadComponentText(TComponent* Root, std::string_view Text, const std::string& SourceName);
void ReadComponentFile(TComponent* Root, const std::string& Path);
bool FormResourceExists(std::string_view ClassName);
void ReadComponentResource(TComponent* Root, std::string_view ClassName);
std::string WriteComponentText(TComponent* Root);
// A float as descriptions write it: the shortest text that reads back to
// the same value, with a decimal point.
std::string FloatToFormText(double Value);
