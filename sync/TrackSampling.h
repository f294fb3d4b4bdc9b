#pragma once
// Sampling a track at a fractional row with its keys' interpolation.
#include "Track.h"

// Index of the last key whose row is at or before the given row, or -1
// when the row precedes every key or the track has no keys.
int findKeyAtOrBefore(const Track* track, int row);

// The track's value at the row; 0.0 for a null track or one without keys.
double sampleTrack(const Track* track, double row);
