#pragma once
// Services replaced for a while, as tests replace them: Change edits a copy
// of the record in force, which is installed; at the end of the scope the
// whole former record is installed again, however the scope is left.

#include <functional>

#include "platform/services/services.h"

class TScopedServices {
public:
  explicit TScopedServices(const std::function<void(TServices& Record)>& Change);
  ~TScopedServices();
  TScopedServices(const TScopedServices&) = delete;
  TScopedServices& operator=(const TScopedServices&) = delete;

private:
  TServices FFormer;
};
