/*
 * Parses cell and row addresses and opens package parts so that each inflates through a CappedPart
 * whose cap is the smaller of the per-part limit and what is left of the package budget. A part is
 * opened (openPart) and read as XML or as raw bytes. Its inflated bytes are then added to the
 * running total (account), and the entry is closed with its error state checked (closePart). mRead
 * is the only state shared between parts, so each later part gets a cap no larger than what
 * remains.
 */
#include "workbook/xlsxpackage.h"
#include "frame/program.h"

#include <quazipfileinfo.h>

namespace xlsx {

bool parseReference(QStringView ref, int& row, int& column)
{
    qsizetype i = 0;
    int c = 0;
    for (; i < ref.size(); ++i) {
        char16_t ch = ref[i].unicode();
        if (ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - u'a' + u'A');
        if (ch < u'A' || ch > u'Z')
            break;
        // Reached only on a fourth letter; three letters can still exceed the largest column,
        // which is refused below (XFD is 24*676+6*26+4 = 16384).
        if (i == 3)
            return false; // more letters than the largest column has
        // Bijective base 26: "AB" gives 1*26+2 = 28.
        c = c * 26 + (ch - u'A' + 1);
    }
    const QStringView digits = ref.mid(i);
    // Rejects a reference with no letters. Seven digits are enough for kMaxRow and keep r from
    // overflowing below.
    if (i == 0 || c > kMaxColumn || digits.isEmpty() || digits.size() > 7)
        return false;
    int r = 0;
    for (const QChar d : digits) {
        if (d < u'0' || d > u'9')
            return false;
        r = r * 10 + (d.unicode() - u'0');
    }
    if (r < 1 || r > kMaxRow)
        return false;
    row = r;
    column = c;
    return true;
}

int rowNumber(const QXmlStreamReader& xml, int previous, const QString& part)
{
    const QStringView given = xml.attributes().value(QLatin1String("r"));
    bool ok = false;
    // A row without "r" follows the previous one; with previous 0 the first row is 1.
    const int r = given.isEmpty() ? previous + 1 : given.toInt(&ok);
    if ((!given.isEmpty() && !ok) || r < 1 || r > kMaxRow)
        throw WorkbookFailure{txt("Teil %1: ungültige Zeilennummer", "part %1: bad row number").arg(part)};
    return r;
}

void Package::open()
{
    if (!mZip.open(QuaZip::mdUnzip))
        throw WorkbookFailure{txt("kein lesbares ZIP-Archiv", "not a readable ZIP archive")};
    // Entries are counted before any part is read.
    if (mZip.getEntriesCount() > mLimits.parts)
        throw WorkbookFailure{txt("die Arbeitsmappe hat mehr als %1 Teile", "the workbook has more than %1 parts")
                                  .arg(mLimits.parts)};
}

void Package::parse(const QString& part, const std::function<void(QXmlStreamReader&)>& body)
{
    QuaZipFile f(&mZip);
    const qint64 cap = openPart(part, f);
    CappedPart device(f, cap);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    // body pulls from the device as it parses, so the cap can stop it part way. account runs
    // before the XML error check so a cut-off read is reported as too large or damaged rather than
    // as the XML reader's premature-end error.
    body(xml);
    account(part, device, cap);
    if (xml.hasError())
        throw WorkbookFailure{txt("Teil %1: %2", "part %1: %2").arg(part, xml.errorString())};
    closePart(part, f);
}

QByteArray Package::read(const QString& part)
{
    QuaZipFile f(&mZip);
    const qint64 cap = openPart(part, f);
    CappedPart device(f, cap);
    device.open(QIODevice::ReadOnly);
    QByteArray bytes;
    char buffer[65536];
    // Reads until the device returns 0 or -1; a capped or damaged stop is detected by account, not
    // here.
    for (qint64 n; (n = device.read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    account(part, device, cap);
    closePart(part, f);
    return bytes;
}

qint64 Package::openPart(const QString& part, QuaZipFile& f)
{
    if (!mZip.setCurrentFile(part, QuaZip::csInsensitive))
        throw WorkbookFailure{txt("Teil %1 fehlt", "part %1 is missing").arg(part)};
    // The cap can be negative once the package budget is spent; CappedPart then refuses its first
    // read. E.g. 200 MB read of 256 MB leaves 56 MB, below the 128 MB part limit.
    const qint64 cap = std::min(mLimits.partBytes, mLimits.packageBytes - mRead);
    QuaZipFileInfo64 info;
    // The size stated in the ZIP directory only lets a part be refused early; a smaller stated
    // size is not trusted, since the cap still holds while inflating. max with 0 keeps a negative
    // cap from turning into a huge unsigned value.
    if (mZip.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(std::max<qint64>(cap, 0)))
        tooLarge(part);
    if (!f.open(QIODevice::ReadOnly))
        throw WorkbookFailure{txt("Teil %1 ist nicht lesbar", "part %1 cannot be read").arg(part)};
    return cap;
}

void Package::account(const QString& part, const CappedPart& device, qint64)
{
    // Adds what was inflated, including the one byte past the cap, before the part is judged.
    mRead += device.bytesRead();
    if (device.tooLarge)
        tooLarge(part);
    if (device.damaged)
        throw WorkbookFailure{txt("Teil %1 ist beschädigt", "part %1 is damaged").arg(part)};
}

void Package::closePart(const QString& part, QuaZipFile& f)
{
    f.close();
    if (f.getZipError() != UNZ_OK)
        throw WorkbookFailure{txt("Teil %1 ist beschädigt", "part %1 is damaged").arg(part)};
}

void Package::tooLarge(const QString& part) const
{
    // Names the limit that stopped it: the part's own if the package still had room for a whole
    // part, else the package's. E.g. with 56 MB left the message names the 256 MB package limit.
    if (mLimits.partBytes <= mLimits.packageBytes - mRead)
        throw WorkbookFailure{txt("Teil %1 ist entpackt größer als %2 MB", "part %1 inflates to more than %2 MB")
                                  .arg(part, limitMegabytes(mLimits.partBytes))};
    throw WorkbookFailure{txt("die Arbeitsmappe ist entpackt größer als %1 MB",
                              "the workbook inflates to more than %1 MB")
                              .arg(limitMegabytes(mLimits.packageBytes))};
}

} // namespace xlsx
