/*
 * Leaves m_chosen empty and the environment as it is.
 */
#include "app/PlatformChoice.h"

PlatformChoice::PlatformChoice() = default;

void PlatformChoice::forget() const {}
