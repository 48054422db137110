#pragma once

// How running the file reader went wrong, where it gave no answer at all: it is not there, it
// crashed, it ran past its time limit, or what it wrote is no answer.
enum class ReaderFailure { Missing, Crashed, TimedOut, Garbage };
