#pragma once
#include <QList>
#include <QString>

// An import profile: an entry of ini section "Sonder-Formate", a parameter
// string with Kopfz (header lines to skip), Leerz (marker of lines to ignore),
// StartCol (first character of the data), Trenn (field separator) and the list
// of column names ("Typ", "Yk", "An", "Bac", "Tec", any data key, or "Extra..."
// for ready record text).
struct ImportColumn {
    QString name;
    QString value;
};
struct ImportProfile {
    int headerLines = 0;
    QString skipMarker;
    int startColumn = 1;
    QString separator;
    QList<ImportColumn> columns;
};
inline constexpr int MaxImportColumns = 50;

// Reads a profile from the ini file; false when there is no such entry or it
// names no column.
[[nodiscard]] bool readImportProfile(const QString& name, ImportProfile& profile);

// Turns one line (trimmed, filtered and cut at the start column) into a record:
// Typ, Yk, An, then ",Q", Bac, Tec, then the other columns in order; "Extra"
// columns are appended unchanged. A value of a named column that holds "," or "="
// would become items of its own: the line is refused (empty result, refused
// receives the column name and value).
QString UmfoSonderFormat(const QString& line, QList<ImportColumn>& columns, const QString& separator,
                         QString* refused = nullptr);
