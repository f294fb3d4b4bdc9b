#pragma once
// Small kit helpers: data-folder resolution, the elapsed-time clock, number text.
#include <string>

// Resolves a relative name inside "data/" beside the executable, from any
// current directory; an absolute path is returned unchanged.
std::string ofToDataPath(const std::string& path);

// The folder that ofToDataPath resolves into ("<exe folder>/data/").
std::string ofGetDataPathRoot();

// Seconds since the kit's time origin (set when the window is created).
float elapsedSeconds();
void ofResetElapsedTimeCounter();

// Decimal text of an integer.
std::string toText(int value);
