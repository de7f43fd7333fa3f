#include "core/exactdecimal.h"
