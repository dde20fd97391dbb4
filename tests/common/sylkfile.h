#pragma once
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace testutil {

// A SYLK result file read back: its cells by row and column, as a spreadsheet
// would place them.
struct SylkFile {
    std::map<std::pair<int, int>, QString> cells;   // values as written, text without its quotes
    std::map<std::pair<int, int>, QString> formats; // the cell format of a format record

    explicit SylkFile(const QByteArray& bytes)
    {
        int row = 0, col = 0;
        for (const QString& line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
            const QStringList f = line.split(u';');
            if (f.value(0) == u"F" && f.size() >= 5 && f[1].startsWith(u'P')) {
                row = f[3].mid(1).toInt();
                col = f[4].mid(1).toInt();
                formats[{row, col}] = f[2];
            } else if (f.value(0) == u"C") {
                QString value;
                for (const QString& field : f.mid(1)) {
                    if (field.startsWith(u'Y'))
                        row = field.mid(1).toInt();
                    else if (field.startsWith(u'X'))
                        col = field.mid(1).toInt();
                    else if (field.startsWith(u'K'))
                        value = field.mid(1);
                }
                if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                    value = value.mid(1, value.size() - 2);
                cells[{row, col}] = value;
            }
        }
    }
    // The first cell whose text matches; {0, 0} when none.
    std::pair<int, int> find(const QRegularExpression& re) const
    {
        for (const auto& [at, value] : cells)
            if (re.match(value).hasMatch())
                return at;
        return {0, 0};
    }
    QString at(int row, int col) const
    {
        const auto it = cells.find({row, col});
        return it == cells.end() ? QString() : it->second;
    }
};

} // namespace testutil
