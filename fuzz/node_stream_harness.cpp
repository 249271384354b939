// The chart's node record stream: records are read one after another into
// the nodes of a tree (node i under node i / 2), until the stream runs short,
// which must raise EReadError. A node's record written, read back and
// written again must not change, and the tree must measure.

#include <cstring>

#include "fuzz/fuzz_support.h"
#include "orgchart/chart.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace {

// What the node writes, read into a second node, written again.
void CheckRecordIsStable(TqvCustomOrgChart* Chart, TqvOcNode* Node) {
  TMemoryStream first, second;
  Node->WriteData(&first);
  first.SetPosition(0);
  TqvOcNode* copy = Chart->AddChild(nullptr, 0);
  copy->ReadData(&first);
  copy->WriteData(&second);
  if (first.Size() != second.Size() || std::memcmp(first.Memory(), second.Memory(), size_t(first.Size())) != 0)
    FuzzFault("a node record changes when read back");
  Chart->Delete(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TOwned<TqvCustomOrgChart> chart(new TqvCustomOrgChart(nullptr));
  TStringStream stream{std::string(FuzzBytes(Data, Size))};
  std::vector<TqvOcNode*> nodes;
  try {
    while (stream.Position() < stream.Size()) {
      TqvOcNode* parent = nodes.empty() ? nullptr : nodes[nodes.size() / 2];
      TqvOcNode* node = chart->AddChild(parent, uint32_t(nodes.size()));
      nodes.push_back(node);
      node->ReadData(&stream);
      if (parent) parent->SetExpanded(true);
    }
  } catch (const EReadError&) {
  }
  for (TqvOcNode* node : nodes) CheckRecordIsStable(chart.get(), node);
  if (!nodes.empty()) {
    TqvOcNode* root = nodes.front();
    (void)root->ChildrenWidth();
    (void)root->ChildrenHeight();
    (void)root->CellWidth();
    (void)root->CellHeight();
  }
  return 0;
}
