#pragma once
// The one OpenAL device and context that every sound player plays through.

namespace ofSoundSystem {
// Opens the device and context if they are not open yet; false, logged once,
// when no device can be opened (there is no second try in a process).
bool ensureOpen();
bool isOpen();
// Counts the closes: a player whose buffer was made under an older count knows
// that its OpenAL objects are gone with the old context.
unsigned generation();
// Destroys the context and closes the device; nothing when not open.
void close();
}  // namespace ofSoundSystem
