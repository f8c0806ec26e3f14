// The tutorial highlight's edge sprite is the sprite geometry's own; this path stays for the code that names it here.
#pragma once

#include "sprites/SlicedSpriteEdge.h"
