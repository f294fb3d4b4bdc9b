#include "shaderSources.h"

// Not written yet: an empty text builds no usable program.
const char* const glitchSource = "";
