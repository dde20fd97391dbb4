#pragma once
#include "printing/pageinterpreter.h"

#include <QCryptographicHash>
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

// The texts of a page, one line each in the order they are drawn, and a
// fingerprint of everything else on it (where each text stands, the fonts, the
// rules): a report's numbers read in a diff as printed, and a change of the
// layout alone shows as a changed fingerprint of its page.
class PageTexts : public DrawTarget {
public:
    void setFontName(const QString& name) override
    {
        mName = name;
        layout(QStringLiteral("font %1").arg(name));
    }
    QString fontName() const override { return mName; }
    void setFontSize(double points) override { layout(QStringLiteral("size %1").arg(points)); }
    void setFontBold(bool bold) override { layout(bold ? QStringLiteral("bold") : QStringLiteral("regular")); }
    void setFontUnderline(bool u) override { layout(u ? QStringLiteral("underline") : QStringLiteral("plain")); }
    void setDrawStyle(int style) override { layout(QStringLiteral("style %1").arg(style)); }
    void setDrawWidth(int width) override { layout(QStringLiteral("width %1").arg(width)); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        layout(QStringLiteral("line %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    void text(int32_t x, int32_t y, const QString& t) override
    {
        layout(QStringLiteral("text %1,%2").arg(x).arg(y));
        texts += t + u'\n';
    }
    QString fingerprint() const { return QString::fromLatin1(mLayout.result().toHex().left(12)); }

    QString texts;

private:
    void layout(const QString& record) { mLayout.addData((record + u'\n').toUtf8()); }
    QString mName;
    QCryptographicHash mLayout{QCryptographicHash::Sha1};
};

// Every page of the print job's page file as its texts, each led by
// "=== page k, layout <fingerprint>".
inline QString dumpPrintedTexts()
{
    QString out;
    const int n = pageCount(PageSource::Pages);
    for (int k = 1; k <= n; ++k) {
        PageTexts t;
        drawPageRecords(t, readPage(PageSource::Pages, k), 1.0);
        out += QStringLiteral("=== page %1, layout %2\n").arg(k).arg(t.fingerprint()) + t.texts;
    }
    return out;
}
