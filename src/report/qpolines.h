#pragma once
#include "frame/scopedcache.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The position file "qpo" as the passes of a prediction and the sections of its
// report walk it: its physical lines, each decoded from the code page once and
// split into its sections and the keys every pass asks first (the quantity, the
// kind of line by its "Qm" key, whether it is a sub-list that was not
// expanded). A line of characters up to U+00FF (nearly all) is kept one byte a
// character, so that the lines take about the size of the file. The completion of the positions reads the expanded file; each pass
// takes the lines the pass before it left and writes qpo anew (the file stays
// the stored form), and the report reads the lines of the last pass. Every
// line and answer is what reading the file just written would give.
// Continuation and end marks are not interpreted: qpo has none, and the passes
// never read it as logical lines.
class QpoLines {
public:
    // The value of the key "Qm" of a line.
    enum class Qm : uint8_t { None, Qsl, Ende, Other };

    // The lines of the file; false, with the reason in error, when it cannot be
    // opened.
    bool read(const QString& designPath, QString& error);

    qsizetype size() const { return qsizetype(mLines.size()); }
    // Line i, as QslLineReader::readPhysicalLine gave it.
    QString line(qsizetype i) const;
    // numParam(line(i), "Stck").
    double quantity(qsizetype i) const;
    // GetParam(line(i), "Qm") as a kind.
    Qm qm(qsizetype i) const;
    // isUnexpandedSubList(line(i)).
    bool unexpandedSubList(qsizetype i) const;
    // Sets Stc and the work strings 2 to 8 as PosTrenn(line(i), Stc) does.
    void split(qsizetype i, QString& Stc) const;
    // line(i).size(), without making the text.
    qsizetype length(qsizetype i) const
    {
        const Entry& e = mLines[size_t(i)];
        return e.wide ? qsizetype(e.bytes) / 2 : qsizetype(e.bytes);
    }
    // line(i).left(n), without making the whole text.
    QString left(qsizetype i, qsizetype n) const;
    // Whether line(i) holds the text of plain characters (below U+0080).
    bool contains(qsizetype i, QLatin1StringView text) const;
    // The split of line i without the work strings: text takes line(i) (into
    // its own characters when it has room), and parts[0] views what split
    // gives as Stc, parts[k] what it gives as work string Ident + k - 1 (1 to
    // 7), each of them within text. False, with nothing set, when split would
    // split the line by its markers (a line not laid out).
    bool sections(qsizetype i, QString& text, std::array<QStringView, 8>& parts) const;
    // parts[1] of sections alone: the identity part of line i, into text (its
    // own characters when it has room) when the line has one; false, with
    // nothing set, when the line is not laid out.
    bool identity(qsizetype i, QString& text, QStringView& identity) const;

    // A line as a pass writes it to qpo, kept as reading the file back gives it:
    // a character the code page lacks as "?", a line end inside the text as the
    // end of a line. True when the text is kept as it is, as one line whose
    // fileBytes() are the bytes the line writer puts into the file for it.
    [[nodiscard]] bool appendWritten(const QString& text);
    // Whether line i is held one byte a character: its bytes are then those of
    // the file (Windows-1252, without the line end), as fileBytes() gives them.
    bool narrow(qsizetype i) const { return !mLines[size_t(i)].wide; }
    QByteArrayView fileBytes(qsizetype i) const { return mLines[size_t(i)].view(); }
    // Line i of other, as it is; other keeps an empty line in its place.
    void take(QpoLines& other, qsizetype i);
    // Frees line i: a pass has written what takes its place.
    void drop(qsizetype i) { mLines[size_t(i)] = Entry{}; }
    void reserve(qsizetype n) { mLines.reserve(size_t(n)); }

private:
    // A part of a line; Absent at begin marks a section the line lacks.
    struct Part {
        static constexpr uint16_t Absent = 0xFFFF;
        uint16_t begin = Absent;
        uint16_t length = 0;
    };
public:
    // The bytes of a line, in a block of their own.
    struct Bytes {
        Bytes() = default;
        explicit Bytes(qsizetype n) : data(n > 0 ? new char[size_t(n)] : nullptr), size(n) {}
        Bytes(const char* from, qsizetype n) : Bytes(n) { std::copy_n(from, n, data.get()); }
        std::unique_ptr<char[]> data;
        qsizetype size = 0;
    };

private:
    struct Entry {
        // The characters, as Latin-1 bytes, or as UTF-16 when wide: a block
        // of their own without the header and room of a byte array (qpo holds
        // a line of every position of a run, and every pass holds the lines it
        // reads beside those it writes), and their count of bytes.
        std::unique_ptr<char[]> chars;
        double quantity = 0;
        quint32 bytes = 0;
        // The quantity part "Stck=..." and the work strings 2 to 8 as parts of
        // the text, when laidOut; otherwise split() splits the text.
        uint16_t stcLength = 0;
        Qm qm = Qm::None;
        bool unexpanded = false;
        // False when a look-up of the line threw at reading; each question is
        // then asked of the line's text when a pass asks it, so that it throws
        // where it threw before.
        bool parsed = false;
        bool laidOut = false;
        bool wide = false;
        std::array<Part, 7> parts{};

        void hold(Bytes b)
        {
            chars = std::move(b.data);
            bytes = quint32(b.size);
        }
        // Never null: an empty line's bytes are an empty text.
        const char* data() const { return chars ? chars.get() : ""; }
        QByteArrayView view() const { return QByteArrayView(data(), qsizetype(bytes)); }
    };
    void add(const QString& text);
    void addFileBytes(Bytes bytes);
    // Char: char16_t for the characters of a text, uchar for file bytes.
    template <class Char>
    static void scan(Entry& e, const Char* s, qsizetype n);
    static void parse(Entry& e, const QString& text);
    static void layOut(Entry& e, const QString& text);
    // A section marker found in a line: where it stands and the work string it fills.
    struct Marked {
        qsizetype pos;
        int slot;
    };
    // Sets the parts of a line behind its quantity from the markers found (in
    // the order in which they stand), the identity from start on; leaves the
    // line not laid out when a sub-list head gives code or technology to the
    // identity or markers overlap.
    template <class Char>
    static void placeParts(Entry& e, const Char* s, qsizetype n, qsizetype start, const std::array<Marked, 6>& found,
                           size_t count, bool hasQ);
    static QString part(const Entry& e, qsizetype begin, qsizetype length);
    // target = part(e, begin, length), into target's own characters when it
    // can; a new block for them has room for more when withRoom.
    static void assignPart(const Entry& e, qsizetype begin, qsizetype length, QString& target, bool withRoom = false);
    std::vector<Entry> mLines;
};


// The qpo of the report: while a KeptQpoLines lives, the first section that
// asks reads the file (unless the run handed its lines to the scope) and every
// later one walks the same lines; otherwise (a section called on its own) every call
// reads the file anew. Null, with the reason in error, when the file cannot be
// opened; a failed read is not kept.
std::shared_ptr<const QpoLines> reportQpo(QString& error);
// reportQpo; throws "File not found" when the file cannot be opened.
std::shared_ptr<const QpoLines> reportQpoOrNotFound();

// Keeps the report's qpo from the first section that reads it to the end of the
// report, and drops it then, with the facts of its lines. Nothing rewrites qpo
// while a report is written. A run that has the lines it last wrote to qpo
// hands them over: the sections then read no file.
class KeptQpoLines {
public:
    explicit KeptQpoLines(std::shared_ptr<const QpoLines> written = nullptr);
    KeptQpoLines(const KeptQpoLines&) = delete;
    KeptQpoLines& operator=(const KeptQpoLines&) = delete;

private:
    bool mOuter;
    CacheScope mScope; // of reportState().Qpo
};

// Runs step on line i of qpo. A step left by an error leaves the line's text in
// shown, so that the message about it names the line; the error goes on as it
// was.
template <class Step>
decltype(auto) stepOnLine(const QpoLines& qpo, qsizetype i, QString& shown, Step&& step)
{
    try {
        return step();
    } catch (...) {
        shown = qpo.line(i);
        throw;
    }
}
