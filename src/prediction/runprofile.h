#pragma once
#include <QString>

// Run flags that the parameters decide.
struct RunFlags {
    bool mainPath = false;
    bool specialList = false;
    bool weighting = false;
};

// The parameters of a prediction run (GlPar, SyPar): asked in the dialogs as a
// new profile (progmodus "newprof.ql", "newprofspstd.ql", "newprofspwahl.ql"),
// which the user may store, or read from a stored profile ("standardprof.ql",
// "selectprof.ql" chosen from a list, or the profile's name). name receives
// the profile's name. False when the run does not go on: a dialog cancelled,
// a profile not stored or unusable, or a new profile asked without a person
// (ADruck).
[[nodiscard]] bool chooseProfile(const QString& progmodus, bool ADruck, QString& name, RunFlags& flags);
