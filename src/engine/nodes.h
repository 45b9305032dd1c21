#pragma once

// Every node class of the engine.
#include "camera.h"
#include "lighting.h"
#include "meshnode.h"
#include "node.h"
#include "shapes.h"
#include "textnodes.h"
