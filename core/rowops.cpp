#include "core/rowops.h"
