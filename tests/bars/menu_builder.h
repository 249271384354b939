#pragma once
// Items of a test menu made from captions ("&File"): named after the
// caption without its "&", in category 0, buttons shown with their caption
// (only a caption shown on a bar has an accelerator) and logging their
// clicks by name.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "bars/items/item.h"
#include "bars/items/item_classes.h"
#include "bars/items/item_link.h"
#include "platform/core/component.h"

class TMenuBuilder {
public:
  TMenuBuilder(TComponent* Owner, std::vector<std::string>& Clicked) : FOwner(Owner), FClicked(Clicked) {}

  TqvBarButton* Button(const std::string& Caption) {
    auto* button = new TqvBarButton(FOwner);
    Name(button, Caption);
    button->SetPaintStyle(psCaption);
    button->OnClick = [clicked = &FClicked, button](TObject*) { clicked->push_back(button->Name()); };
    return button;
  }

  TqvBarSubItem* SubItem(const std::string& Caption, std::initializer_list<TqvBarItem*> Items) {
    auto* item = new TqvBarSubItem(FOwner);
    Name(item, Caption);
    for (TqvBarItem* linked : Items) item->ItemLinks()->Add()->SetItem(linked);
    return item;
  }

  static void Name(TqvBarItem* Item, const std::string& Caption) {
    std::string name = Caption;
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    Item->SetName(name);
    Item->SetCaption(Caption);
    Item->SetCategory(0);
  }

private:
  TComponent* FOwner;
  std::vector<std::string>& FClicked;
};
