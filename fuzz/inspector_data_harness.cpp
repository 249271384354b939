// The inspector's stored line order ("Data", and the registry value
// "Nodes"), applied to an inspector with a few rows, some nested and one
// hidden: applying any bytes never raises, and the order it leaves, written,
// applied again and written once more, is unchanged.

#include "fuzz/fuzz_support.h"
#include "fuzz/headless_start.h"
#include "inspector/core/row_inspector.h"
#include "platform/core/streams.h"

namespace {

std::string Written(TCustomqvInspectorControl* Inspector) {
  TStringStream stream;
  Inspector->WriteData(&stream);
  return stream.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  StartHeadlessApplication();
  TOwned<TCustomqvInspectorControl> inspector(new TCustomqvInspectorControl(nullptr));
  for (const char* name : {"A", "B", "C", "D", "Empty"})
    inspector->CreateRow(TqvInspectorTextRow::StaticClass())->SetName(name);
  inspector->FindRow("B")->Node()->MoveTo(inspector->FindRow("A")->Node(), 1);
  inspector->FindRow("C")->SetVisible(false);
  TStringStream input{std::string(FuzzBytes(Data, Size))};
  try {
    inspector->ReadData(&input);
    inspector->ApplyStoredNodes();
  } catch (...) {
    FuzzFault("applying stored lines raised");
  }
  const std::string first = Written(inspector.get());
  TStringStream again(first);
  inspector->ReadData(&again);
  inspector->ApplyStoredNodes();
  if (Written(inspector.get()) != first) FuzzFault("a written line order changes when applied again");
  return 0;
}
