#pragma once
#include <functional>
#include <QString>
#include <QStringList>
#include <array>

// A component record (Btd) is one line: identity items (Typ=, Yk=, An=), then
// ",Q," and the component data, optionally ",Z," with sub-components and ",B,"
// with the description. A component key is the designation padded to 18
// characters and the kind letter T (type), S (item number) or A (user number).

inline constexpr int KeyLength = 19;  // designation (18) and kind letter
inline constexpr int DesignationLength = 18;
inline constexpr int MaxKeysPerRecord = 20;

// Splits a record into WorkStr slots 2 (identity), 3 (Q section), 4 (Z section)
// and 5 (description, converted from OEM when it holds OEM umlauts).
void BtdTrenn(const QString& record);
// Where BtdTrenn cuts a record, for a reader that takes the sections without
// the work strings: the identity is the record's first identity characters;
// Q, Z and B (section[0..2]) each from from on for size characters (B before
// its conversion from OEM), from -1 where BtdTrenn leaves the section null.
struct RecordSections {
    struct Place {
        qsizetype from = -1;
        qsizetype size = 0;
    };
    qsizetype identity = 0;
    std::array<Place, 3> section{};
};
// The places of record; false for a record that holds the mark BtdTrenn
// cuts at itself (a file edited by hand), which BtdTrenn splits otherwise.
[[nodiscard]] bool recordSections(const QString& record, RecordSections& sections);

// The lines of a block file's text as they stand, without their line ends (CR LF
// or LF); empty lines are skipped.
QStringList blockLines(const QString& text);
// The same lines, handed over one by one without copying them.
void forEachBlockLine(const QString& text, const std::function<void(QStringView)>& line);

// Splits a block file's text into records (1-based; element 0 unused), each line
// trimmed; empty lines are skipped, a line of blanks gives an empty record. The
// text is consumed. Sets BtSatzNr to 1.
void ZerlegBtBlock(QString& text, QStringList& records, int& count);

// The key table of a record's old (column 1) and new (column 2) state: rows 1 to
// 20, each the 19-character key and a flag: "G" old key, "N" new key, "*" key in
// both states, "D" new key indexed already.
struct TsaTable {
    std::array<std::array<QString, MaxKeysPerRecord + 1>, 3> Tsa; // [column][row]
    std::array<int, 3> AnzTsa{};                                   // rows per column; -1 too many keys
};

// Fills column Sp with the keys of a record: every type, then every item number
// (in the normal form of SachNrForm), then every user number. Returns true when a
// designation is longer than 18 characters; Zulang then names the last one of
// each kind (",Typ=...,Yk=..."). With MZulangWeg such a designation gets no key,
// otherwise its key holds the first 18 characters. An item number that the
// normaliser rejects gets no key. A record with more than 20 designations goes to
// the error handler and leaves AnzTsa(Sp) at -1.
[[nodiscard]] bool UmfoBtTsa(const QString& Btd, int Sp, TsaTable& table, bool MZulangWeg, QString* Zulang = nullptr);

// Fills column Sp of table as UmfoBtTsa(Btd, Sp, table, false) does, from column
// from of known, which UmfoBtTsa(Btd, ...) filled before without dropping long
// designations (a merge works a record's keys out once); the call history
// shows the call as UmfoBtTsa records it.
void takeKeys(const QString& Btd, int Sp, TsaTable& table, const TsaTable& known, int from);

// The key of one designation: padded or cut to 18 characters, then the letter.
QString designationKey(const QString& designation, QChar kind);
// True when every character of a key sorts below the free-entry marker, which
// the index needs to keep its order (character codes below 254).
[[nodiscard]] bool keySortsBelowFree(const QString& key);
// The identity part of a record: the text before the first ",Q,".
QString identityPart(const QString& record);
// The same, as a view of record.
QStringView identityOf(const QString& record);
// Where the first section mark ",letter," (",Q,", ",Z,", ",B,") stands in
// text, or -1.
qsizetype sectionMark(QStringView text, char16_t letter);
// True when the record's own identity items give the key (exact comparison of
// parsed items, never a text search in the record).
[[nodiscard]] bool recordHasKey(const QString& record, const QString& key);
// The keys of a record's own identity items, each as recordHasKey compares it:
// recordHasKey(record, key) is true exactly when key, cut to KeyLength, is one
// of them.
QStringList recordKeys(const QString& record);
// The keys of an identity part (identityOf) found before, as recordKeys gives them.
QStringList identityKeys(QStringView identity);
