#pragma once
#include "frame/workslots.h"

#include <QString>
#include <QStringView>
#include <array>

// A position line: "Stck=" quantity, the identity items, then the sections ",Q,",
// ",Z,", ",S,", ",F,", ",R,", ",B,". The split writes the shared work strings
// WorkStr 2 (identity), 3 (Q), 4 (Z), 5 (B), 6 (S), 7 (F), 8 (R); every reader of
// the current position reads them there, so a caller that splits another line in
// between must save them first.

// The work string of the section marker ",letter," (3 for ",Q,", ...); -1 for a
// letter that marks no section.
constexpr int sectionMarkerSlot(char16_t letter)
{
    switch (letter) {
    case u'Q':
        return Slot::Q;
    case u'Z':
        return Slot::Z;
    case u'B':
        return Slot::B;
    case u'S':
        return Slot::S;
    case u'F':
        return Slot::F;
    case u'R':
        return Slot::R;
    default:
        return -1;
    }
}

// Splits Pos (unchanged) into Stc ("Stck=" and the quantity, never empty) and the
// work strings 2 to 8 (all set, absent parts empty).
void PosTrenn(const QString& Pos, QString& Stc);

// The work strings of the sections in the order a line holds them.
inline constexpr std::array<int, 6> JoinedSlots{Slot::Q, Slot::Z, Slot::S, Slot::F, Slot::R, Slot::B};
using JoinedSections = std::array<QStringView, JoinedSlots.size()>;

// The line of Stc, the identity and the sections (in the order of
// JoinedSlots, each without its leading comma) as PosFueg joins them: its
// length, and its characters written from to (which must have room for
// them); writeJoined gives the end.
qsizetype joinedSize(QStringView Stc, QStringView ident, const JoinedSections& sections);
char16_t* writeJoined(char16_t* to, QStringView Stc, QStringView ident, const JoinedSections& sections);

// Joins Stc and the work strings 2 to 8 into Pos in canonical order; removes one
// leading comma from each of the slots 3 to 8 (the slots stay changed).
void PosFueg(const QString& Stc, QString& Pos);

// A new position line: "Stck=" and quantityAndIdentity (the quantity, then the
// identity items with their leading comma), ",Sl=" sl when given, ",Qm=Qsl" for
// a sub-list, and "! " comment when the comment holds more than blanks.
QString positionLine(const QString& quantityAndIdentity, const QString& sl, bool subList, const QString& comment);

// Sets the inherited keys Rw (when "1") and Chpfg (when not empty) in the S section
// of the line buffer WorkStr 20. With both empty the buffer is left as it is.
void PosRwSetz(const QString& Rw, const QString& Chpfg);
