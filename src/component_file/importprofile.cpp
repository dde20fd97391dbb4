/*
 * Reads import profiles from the ini file's "Sonder-Formate" section and turns a delimited text
 * line into a record parameter string with one. readImportProfile takes the four settings out of
 * the entry and reads what remains as the column names. UmfoSonderFormat fills each column's value
 * from a line, refuses the line if a named value holds "," or "=", and writes the values in a
 * fixed key order.
 */
#include "component_file/importprofile.h"
#include "frame/inifile.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/textlib.h"

bool readImportProfile(const QString& name, ImportProfile& profile)
{
    QString value = GetProfileStr(QStringLiteral("Sonder-Formate"), name, 512, prog().IniFile);
    // A value equal to Leer counts as no entry.
    if (value == Leer)
        return false;
    profile = ImportProfile();
    profile.headerLines = int(readLeadingNumber(GetParam(value, QStringLiteral("Kopfz"))));
    profile.skipMarker = GetParam(value, QStringLiteral("Leerz"));
    profile.startColumn = int(readLeadingNumber(GetParam(value, QStringLiteral("StartCol"))));
    profile.separator = GetParam(value, QStringLiteral("Trenn"));
    // The four settings are cleared from the string, so that ParseString below sees only the
    // column names.
    SetParam(value, QStringLiteral("Kopfz,Leerz,StartCol,Trenn"), QString());
    int position = 1;
    // ParseString moves position on and sets it to 0 at the end; the list also ends at the first
    // empty name, so ",," cuts it short, and after MaxImportColumns names.
    while (position != 0 && profile.columns.size() < MaxImportColumns) {
        const QString token = ParseString(position, value, QStringLiteral(","));
        if (token.isEmpty())
            break;
        profile.columns.append({token, QString()});
    }
    return !profile.columns.isEmpty();
}

QString UmfoSonderFormat(const QString& line, QList<ImportColumn>& columns, const QString& separator,
                         QString* refused)
{
    // Each column takes the next field in order; fields beyond the last column are not read.
    int position = 1;
    for (ImportColumn& c : columns) {
        c.value = ParseString(position, line, separator).trimmed();
        // A field that reads as the separator itself counts as empty.
        if (c.value == separator)
            c.value.clear();
    }
    // Checked before anything is written, so that a refused line yields an empty result and
    // refused names the first offending column.
    for (const ImportColumn& c : columns)
        if (!c.name.startsWith(QLatin1String("Extra")) &&
            (c.value.contains(u',') || c.value.contains(u'='))) {
            if (refused)
                *refused = c.name + u'=' + c.value;
            return QString();
        }
    QString out;
    // ",Q" is written before Bac even when no Bac column exists; only the first column of each key
    // is used, and its value is cleared so the loop below does not write it again.
    for (const char* key : {"Typ", "Yk", "An", "Bac", "Tec"}) {
        if (qstrcmp(key, "Bac") == 0)
            out += QStringLiteral(",Q");
        for (ImportColumn& c : columns)
            if (c.name == QLatin1String(key)) {
                SetParam(out, c.name, c.value);
                c.value.clear();
                break;
            }
    }
    for (const ImportColumn& c : columns) {
        if (c.value.isEmpty())
            continue;
        if (!c.name.startsWith(QLatin1String("Extra")))
            SetParam(out, c.name, c.value);
        else
            out += u',' + c.value;
    }
    // When out starts with a comma, e.g. because no Typ, Yk or An value came before ",Q", that
    // comma is dropped.
    if (out.startsWith(u','))
        out.remove(0, 1);
    return out;
}
