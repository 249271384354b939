#pragma once
// Typed rows on the inspector of ControlFixture: a row of a given class,
// its editor as the inspector prepares it, and the inspector written to a
// form text and read back.

#include <string>

#include "platform/core/filer.h"
#include "tests/inspector/control_fixture.h"

// What a form stores of Row, without the line naming it.
inline std::string StoredSettings(TqvInspectorRow* Row) {
  const std::string text = WriteComponentText(Row);
  return text.substr(text.find('\n'));
}

class TypedRowFixture : public ControlFixture {
public:
  // A row the inspector owns, so that it is stored with the inspector.
  template <class Row>
  Row* Add(const std::string& Name) {
    auto* row = static_cast<Row*>(Insp->CreateRow(Row::StaticClass()));
    row->SetName(Name);
    return row;
  }
  // The editor the inspector shows for Row, prepared and loaded.
  template <class Editor>
  Editor* Edit(TqvInspectorRow* Row) {
    Insp->SetFocusedNode(Row->Node());
    Insp->SetFocus();
    Insp->ShowEditor();
    return dynamic_cast<Editor*>(Insp->Editor());
  }
  // Whether the inspector's form text gives Row's Property a value.
  bool Written(TqvInspectorRow* Row, const std::string& Property) {
    const std::string text = WriteComponentText(Insp);
    const std::size_t start = text.find("object " + Row->Name() + ":");
    const std::size_t end = text.find("\n  end", start);
    return text.substr(start, end - start).find("\n    " + Property + " = ") != std::string::npos;
  }
  // The inspector's form text, read into a new inspector and written again.
  std::string WrittenAgain(const std::string& FormText) {
    TOwned<TStoredInspector> copy(new TStoredInspector(nullptr));
    ReadComponentText(copy.get(), FormText, "test");
    return WriteComponentText(copy.get());
  }
};

using TypedRowTest = TypedRowFixture;
