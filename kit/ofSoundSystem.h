#pragma once
// The one OpenAL device and context that every sound player plays through.

namespace ofSoundSystem {
// Decides OpenAL's backend and writes what it needs into the environment: the
// user's own OpenAL setting, else a real device when one is present, else the
// no-output device. Environment writes are safe only while the process has a
// single thread, so the window calls this before it makes the GL context (and
// the driver's threads); later calls do nothing.
void chooseBackend();
// Opens the device and context if they are not open yet, choosing the backend
// first if nothing has; false, logged once, when no device can be opened
// (there is no second try in a process).
bool ensureOpen();
bool isOpen();
// Counts the closes: a player whose buffer was made under an older count knows
// that its OpenAL objects are gone with the old context.
unsigned generation();
// Destroys the context and closes the device; nothing when not open.
void close();
}  // namespace ofSoundSystem
