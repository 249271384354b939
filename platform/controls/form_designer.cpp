/*
 * Makes names for the null designer: "TButton" loses its T and answers "Button1", or "Button2"
 * when the root already has a Button1.
 */
#include "platform/controls/form_designer.h"

#include "platform/core/component.h"

std::string TNullDesigner::UniqueName(const std::string& BaseName) const {
  std::string base = BaseName.size() > 1 && (BaseName[0] == 'T' || BaseName[0] == 't') ? BaseName.substr(1) : BaseName;
  for (int number = 1;; ++number) {
    std::string name = base + std::to_string(number);
    if (!FRoot || !FRoot->FindComponent(name)) return name;
  }
}
