#include "core/valuefill.h"
