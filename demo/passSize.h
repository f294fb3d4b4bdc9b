#pragma once
// The size of every frame buffer and of the window request, chosen when the
// program is built (VORNELIGHT_PASS_WIDTH x VORNELIGHT_PASS_HEIGHT).
#ifndef VORNELIGHT_PASS_WIDTH
#define VORNELIGHT_PASS_WIDTH 1920
#define VORNELIGHT_PASS_HEIGHT 1080
#endif

constexpr int buildPassWidth = VORNELIGHT_PASS_WIDTH;
constexpr int buildPassHeight = VORNELIGHT_PASS_HEIGHT;
