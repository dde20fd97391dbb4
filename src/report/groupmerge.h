#pragma once
#include "report/grouplines.h"

#include <QString>
#include <array>
#include <vector>

// The merge of a group file's lines into the lines of its components: lines
// that agree in designation, stress data and the rates computed for them are
// one component.

// The rate pairs a position was computed with, one per method (norm, user
// list, MIL-HDBK-217F); a method without a result reads 0/0. The rates are
// read to single precision, and are held so: a group's merge holds them for
// each of its components.
struct ComputedRates {
    std::array<float, 6> bounds{};
    bool operator==(const ComputedRates&) const = default;
};

// One line of a merged component file: the designation, the stress section
// and the rates of its first line, the quantity of all the lines that joined
// it, and the first of them.
struct MergedEntry {
    double quantity;
    QString key;
    QString stress;
    ComputedRates rates;
    GroupLine line;
};

// The lines merged by designation, stress data and computed rates, in the
// order of their first lines. kept: the group files in memory, whose lines of
// qpo are read from views into their text; null when the lines are texts.
std::vector<MergedEntry> mergedEntries(const std::vector<GroupLine>& lines, const KeptGroupFiles* kept);
