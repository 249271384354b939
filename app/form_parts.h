#pragma once
// Finds a component of a form read from its description by its name.

#include "platform/core/component.h"

template <class T>
T* FindPart(TComponent* Form, const char* Name) {
  return As<T>(Form->FindComponent(Name));
}
