#include "effects/MeshSize.h"

// MeshSize carries data only; this file keeps the one-header-one-source layout of the folder.
