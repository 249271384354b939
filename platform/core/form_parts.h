#pragma once
// A part of a form read from its description, found by its name. Both answer
// null when Form is null or owns no part of that name. FindPart raises
// EInvalidCast for a part of another class, which only a fault in the form's
// own code can cause; FindStoredPart answers null for it, since a stored
// description is outside input.

#include <string_view>

#include "platform/core/component.h"

template <class T>
T* FindPart(const TComponent* Form, std::string_view Name) {
  return Form ? As<T>(Form->FindComponent(Name)) : nullptr;
}

template <class T>
T* FindStoredPart(const TComponent* Form, std::string_view Name) {
  return Form ? dynamic_cast<T*>(Form->FindComponent(Name)) : nullptr;
}
