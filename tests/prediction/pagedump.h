#pragma once
#include "printing/pageinterpreter.h"

#include <QString>

// The printed pages as text, one line per drawing record of every page, for
// comparison with a checked-in file.
class PageDump : public DrawTarget {
public:
    void setFontName(const QString& name) override
    {
        mName = name;
        out += QStringLiteral("font %1\n").arg(name);
    }
    QString fontName() const override { return mName; }
    void setFontSize(double points) override { out += QStringLiteral("size %1\n").arg(points); }
    void setFontBold(bool bold) override { out += bold ? QStringLiteral("bold\n") : QStringLiteral("regular\n"); }
    void setFontUnderline(bool u) override { out += u ? QStringLiteral("underline\n") : QStringLiteral("plain\n"); }
    void setDrawStyle(int) override {}
    void setDrawWidth(int) override {}
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        out += QStringLiteral("line %1,%2 %3,%4\n").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void text(int32_t x, int32_t y, const QString& t) override
    {
        out += QStringLiteral("text %1,%2 %3\n").arg(x).arg(y).arg(t);
    }
    QString out;

private:
    QString mName;
};

// Every page of the print job's page file, each led by "=== page k".
inline QString dumpPrintedPages()
{
    PageDump t;
    const int n = pageCount(PageSource::Pages);
    for (int k = 1; k <= n; ++k) {
        t.out += QStringLiteral("=== page %1\n").arg(k);
        drawPageRecords(t, readPage(PageSource::Pages, k), 1.0);
    }
    return t.out;
}
