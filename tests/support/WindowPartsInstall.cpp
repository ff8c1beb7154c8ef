// Every widget test program starts its application with the pages' and the monitoring windows'
// commands registered, as the program's start-up has them.
#include "WindowParts.h"

namespace {
const bool g_windowPartsInstalled = (InstallWindowParts(), true);
} // namespace
