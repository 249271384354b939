#pragma once
// Published getters that fall back to a default ask the row's virtual
// operations, so they are not const; the property tables read through this.
// Unit qvInspct.

template <class Row, class V>
auto Ask(V (Row::*Getter)()) {
  return [Getter](const Row* row) { return (const_cast<Row*>(row)->*Getter)(); };
}
