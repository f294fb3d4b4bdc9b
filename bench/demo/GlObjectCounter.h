#pragma once
// Counts the GL objects a program creates: textures, frame buffers, render
// buffers, buffers, shader stages and programs.
#include <cstdint>

// Starts counting; call once the GL context and its entry points exist.
void startCountingGlObjects();
uint64_t glObjectsCreated();
