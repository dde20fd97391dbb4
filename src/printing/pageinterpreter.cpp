#include "printing/pageinterpreter.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "printing/pagestream.h"
#include "printing/printdevice.h"
#include "printing/printjob.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <bit>
#include <vector>

// ---- painter target

void DrawTarget::recordText(int32_t x, int32_t y, QByteArrayView bytes)
{
    text(x, y, pageText(bytes.toByteArray()));
}

// The texts laid out for one painter: for each font a text was drawn in, the
// glyphs of the faces that draw it and their places from the left end of the
// baseline, as the painter's text routine lays them out for its device.
//
// Laying out a text (itemizing, shaping) costs more than drawing its glyphs,
// and a document's pages repeat much of their text (heads, notes, units, the
// pi of every factor): a text that comes a second time is kept. In a face
// that neither substitutes nor positions glyphs (no GSUB, GPOS or kern table,
// as the monospaced report faces), every character has its glyph and advance
// wherever it stands; those are learnt from the layouts, and a text of learnt
// characters is put together from them without a layout.
//
// The run being gathered is kept here as well: glyphs of one face that follow
// each other go to the painter in one call. Spaces are left out of it: they
// have no outline, and the place of every other glyph is kept, so the page
// looks the same, and text extraction (which finds words by their gaps, as it
// must for any PDF) reads the same text; the writer then has a sixth less to
// write and compress in a report. The PDF writer puts a glyph's place down as
// the step from the glyph before, in nine digits: a text joins the run, and a
// space is left out, only where every step is written exactly, so that each
// glyph lands where it would have landed drawn on its own.
class ShapedTexts {
public:
    explicit ShapedTexts(QPainter& painter);

    // The glyph of a page byte in a font: its face, glyph and advance (in
    // 1/64 device units, as the layout counts). face < 0: not learnt.
    struct ByteGlyph {
        int face = -1;
        quint32 glyph = 0;
        qint32 advance = 0;
    };
    struct Font {
        QString family; // as asked; for Symbol the family of the text around it
        double size = 0;
        bool bold = false, underline = false, symbol = false;
        QFont font; // as the painter resolves it
        qreal ascent = 0;
        std::vector<ByteGlyph> bytes; // by page byte, once one is learnt
    };

    int font(const QString& family, const QString& textFamily, bool symbol, double size, bool bold, bool underline);
    const Font& fontAt(int k) const { return mFonts[k]; }

    // Adds a text (page bytes, or UTF-16 when utf16) in a font at its
    // baseline's left end to the run under way. False, and nothing added,
    // for a text the painter's own routine must draw: one whose layout could
    // depend on more than its characters (control characters such as tabs),
    // or any text on a device that does not take glyph runs.
    bool add(int font, QByteArrayView key, bool utf16, const QPointF& baseline);
    void flush();

private:
    struct Face {
        QRawFont raw;
        bool plainShaping = false; // neither substitutes nor positions glyphs
        // The face's space, which has no outline: it is not drawn.
        bool hasBlank = false;
        quint32 blank = 0;
        bool drawn(quint32 glyph) const { return !hasBlank || glyph != blank; }
    };
    // Glyphs of a text in one font, in runs of one face each.
    struct Run {
        int face = 0;
        qsizetype first = 0, count = 0;
    };
    struct Shaped {
        bool plain = false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QList<Run> runs;
    };
    struct Key {
        int font;
        bool utf16;
        QByteArray bytes;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.font == b.font && a.utf16 == b.utf16 && a.bytes == b.bytes;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.utf16, k.bytes); }
    };
    // A glyph of a text about to be placed; joins: it goes on the run of the
    // glyph drawn before it, written as the step from that one.
    struct Placed {
        int face;
        quint32 glyph;
        QPointF at;
        bool joins = false;
    };
    bool learnt(const Font& f, QByteArrayView bytes, const QPointF& baseline);
    void place();
    bool placesExactly();
    const Shaped& shaped(int font, QByteArrayView key, bool utf16);
    Shaped layOut(int font, const QString& text, QByteArrayView bytes);
    void learn(Font& f, const Shaped& shaped, QByteArrayView bytes);
    int face(const QRawFont& raw);

    QPainter& mPainter;
    bool mGlyphRuns = false; // the device takes glyph runs
    QList<Font> mFonts;
    QHash<QString, QString> mResolvedFamilies;
    QList<Face> mFaces;
    QHash<Key, Shaped> mTexts;
    QSet<size_t> mSeen; // the texts met once, by their hash
    Shaped mScratch;    // a text met for the first time
    qsizetype mGlyphsHeld = 0;
    // The run under way.
    int mRunFace = -1;
    bool mRunExact = false; // every glyph of the run is written at its place
    QPointF mRunLast;       // the place of its last glyph
    std::vector<Placed> mText; // the text being placed
    // Handed to the painter without a copy (QGlyphRun::setRawData).
    std::vector<quint32> mRunGlyphs;
    std::vector<QPointF> mRunPositions;
};

namespace {
// What the kept layouts may hold (glyphs): a few MB. A long printout with
// more distinct texts starts its collection anew.
constexpr qsizetype kGlyphsHeldMax = 1 << 18;

bool isSymbolFont(const QString& name)
{
    return name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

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
            // is not told.
            if (i + 1 >= shaped.glyphs.size())
                continue;
            const qreal next = shaped.positions[i + 1].x();
            f.bytes[b] = ByteGlyph{r.face, shaped.glyphs[i], qint32(qRound((next - shaped.positions[i].x()) * 64))};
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
    for (const char b : bytes)
        if (f.bytes[static_cast<unsigned char>(b)].face != face)
            return false;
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

PainterTarget::PainterTarget(QPainter& painter, ShapedTexts* shaped)
    : mPainter(painter), mOwnShaped(shaped ? nullptr : std::make_unique<ShapedTexts>(painter)),
      mShaped(shaped ? shaped : mOwnShaped.get())
{
    if (painter.device())
        mDpi = painter.device()->logicalDpiY();
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setRenderHint(QPainter::TextAntialiasing);
    mPainter.setPen(Qt::black);
    // Page twips to device units.
    mPainter.scale(mDpi / 1440.0, mDpi / 1440.0);
}

PainterTarget::~PainterTarget()
{
    mShaped->flush();
}

void PainterTarget::placePage(const QRectF& frame, const QSizeF& page)
{
    if (page.width() <= 0 || page.height() <= 0)
        return;
    mShaped->flush();
    mFactor = frame.width() / page.width();
    mPainter.translate(frame.topLeft());
    mPainter.scale(frame.width() / page.width(), frame.height() / page.height());
    mFont = -1;
}

void PainterTarget::setFontName(const QString& name)
{
    mFontName = name;
    if (!isSymbolFont(name))
        mTextFamily = name;
    mFont = -1;
}

void PainterTarget::setFontSize(double points)
{
    // The interpreter scales sizes by the zoom; the painter's transform does too.
    mPoints = points / mFactor;
    mFont = -1;
}

void PainterTarget::setFontBold(bool bold)
{
    if (bold != mBold)
        mFont = -1;
    mBold = bold;
}

void PainterTarget::setFontUnderline(bool underline)
{
    if (underline != mUnderline)
        mFont = -1;
    mUnderline = underline;
}

int PainterTarget::currentFont()
{
    // World units are twips: a point size p must give p * 20 units after the
    // device's own point-to-pixel conversion.
    if (mFont < 0)
        mFont = mShaped->font(mFontName, mTextFamily, isSymbolFont(mFontName), std::max(0.1, mPoints * 1440.0 / mDpi),
                              mBold, mUnderline);
    return mFont;
}

void PainterTarget::endPage()
{
    mShaped->flush();
}

void PainterTarget::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen,  Qt::SolidLine};
    const Qt::PenStyle style = (mDrawStyle >= 0 && mDrawStyle <= 6) ? styles[mDrawStyle] : Qt::SolidLine;
    mShaped->flush();
    // The draw width counts printer dots; take a 600 dpi printer's dot (2.4 twips)
    // so that rules look alike on every device.
    QPen pen(Qt::black, std::max(1, mDrawWidth) * 2.4, style);
    pen.setCapStyle(Qt::FlatCap);
    mPainter.setPen(pen);
    mPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    mPainter.setPen(Qt::black);
}

void PainterTarget::text(int32_t x, int32_t y, const QString& text)
{
    drawText(x, y, QByteArrayView(reinterpret_cast<const char*>(text.constData()), text.size() * 2), true);
}

void PainterTarget::recordText(int32_t x, int32_t y, QByteArrayView bytes)
{
    drawText(x, y, bytes, false);
}

void PainterTarget::drawText(int32_t x, int32_t y, QByteArrayView key, bool utf16)
{
    if (key.isEmpty())
        return;
    const int font = currentFont();
    const ShapedTexts::Font& f = mShaped->fontAt(font);
    const QPointF baseline(x, y + f.ascent);
    // Underlined text is left to the painter's routine, which draws the line
    // along the text's advance.
    if (!f.underline && mShaped->add(font, key, utf16, baseline))
        return;
    mShaped->flush();
    const QString text = utf16 ? QString(reinterpret_cast<const QChar*>(key.data()), key.size() / 2)
                               : pageText(key.toByteArray());
    mPainter.setFont(f.font);
    mPainter.drawText(baseline, f.symbol ? symbolToUnicode(text) : text);
}

QString symbolToUnicode(const QString& text)
{
    // Lower-case letters of the Symbol font's layout.
    static const char16_t greek[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(greek[c.unicode() - u'a']);
    return out;
}

// ---- header and pages

PageHeader readPageHeader(const QByteArray& header)
{
    PageHeader h;
    int pos = 2; // behind the "0"
    h.width = PrGetLong(header, pos);
    h.height = PrGetLong(header, pos);
    h.areaWidth = PrGetLong(header, pos);
    h.areaHeight = PrGetLong(header, pos);
    h.left = PrGetLong(header, pos);
    h.top = PrGetLong(header, pos);
    ++pos; // the "2"
    h.fontName = PrGetStr(header, pos);
    return h;
}

namespace {
CheckedFile& sourceFile(PageSource source)
{
    PrintState& s = printState();
    CheckedFile* f = source == PageSource::Archive ? s.archFile.get() : s.pageFile.get();
    if (!f)
        throw TarnError(QStringLiteral("Bad file name or number (no page file open)"), 52);
    return *f;
}

const QByteArray& sourceTable(PageSource source)
{
    const PrintState& s = printState();
    return source == PageSource::Archive ? s.PrArchTab : s.PrSeitenTab;
}

int32_t tableEntry(const QByteArray& table, int k)
{
    int pos = 4 * k - 3;
    return PrGetLong(table, pos);
}

QByteArray readAt(CheckedFile& f, qint64 position, qint64 length)
{
    if (!f.seek(position - 1))
        throw TarnError(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()), ErrNo::PathFileAccess);
    QByteArray bytes = f.read(length);
    if (bytes.size() != length)
        throw TarnError(QStringLiteral("Input past end of file %1").arg(f.fileName()), 62);
    return bytes;
}
} // namespace

int pageCount(PageSource source)
{
    const QByteArray& table = sourceTable(source);
    return table.isEmpty() ? 0 : int(table.size() / 4 - 1);
}

QByteArray readHeaderPage(PageSource source)
{
    return readAt(sourceFile(source), 1, tableEntry(sourceTable(source), 1) - 1);
}

QByteArray readPage(PageSource source, int k)
{
    const QByteArray& table = sourceTable(source);
    const int32_t start = tableEntry(table, k);
    const int32_t end = tableEntry(table, k + 1);
    return readAt(sourceFile(source), start, end - start);
}

double zoomFactor(int zoom, const QSizeF& field, const PageHeader& h)
{
    if (zoom > 0)
        return zoom / 100.0;
    if (zoom == 0) {
        if (h.areaWidth <= 0 || h.areaHeight <= 0)
            return 1;
        return std::min({field.width() / h.areaWidth, field.height() / h.areaHeight, 1.0});
    }
    return 1;
}

void drawPageRecords(DrawTarget& target, const QByteArray& page, double factor)
{
    // What the target holds back is drawn however the page ends.
    struct PageEnd {
        DrawTarget& target;
        ~PageEnd() { target.endPage(); }
    } pageEnd{target};
    int pos = 1;
    while (pos <= page.size()) {
        const char op = page[pos - 1];
        ++pos;
        switch (op) {
        case '1': {
            const int32_t size = PrGetLong(page, pos);
            if (pos + 1 > page.size())
                throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
            target.setFontSize(size / 10.0 * factor);
            target.setFontBold(page[pos - 1] != '.');
            target.setFontUnderline(page[pos] != '.');
            pos += 2;
            break;
        }
        case '2': {
            const QString name = PrGetStr(page, pos);
            target.setFontName(name);
            if (target.fontName() != name) {
                target.text(0, 0, QString());
                target.setFontName(name);
            }
            break;
        }
        case '3': {
            const int32_t x = PrGetLong(page, pos);
            const int32_t y = PrGetLong(page, pos);
            target.recordText(x, y, PrGetBytes(page, pos));
            break;
        }
        case '4': {
            const int32_t x = PrGetLong(page, pos);
            const int32_t y = PrGetLong(page, pos);
            const int32_t kind = PrGetLong(page, pos);
            const int32_t count = PrGetLong(page, pos);
            target.text(x, y, QString(count, QChar(kind == 1 ? 0x2500 : 0x2550)));
            break;
        }
        case '5':
            return;
        case '6': {
            target.setDrawStyle(PrGetLong(page, pos));
            target.setDrawWidth(PrGetLong(page, pos));
            const int32_t x1 = PrGetLong(page, pos);
            const int32_t y1 = PrGetLong(page, pos);
            const int32_t x2 = PrGetLong(page, pos);
            const int32_t y2 = PrGetLong(page, pos);
            target.line(x1, y1, x2, y2);
            break;
        }
        default:
            break; // not an opcode: the next byte is read as one
        }
    }
    throw InvalidArgumentError(QStringLiteral("Input past end of page stream"));
}

void PrZeigSeite(DrawTarget& target, int32_t k, int zoom, PageSource source)
{
    if (k == 0)
        return;
    const PageHeader h = readPageHeader(readHeaderPage(source));
    target.setFontName(h.fontName);

    const QSizeF page(h.width, h.height);
    const double factor = zoomFactor(zoom, target.fieldSize(), h);
    if (zoom == -2) {
        target.placePage(QRectF(QPointF(0, 0), page), page);
    } else if (zoom > 0) {
        target.placePage(QRectF(QPointF(0, 0), page * factor), page);
    } else if (zoom == 0) {
        target.placePage(QRectF(QPointF(-h.left * factor, -h.top * factor), page * factor), page);
    }
    printState().PrZoom = float(factor);

    const QByteArray bytes = readPage(source, k);
    try {
        drawPageRecords(target, bytes, factor);
    } catch (const TarnError& e) {
        ui().messageBox(QStringLiteral("0"),
                        QStringLiteral("Error %1:   %2").arg(e.number()).arg(e.message()), Mb::OKOnly);
    } catch (const std::exception& e) {
        ui().messageBox(QStringLiteral("0"), QStringLiteral("Error 5:   %1").arg(QString::fromLocal8Bit(e.what())),
                        Mb::OKOnly);
    }
}

PrintOutcome printPages(PrintDevice& device, const QString& selection, bool archive)
{
    const QString paf = GetParam(prog().Cf, QStringLiteral("Paf"));
    if (paf == QLatin1String("0"))
        device.setPaperSize(PaperA4);
    else if (paf == QLatin1String("1"))
        device.setPaperSize(PaperLetter);
    const int n = int(selection.size());
    if (n == 0)
        return PrintOutcome::Printed;
    QPainter* painter = device.beginDocument();
    if (!painter)
        return PrintOutcome::Failed;
    const PageSource source = archive ? PageSource::Archive : PageSource::Pages;
    ShapedTexts shaped(*painter);
    for (int k = 1; k <= n; ++k) {
        // The progress window says how far the printout has come.
        ui().infoList().Update(prog().LangNr == 2 ? QStringLiteral("Page %1 of %2").arg(k).arg(n)
                                                  : QStringLiteral("Seite %1 von %2").arg(k).arg(n));
        {
            painter->save();
            PainterTarget target(*painter, &shaped);
            PrZeigSeite(target, k, -1, source);
            painter->restore();
        }
        if (k < n) {
            if (!device.newPage()) {
                device.killDocument();
                return PrintOutcome::Failed;
            }
        } else if (!device.endDocument()) {
            return PrintOutcome::Failed;
        }
        // A cancel leaves the document open; the next PrInit drops it.
        if (ui().infoList().Canceled())
            return PrintOutcome::Cancelled;
    }
    return PrintOutcome::Printed;
}
