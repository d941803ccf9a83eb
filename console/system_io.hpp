// The few calls slotlist makes of the operating system, behind one header:
// the only place that differs between POSIX systems and Windows.
#pragma once

#include <cstddef>

// Makes standard input deliver its bytes untranslated, so that every byte,
// CR and Ctrl-Z among them, reaches the dialogue as it was sent.
void PrepareStandardInput();

// Reads up to size bytes of standard input, waiting only while none is
// there. Returns 0 at the end of input and on an error.
std::size_t ReadStandardInput(char* buffer, std::size_t size);

// Writes all size bytes to standard output; false if that failed.
bool WriteStandardOutput(const char* bytes, std::size_t size);
