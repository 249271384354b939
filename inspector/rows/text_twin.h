#pragma once
// The text twin of a typed row: the row with its value kept in its own
// Text. The typed rows leave their value abstract; only the twins (and the
// data-bound rows) are made by forms, and the typed rows' unit enters the
// twins in the class registry at its start-up.
// Unit qvInspRw.

#include "inspector/core/row.h"
#include "platform/core/properties.h"

#define DECLARE_INSPECTOR_TEXT_TWIN(Class, Row)          \
  class Class : public TqvInspectorTextValue<Row> {       \
    DECLARE_CLASS(Class, Row)                             \
  public:                                                 \
    using TqvInspectorTextValue::TqvInspectorTextValue;   \
  }

// The twin's Text, after its row's published properties.
template <class Twin>
void EnterTextTwinProperties(TMetaClass& cls) {
  TPropertyBuilder<Twin> p(cls);
  p.String("Text", &Twin::Text, &Twin::SetText);
}

#define IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(Class, Row, Props) \
  IMPLEMENT_CLASS_WITH(Class, Row, &detail::CreateOwned<Class>, Props, false)

#define IMPLEMENT_INSPECTOR_TEXT_TWIN(Class, Row) \
  IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(Class, Row, &EnterTextTwinProperties<Class>)
