// The random sequence needs no code of its own beyond its header.
#include "console/RandomUnit.h"
