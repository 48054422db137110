#pragma once

// What the reader may still do once it has opened its one file, set before libavformat reads a
// byte of it, so that a damaged file that takes a demuxer over can do no harm: on Linux a
// seccomp filter that leaves reading the open file, memory, time, threads' waits, writing to
// stdout and stderr, and ending; opening anything, sockets, starting a program or a process and
// tracing one are refused with an error, never by killing the reader, so that a library that
// tries an optional file (iconv's modules for an MPEG-TS service name) does without it. On
// Windows the process drops to low integrity. One source file per platform.
//
// Returns whether the sandbox holds. A reader in it ends by std::_Exit: what would run at exit
// (a sanitized build's leak check, which lists the process's threads in /proc and traces them)
// is no longer allowed.
bool enterReaderSandbox();
