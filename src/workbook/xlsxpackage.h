#pragma once
#include "workbook/worksheet.h"

#include <QIODevice>
#include <QStringList>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <functional>

// What the reader and the writer of Office Open XML workbooks (.xlsx) share:
// the package, its parts opened with every inflated size checked against the
// limits, and the addresses of cells and rows.
namespace xlsx {

// The largest sheet an .xlsx can describe (XFD1048576).
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// "AB12" -> row 12, column 28; false when it is not the reference of a cell
// inside the largest sheet (A1 to XFD1048576).
[[nodiscard]] bool parseReference(QStringView ref, int& row, int& column);

// The row of a <row> element: its "r", else the one after the row before.
int rowNumber(const QXmlStreamReader& xml, int previous, const QString& part);

// One part of the package as the XML reader sees it: the inflated bytes, cut
// off one byte past the cap, so that an inflated size is never trusted and
// never read further than needed to know it is too large.
class CappedPart : public QIODevice {
public:
    CappedPart(QuaZipFile& file, qint64 cap) : mFile(file), mCap(cap) {}
    bool isSequential() const override { return true; }
    bool atEnd() const override { return mEnded || tooLarge || damaged; }
    qint64 bytesRead() const { return mRead; }
    bool tooLarge = false;
    bool damaged = false;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (tooLarge || damaged)
            return -1;
        if (maxSize <= 0)
            return 0;
        if (mCap < 0) {
            tooLarge = true;
            return -1;
        }
        // At most one byte past the cap: enough to know that it is passed.
        const qint64 want = std::min(maxSize, mCap + 1 - mRead);
        const qint64 n = mFile.read(data, want);
        if (n < 0) {
            damaged = true;
            return -1;
        }
        mRead += n;
        if (mRead > mCap) {
            tooLarge = true;
            return -1;
        }
        if (n == 0)
            mEnded = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZipFile& mFile;
    qint64 mCap;
    qint64 mRead = 0;
    bool mEnded = false;
};

// An .xlsx package opened for reading, each part inflated only as far as the
// limits allow (the part's own cap, and what is left of the package's).
class Package {
public:
    Package(QIODevice& device, const WorkbookLimits& limits) : mZip(&device), mLimits(limits) {}
    // Opens the package; throws when it cannot be read or has too many parts
    // (every look-up of a part walks the list of them).
    void open();
    bool has(const QString& part) { return mZip.setCurrentFile(part, QuaZip::csInsensitive); }
    QStringList names() { return mZip.getFileNameList(); }

    // Hands the part to body as XML, read while body reads it.
    void parse(const QString& part, const std::function<void(QXmlStreamReader&)>& body);

    // The whole part.
    QByteArray read(const QString& part);

private:
    qint64 openPart(const QString& part, QuaZipFile& f);
    void account(const QString& part, const CappedPart& device, qint64);
    void closePart(const QString& part, QuaZipFile& f);
    [[noreturn]] void tooLarge(const QString& part) const;

    QuaZip mZip;
    const WorkbookLimits& mLimits;
    qint64 mRead = 0;
};

} // namespace xlsx
