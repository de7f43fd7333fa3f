#include "core/triples.h"
