// Velmora's skin table (see res/zq4760/Skins.h for the scheme).
#pragma once

#include <vector>

#include "platform/res/SkinTable.h"

std::vector<SkinSpec> VelmoraSkinTable();
std::vector<SkinLabel> VelmoraSkinLabels();
void RegisterVelmoraSkins();
