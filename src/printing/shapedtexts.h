#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <vector>

class QPainter;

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
    // 1/64 device units, as the layout counts). face < 0: not learnt. A
    // character seen only at the end of texts has its glyph learnt but not
    // its advance (a layout tells an advance by the glyph after it): it can
    // still end a text put together without a layout, as the last
    // character's advance places nothing.
    struct ByteGlyph {
        int face = -1;
        quint32 glyph = 0;
        qint32 advance = 0;
        bool advanceKnown = false;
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
    // How many texts were laid out (shaped) so far: the costly step, which
    // the kept texts and the learnt characters spare.
    qsizetype layoutsMade() const { return mLayoutsMade; }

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
    qsizetype mLayoutsMade = 0;
    // The run under way.
    int mRunFace = -1;
    bool mRunExact = false; // every glyph of the run is written at its place
    QPointF mRunLast;       // the place of its last glyph
    std::vector<Placed> mText; // the text being placed
    // Handed to the painter without a copy (QGlyphRun::setRawData).
    std::vector<quint32> mRunGlyphs;
    std::vector<QPointF> mRunPositions;
};
