// ZQ4760's skin table: the drawn pictures of its bitmap ids (the programs' artwork does not
// exist; a "<id>.png" in the resource folder replaces any of them).
#pragma once

#include <vector>

#include "platform/res/SkinTable.h"

std::vector<SkinSpec> Zq4760SkinTable();
// Registers the table with the resource layer; called once at start-up.
void RegisterZq4760Skins();
