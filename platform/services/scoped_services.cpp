/*
 * Swaps in an edited copy of the services record, restoring the former one on destruction.
 */
#include "platform/services/scoped_services.h"

TScopedServices::TScopedServices(const std::function<void(TServices& Record)>& Change) : FFormer(Services()) {
  TServices changed = FFormer;
  Change(changed);
  InstallServices(changed);
}

TScopedServices::~TScopedServices() { InstallServices(FFormer); }
