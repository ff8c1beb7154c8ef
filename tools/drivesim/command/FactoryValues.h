#pragma once
// Factory values for the simulated drives, taken from a parameter definition file, so that a
// fresh simulated drive passes the checks a real one does (a Write of a whole project included).
#include "DriveSimulator.h"

#include <string>
#include <vector>

// Sets every writable parameter of every station to its factory value; the model, version,
// password and each station's own communication settings stay as the simulator made them.
// False when the file gives no parameters.
bool LoadFactoryValues(const std::string& definitionFile, DriveSimulator& sim, const std::vector<int>& stations);
