/*
 * Test support for the org chart with no window. TLoggingChart records every NodeChanged call into
 * Log and counts MoveNode calls before passing them to the base chart. BuildTree turns a spec such
 * as "A(B(D,E),C)" into nodes named by their text, and Describe writes a tree back in the same
 * notation, so a test compares whole trees as strings. ChartTest creates one TLoggingChart per
 * test; LogEvents points the chart's event handlers at that same Log, and TearDown clears the
 * handlers before freeing the chart.
 */
#pragma once
// A chart without a window, trees written as "A(B(D,E),C)" (names are the
// node texts) and a log of the events and hooks a test cares about.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "orgchart/chart.h"

class TLoggingChart : public TqvCustomOrgChart {
public:
  using TqvCustomOrgChart::TqvCustomOrgChart;

  // Shared by the NodeChanged override and the handlers that LogEvents installs, so overrides and
  // events land in one sequence; tests clear it themselves.
  std::vector<std::string> Log;
  int MoveCalls = 0;

  void NodeChanged(TqvOcNode* Node) override { Log.push_back("NodeChanged:" + Node->Text()); }
  // Counts the call and then defers to the base class, so moves still take effect.
  void MoveNode(TqvOcNode* Parent, TqvOcNode* Node, int Index) override {
    ++MoveCalls;
    TqvCustomOrgChart::MoveNode(Parent, Node, Index);
  }
  using TqvCustomOrgChart::LayoutChanged;
};

// A null node prints as "nil", so a log entry for no node reads, for example, "Change:nil".
inline std::string NameOf(const TqvOcNode* Node) { return Node ? Node->Text() : "nil"; }

// Builds the tree below Parent (nil: the top level); every node expanded.
inline void BuildTree(TqvCustomOrgChart* Chart, TqvOcNode* Parent, std::string_view& Spec) {
  // Stops at ')' without consuming it, so a nested call returns at the end of its child list and
  // the caller strips the ')'. Example "A(B,C),D": A is read, '(' recurses, B and C are added
  // under A, the inner call stops at ')', the outer call strips it, expands A, drops ',' and reads
  // D.
  while (!Spec.empty() && Spec.front() != ')') {
    // When no delimiter is left, end is npos and substr takes the rest of the spec as the last
    // name.
    size_t end = Spec.find_first_of("(),");
    std::string name(Spec.substr(0, end));
    Spec.remove_prefix(name.size());
    // AddChild places the node after its existing siblings, so the spec's order becomes the
    // sibling order.
    TqvOcNode* node = Chart->AddChild(Parent, 0);
    node->SetText(name);
    if (!Spec.empty() && Spec.front() == '(') {
      Spec.remove_prefix(1);
      BuildTree(Chart, node, Spec);
      Spec.remove_prefix(1);  // ')'
      // Only nodes that were given a child list are expanded; leaves are left as created.
      node->SetExpanded(true);
    }
    if (!Spec.empty() && Spec.front() == ',') Spec.remove_prefix(1);
  }
}

// Takes the view by value so the recursive overload can consume a copy; callers pass literals.
inline void BuildTree(TqvCustomOrgChart* Chart, std::string_view Spec) { BuildTree(Chart, nullptr, Spec); }

inline std::string Describe(const TqvOcNode* First) {
  std::string result;
  // A child list is written only when Count() is above zero, so a node flagged as having children
  // but holding none prints bare.
  for (const TqvOcNode* node = First; node; node = node->GetNextSibling()) {
    if (!result.empty()) result += ",";
    result += node->Text();
    if (node->Count() > 0) result += "(" + Describe(node->GetFirstChild()) + ")";
  }
  return result;
}

inline std::string Describe(TqvCustomOrgChart* Chart) {
  // An empty chart describes as "".
  return Chart->RootNodeCount() ? Describe(Chart->RootNodes(0)) : "";
}

inline TqvOcNode* Find(TqvCustomOrgChart* Chart, std::string_view Name) {
  if (Chart->RootNodeCount() == 0) return nullptr;
  // Walks the whole tree in GetNext order and returns the first match, so names are expected to be
  // unique.
  for (TqvOcNode* node = Chart->RootNodes(0); node; node = node->GetNext())
    if (node->Text() == Name) return node;
  return nullptr;
}

class ChartTest : public ::testing::Test {
protected:
  // The handlers refer to the test's locals, gone by now.
  void TearDown() override {
    // A test that already freed the chart itself leaves Chart null.
    if (!Chart) return;
    // Freeing the chart fires deletion events, and the handlers capture the test's locals or this,
    // so they are cleared before the free.
    Chart->OnChange = Chart->OnDeletion = Chart->OnExpanded = Chart->OnCollapsed = Chart->OnCreateNode = nullptr;
    Chart->OnExpansion = Chart->OnCollapsing = Chart->OnChanging = nullptr;
    Chart->OnGetText = nullptr;
    Chart->OnSetText = nullptr;
    FreeAndNil(Chart);
  }

  TqvOcNode* N(std::string_view Name) {
    TqvOcNode* node = Find(Chart, Name);
    // Uses EXPECT so the test goes on; callers get null for a missing name.
    EXPECT_NE(node, nullptr) << Name;
    return node;
  }
  // Logs the chart's events as "Event:Node", from an empty log.
  void LogEvents() {
    Chart->Log.clear();
    auto note = [this](const char* What) {
      return TqvOcEvent([this, What](TObject*, TqvOcNode* Node) { Chart->Log.push_back(std::string(What) + ":" + NameOf(Node)); });
    };
    // The Allow flag is left untouched, so logging never vetoes an expansion or a collapse.
    auto allow = [this](const char* What) {
      return TqvOcAllowEvent([this, What](TObject*, TqvOcNode* Node, bool&) {
        Chart->Log.push_back(std::string(What) + ":" + NameOf(Node));
      });
    };
    Chart->OnChange = note("Change");
    Chart->OnDeletion = note("Deletion");
    Chart->OnExpanded = note("Expanded");
    Chart->OnCollapsed = note("Collapsed");
    Chart->OnExpansion = allow("Expansion");
    Chart->OnCollapsing = allow("Collapsing");
  }

  // One fresh chart per test, with no owner; TearDown frees it.
  TLoggingChart* Chart = new TLoggingChart(nullptr);
};
