#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstring>
#include <cstdint>
#include <optional>

// The result file of a Q-list report in the symbolic link format (SYLK). The
// sections turn their rows into cell records with SylkZeile at the running cursor
// of reportState(); the driver gathers the records in Tp1 "ergfile" and frames
// them at the end with the head file "slk-kopf.txt", the bounds record, the
// column widths and the end record. Files are Windows-1252 with CRLF.

// Column widths 1..30 of the result file (index 0 unused).
using SlkWidths = std::array<int16_t, 31>;

// Cell records of the tab-separated cells of line at the cursor, each ending in
// CRLF; empty for a blank line. Format codes: -1 bare value, 0..2 numbers with
// 0..2 decimals (pictures 1..3), 3..5 the same in pictures 4..6, 9 text in
// picture 10 with alignment align ("G" when empty). rowPre and colPre move the
// cursor before the first cell (a negative colPre goes back to column 1);
// rowAdd and colAdd move it after the line (a negative colAdd goes back to
// column 1), also for a blank line.
QString SylkZeile(const QString& line, int rowAdd, int colAdd, int fmt, const QString& align = QString(),
                  std::optional<int> rowPre = std::nullopt, std::optional<int> colPre = std::nullopt);

// The same records appended to out as the result file holds them (what
// toAnsi(SylkZeile(...)) gives), each cell formatted once: the rows of the
// position table and of the component list go this way, straight into the
// bytes of the file.
void appendSylkLine(QByteArray& out, QStringView line, int rowAdd, int colAdd, int fmt, QStringView align = {});

struct ReportState;

// appendSylkLine of the lines of one row after the other into out: the
// cursor is found once, and the records gather in a buffer that goes into out
// in one piece when it is full and by finish(). What was not finished does not
// reach out.
class SylkRowWriter {
public:
    explicit SylkRowWriter(QByteArray& out);
    SylkRowWriter(const SylkRowWriter&) = delete;
    SylkRowWriter& operator=(const SylkRowWriter&) = delete;
    // appendSylkLine(out, line, rowAdd, colAdd, fmt, align).
    void line(QStringView line, int rowAdd, int colAdd, int fmt, QStringView align = {});
    void finish();

    // The pieces of the records, as the writer of the records gives them.
    void add(QLatin1StringView text)
    {
        if (mHeldSize + text.size() > qsizetype(mHeld.size())) {
            addOutside(text);
            return;
        }
        std::memcpy(mHeld.data() + mHeldSize, text.data(), size_t(text.size()));
        mHeldSize += text.size();
    }
    void add(QStringView text)
    {
        // The alignment of a text cell is one letter: written here.
        if (text.size() == 1 && text.front().unicode() < 0x100 && mHeldSize < qsizetype(mHeld.size())) {
            mHeld[size_t(mHeldSize++)] = char(text.front().unicode());
            return;
        }
        addText(text);
    }
    // A number's decimal digits: those of a column (below 100) written here.
    void addNumber(int n)
    {
        if (n >= 0 && n < 100 && mHeldSize + 2 <= qsizetype(mHeld.size())) {
            if (n >= 10)
                mHeld[size_t(mHeldSize++)] = char('0' + n / 10);
            mHeld[size_t(mHeldSize++)] = char('0' + n % 10);
            return;
        }
        addLongNumber(n);
    }
    void value(QStringView cell, bool firstCommaToPoint);
    void flush();

private:
    void addOutside(QLatin1StringView text);
    void addLongNumber(int n);
    void addText(QStringView text);
    bool heldAsBytes(QStringView text);
    QByteArray& mOut;
    ReportState& mState;
    std::array<char, 1024> mHeld;
    qsizetype mHeldSize = 0;
    // The digits of the last number addLongNumber wrote (an int has 11 at
    // most), copied whole; mKeptCount of them count.
    int mKeptNumber = 0;
    std::array<char, 12> mKeptDigits{'0'};
    qsizetype mKeptCount = 1;
};

// The format code of a quantity cell: the picture with as many decimals as the
// quantity has (0 to 2), or the bare value for more, which the spreadsheet shows
// whole.
int quantitySylkFormat(double quantity);

// Raises the widths by a comma list ("4,16,13,10,8"): the k-th value raises
// column k when it is larger; empty or non-numeric values leave their column.
void mergeSlkWidths(SlkWidths& widths, const QString& list);

// Writes the framed result file: the lines of headFile, the bounds record from
// the cursor, the widths, the lines of cellsFile, "E", every line ended by
// CRLF. Both files are copied in large blocks, not read line by line. The
// file is replaced atomically; on failure the previous file (or none) stays
// and this throws.
void writeSylkFrame(const QString& resultFile, const QString& headFile, const QString& cellsFile,
                    const SlkWidths& widths);

// Copies the lines of cellsFile into resultFile (a special format: no frame),
// atomically like writeSylkFrame.
void copyResultLines(const QString& resultFile, const QString& cellsFile);
