#pragma once
// A typed row's text twin: the row with its value kept in its own
// published Text. A twin class derives from TqvInspectorTextTwin<Row>,
// declares Row as its parent class and enters its Text with
// EnterTextTwinProperties.

#include <string>

#include "platform/core/properties.h"

template <class Row>
class TqvInspectorTextTwin : public Row {
public:
  using Row::Row;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value) {
    FText = Value;
    this->Changed();
  }

  void GetDisplayText(std::string& Text) override { Text = FText; }
  void GetEditText(std::string& Text) override { Text = FText; }
  void SetEditText(const std::string& Text) override {
    if (Text == FText) return;
    FText = Text;
    this->Changed();
  }

private:
  std::string FText;
};

template <class Twin>
void EnterTextTwinProperties(TMetaClass& cls) {
  TPropertyBuilder<Twin> p(cls);
  p.String("Text", &Twin::Text, &Twin::SetText, std::nullopt);
}
