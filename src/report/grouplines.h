#pragma once
#include <QString>
#include <QStringView>
#include <map>
#include <memory>
#include <vector>

class QpoLines;

// The lines of the group files of a report: each component position of qpo
// with its effective quantity, by the group of its class code.

// A line of a group file. Mostly line qpoLine of the report's qpo with the
// quantity text in place of its own ("Stck=" + quantity + the line behind its
// quantity item): its sections are those of the qpo line, so they are taken
// from there and not split again. Otherwise qpoLine is -1 and text is the line.
// The one text holds the quantity or the line: a 100,000-position report keeps
// a group line of every position beside its qpo, and a second text a line
// would add megabytes to its peak memory.
class GroupLine {
public:
    GroupLine() = default;
    static GroupLine ofQpo(qsizetype i, const QString& quantityText) { return GroupLine(i, quantityText); }
    static GroupLine ofText(const QString& line) { return GroupLine(-1, line); }
    qsizetype qpoLine = -1;
    // The quantity text of a line of qpo; empty otherwise.
    QString quantity() const { return qpoLine >= 0 ? mText : QString(); }
    // The same without its blanks, as GetParam reads the quantity item's
    // value: a view of the line's own text, valid while the line lives.
    QStringView trimmedQuantity() const { return qpoLine >= 0 ? QStringView(mText).trimmed() : QStringView(); }
    // The line of a line not of qpo; empty otherwise.
    QString text() const { return qpoLine < 0 ? mText : QString(); }

private:
    GroupLine(qsizetype i, const QString& value) : qpoLine(i), mText(value) {}
    QString mText;
};

// The group files of a report run, by design path: while a KeptGroupFiles
// lives, GruppenDateien writes them here and not into Tp2, and PfuiBtDatei and
// DruckBtGruppen read and rewrite them here. They are the report's own work
// files (the report empties Tp2 when it ends and nothing else reads them), so
// they need not reach the disk. Made before the group files are written and
// dropped when the component lists are done, so they never outlive the qpo
// they refer to.
class KeptGroupFiles {
public:
    KeptGroupFiles();
    ~KeptGroupFiles();
    KeptGroupFiles(const KeptGroupFiles&) = delete;
    KeptGroupFiles& operator=(const KeptGroupFiles&) = delete;

    std::shared_ptr<const QpoLines> qpo;
    std::map<QString, std::vector<GroupLine>> files;
};
// The group files kept by the running report, or null.
KeptGroupFiles* keptGroupFiles();
// Whether the group file exists: kept, or in Tp2.
bool groupFileExists(const QString& designPath);
// Sets Stc and the work strings 2 to 8 as PosTrenn does for the line.
void splitGroupLine(const GroupLine& line, QString& Stc);
