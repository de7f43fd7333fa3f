#include "core/singlecalc.h"
