/*
 * Default ReadState and WriteState bodies, which ignore the filer they get.
 */
#include "platform/core/component.h"

void TComponent::ReadState(TReader*) {}
void TComponent::WriteState(TWriter*) {}
