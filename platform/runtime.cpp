// Placeholder until the screen half of the platform lands.
#include "platform.h"

void shutdown_runtime() {}
