#pragma once
// A hidden window with a 2.1 context, made current once per test process.
void requireGlContext();
