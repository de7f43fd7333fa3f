#include "core/batchtables.h"
