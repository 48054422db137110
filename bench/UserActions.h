#pragma once

class ProgramHost;

// Registers one benchmark per user action: each slider moved with nothing and with each other
// section locked, the pull-back cases, lock clicks, the four limit lists and the three audio
// lists. Every iteration is one real action that changes the calculator's state.
void RegisterUserActionBenchmarks(ProgramHost& host);
