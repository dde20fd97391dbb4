#include "printing/shapedtexts.h"
#include "printing/pagestream.h"
#include "printing/symbolfont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <bit>

namespace {
// What the kept layouts may hold (glyphs): a few MB. A long printout with
// more distinct texts starts its collection anew.
constexpr qsizetype kGlyphsHeldMax = 1 << 18;

// A character whose glyph and advance in a plainly shaped face do not depend
// on its neighbours: the printable characters of the page bytes (Latin and
// common punctuation; no control characters, no soft hyphen, which shaping
// hides).
bool standsAlone(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0) && u != 0xAD;
}
} // namespace

int ShapedTexts::font(const QString& family, const QString& textFamily, bool symbol, double size, bool bold,
                      bool underline)
{
    const QString& name = symbol ? textFamily : family;
    for (qsizetype k = 0; k < mFonts.size(); ++k) {
        const Font& f = mFonts[k];
        if (f.symbol == symbol && f.size == size && f.bold == bold && f.underline == underline && f.family == name)
            return int(k);
    }
    Font f;
    f.family = name;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    f.symbol = symbol;
    QFont font;
    font.setFamily(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setUnderline(underline);
    // A Greek letter of the Symbol layout (the pi of the factors) is taken from
    // the family of the text around it, so that it has that text's stroke and
    // size; a font without the letter falls back to one that has it.
    // A list of families is matched by name without the system's aliases, so
    // the text family goes in as the font it actually resolves to ("Courier
    // New" is an alias on most Linux systems).
    if (symbol) {
        QStringList families{QStringLiteral("Symbol"), QStringLiteral("DejaVu Sans")};
        if (!textFamily.isEmpty()) {
            auto resolved = mResolvedFamilies.find(textFamily);
            if (resolved == mResolvedFamilies.end())
                resolved = mResolvedFamilies.insert(textFamily, QFontInfo(QFont(textFamily)).family());
            families.front() = *resolved;
        }
        font.setFamilies(families);
    }
    // The font as the painter takes it for its device, which is the font its
    // text routine lays out in.
    mPainter.setFont(font);
    f.font = mPainter.font();
    f.ascent = QFontMetricsF(font, mPainter.device()).ascent();
    mFonts.append(f);
    return int(mFonts.size() - 1);
}

int ShapedTexts::face(const QRawFont& raw)
{
    for (qsizetype k = 0; k < mFaces.size(); ++k)
        if (mFaces[k].raw == raw)
            return int(k);
    Face f;
    f.raw = raw;
    f.plainShaping = true;
    for (const char* table : {"GSUB", "GPOS", "kern", "morx", "mort", "kerx"})
        if (!raw.fontTable(table).isEmpty())
            f.plainShaping = false;
    const QList<quint32> space = raw.glyphIndexesForString(QStringLiteral(" "));
    if (space.size() == 1 && space.front() != 0 && raw.pathForGlyph(space.front()).isEmpty()) {
        f.hasBlank = true;
        f.blank = space.front();
    }
    mFaces.append(f);
    return int(mFaces.size() - 1);
}

ShapedTexts::Shaped ShapedTexts::layOut(int font, const QString& text, QByteArrayView bytes)
{
    Shaped out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out.plain = true;
            return out;
        }
    }
    // One line without wrapping in the painter's direction, as its text
    // routine lays out a text drawn at a point.
    ++mLayoutsMade;
    QTextLayout layout(text, mFonts[font].font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(mPainter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return out;
    const qreal baseline = line.ascent();
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        Run r;
        r.face = face(run.rawFont());
        r.first = out.glyphs.size();
        r.count = glyphs.size();
        out.glyphs += glyphs;
        for (const QPointF& p : positions)
            out.positions.append(QPointF(p.x(), p.y() - baseline));
        out.runs.append(r);
    }
    if (!bytes.isEmpty() && !mFonts[font].symbol)
        learn(mFonts[font], out, bytes);
    return out;
}

void ShapedTexts::learn(Font& f, const Shaped& shaped, QByteArrayView bytes)
{
    // Only a layout of one glyph per character, in faces that shape plainly,
    // tells the glyph and advance of each character.
    if (shaped.glyphs.size() != bytes.size())
        return;
    for (const Run& r : shaped.runs)
        if (!mFaces[r.face].plainShaping)
            return;
    if (f.bytes.empty())
        f.bytes.resize(256);
    for (const Run& r : shaped.runs) {
        for (qsizetype i = r.first; i < r.first + r.count; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (!standsAlone(pageText(QByteArray(1, char(b))).front()) || shaped.positions[i].y() != 0)
                continue;
            // The advance is the distance to the next glyph; the last one's
            // is not told, but its glyph is (many texts end in a character
            // found nowhere else, as the "+" of a rate's unit).
            if (i + 1 >= shaped.glyphs.size()) {
                if (f.bytes[b].face < 0)
                    f.bytes[b] = ByteGlyph{r.face, shaped.glyphs[i], 0, false};
                continue;
            }
            const qreal next = shaped.positions[i + 1].x();
            f.bytes[b] = ByteGlyph{r.face, shaped.glyphs[i], qint32(qRound((next - shaped.positions[i].x()) * 64)), true};
        }
    }
}

bool ShapedTexts::learnt(const Font& f, QByteArrayView bytes, const QPointF& baseline)
{
    if (f.bytes.empty())
        return false;
    const int face = f.bytes[static_cast<unsigned char>(bytes.front())].face;
    if (face < 0)
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const ByteGlyph& g = f.bytes[static_cast<unsigned char>(bytes[i])];
        // Every character but the last needs its advance, to place the next.
        if (g.face != face || (!g.advanceKnown && i + 1 < bytes.size()))
            return false;
    }
    // Places add up in the layout's fixed point, so they come out as its own.
    qint32 x = 0;
    for (const char b : bytes) {
        const ByteGlyph& g = f.bytes[static_cast<unsigned char>(b)];
        mText.push_back(Placed{face, g.glyph, QPointF(baseline.x() + x / 64.0, baseline.y())});
        x += g.advance;
    }
    return true;
}

const ShapedTexts::Shaped& ShapedTexts::shaped(int font, QByteArrayView bytes, bool utf16)
{
    const Key probe{font, utf16, QByteArray::fromRawData(bytes.data(), bytes.size())};
    const auto found = mTexts.constFind(probe);
    if (found != mTexts.constEnd())
        return *found;
    QString text = utf16 ? QString(reinterpret_cast<const QChar*>(bytes.data()), bytes.size() / 2)
                         : pageText(bytes.toByteArray());
    if (mFonts[font].symbol)
        text = symbolToUnicode(text);
    const QByteArrayView pageBytes = utf16 ? QByteArrayView() : bytes;
    // Most texts of a long printout occur once (the lines of the positions);
    // a text is kept when it comes the second time.
    const size_t hash = qHash(probe);
    if (!mSeen.contains(hash)) {
        mSeen.insert(hash);
        mScratch = layOut(font, text, pageBytes);
        return mScratch;
    }
    Shaped shaped = layOut(font, text, pageBytes);
    if (mGlyphsHeld + shaped.glyphs.size() > kGlyphsHeldMax) {
        mTexts.clear();
        mGlyphsHeld = 0;
    }
    mGlyphsHeld += shaped.glyphs.size();
    return *mTexts.insert(Key{font, utf16, bytes.toByteArray()}, std::move(shaped));
}

ShapedTexts::ShapedTexts(QPainter& painter) : mPainter(painter)
{
    // Glyph runs go to devices that draw them as the text routine draws text:
    // PDF (QPdfWriter, and QPrinter, which prints through PDF) and images. A
    // recording device (the preview's pages) would keep them as outlines where
    // it keeps text as text, so there the painter's text routine draws.
    const QPaintEngine* engine = painter.paintEngine();
    mGlyphRuns = engine && (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::Raster);
}

bool ShapedTexts::add(int font, QByteArrayView key, bool utf16, const QPointF& baseline)
{
    if (!mGlyphRuns)
        return false;
    mText.clear();
    if (utf16 || !learnt(mFonts[font], key, baseline)) {
        const Shaped& text = shaped(font, key, utf16);
        if (text.plain)
            return false;
        for (const Run& r : text.runs)
            for (qsizetype i = r.first; i < r.first + r.count; ++i)
                mText.push_back(Placed{r.face, text.glyphs[i], text.positions[i] + baseline});
    }
    place();
    return true;
}

namespace {
// The PDF writer puts a number down in nine digits and cuts off what does
// not fit. Places here are whole 1/64 units, whose fractions need at most six
// decimals (1/64 = 0.015625), fewer for even numerators.
bool writtenExactly(double v)
{
    const double units = v * 64;
    const qint64 n = qRound64(units);
    if (double(n) != units)
        return false;
    const quint64 a = quint64(n < 0 ? -n : n);
    const quint64 whole = a >> 6;
    if (whole < 1000)
        return true;
    const unsigned fraction = unsigned(a & 63);
    const int needed = fraction == 0 ? 0 : 6 - std::countr_zero(fraction);
    int decimals = 9;
    for (quint64 w = whole; w > 0 && decimals > 0; w /= 10)
        --decimals;
    return needed <= decimals;
}

bool writtenExactly(const QPointF& p)
{
    return writtenExactly(p.x()) && writtenExactly(p.y());
}
} // namespace

bool ShapedTexts::placesExactly()
{
    // The text must start at a place that is written exactly, and each glyph
    // it draws must be reached from the one before by an exact step, or be
    // written anew at an exact place. Which glyphs join the run before them
    // is marked on the way, for place.
    if (!writtenExactly(mText.front().at))
        return false;
    int face = mRunFace;
    bool exact = mRunExact;
    QPointF last = mRunLast;
    for (Placed& g : mText) {
        if (!mFaces[g.face].drawn(g.glyph))
            continue;
        g.joins = g.face == face && exact && writtenExactly(g.at - last);
        if (!g.joins && !writtenExactly(g.at))
            return false;
        face = g.face;
        exact = true;
        last = g.at;
    }
    return true;
}

void ShapedTexts::place()
{
    if (mText.empty())
        return;
    if (!placesExactly()) {
        // As the text would be drawn on its own: a run of its own from its
        // first glyph, spaces and all.
        flush();
        for (const Placed& g : mText) {
            if (g.face != mRunFace)
                flush();
            mRunFace = g.face;
            mRunGlyphs.push_back(g.glyph);
            mRunPositions.push_back(g.at);
        }
        mRunExact = false;
        return;
    }
    for (const Placed& g : mText) {
        if (!mFaces[g.face].drawn(g.glyph))
            continue;
        if (!g.joins) {
            flush();
            mRunFace = g.face;
            mRunExact = true;
        }
        mRunGlyphs.push_back(g.glyph);
        mRunPositions.push_back(g.at);
        mRunLast = g.at;
    }
}

void ShapedTexts::flush()
{
    if (!mRunGlyphs.empty()) {
        QGlyphRun run;
        run.setRawFont(mFaces[mRunFace].raw);
        run.setRawData(mRunGlyphs.data(), mRunPositions.data(), int(mRunGlyphs.size()));
        mPainter.drawGlyphRun(QPointF(), run);
    }
    // Cleared after the run is gone, keeping their storage.
    mRunGlyphs.clear();
    mRunPositions.clear();
    mRunFace = -1;
    mRunExact = false;
}
