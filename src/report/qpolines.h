#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The position file "qpo" as the report's passes walk it: its physical lines,
// read once through QslLineReader (so that every pass sees exactly the lines
// it saw when it read the file itself), kept as their Windows-1252 bytes one
// after the other with where each begins, and with what every pass asks of a
// line before it decides what to do with it: the quantity, the kind of line by
// its "Qm" key and whether it is a sub-list that was not expanded. A line's
// text is decoded anew for each use, so that the memory stays near the size of
// the file. Continuation and end marks are not interpreted: qpo has none, and
// the passes never read it as logical lines.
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

private:
    struct Entry {
        qsizetype begin = 0;
        double quantity = 0;
        uint32_t length = 0;
        Qm qm = Qm::None;
        bool unexpanded = false;
        // False when a look-up of the line threw at reading; each question is
        // then asked of the line's text when a pass asks it, so that it throws
        // where it threw before.
        bool parsed = false;
    };
    static void parse(Entry& e, const QString& text);
    QByteArray mBytes;
    std::vector<Entry> mLines;
};

// The qpo of the report: while a QpoRunScope lives, the first section that asks
// reads the file and every later one walks the same lines; otherwise (a section
// called on its own) every call reads the file anew. Null, with the reason in
// error, when the file cannot be opened; a failed read is not kept.
std::shared_ptr<const QpoLines> reportQpo(QString& error);
// reportQpo; throws "File not found" when the file cannot be opened.
std::shared_ptr<const QpoLines> reportQpoOrNotFound();

// Keeps the report's qpo from the first section that reads it to the end of the
// report run, and drops it then. Nothing rewrites qpo while a report runs.
class QpoRunScope {
public:
    QpoRunScope();
    ~QpoRunScope();
    QpoRunScope(const QpoRunScope&) = delete;
    QpoRunScope& operator=(const QpoRunScope&) = delete;

private:
    bool mOuter;
};
