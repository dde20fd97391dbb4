#include "report/qpolines.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/workslots.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <QFileInfo>
#include <limits>

namespace {

QpoLines::Qm kindOf(const QString& qm)
{
    if (qm.isEmpty())
        return QpoLines::Qm::None;
    if (qm == QLatin1String("Qsl"))
        return QpoLines::Qm::Qsl;
    if (qm == QLatin1String("Ende"))
        return QpoLines::Qm::Ende;
    return QpoLines::Qm::Other;
}

} // namespace

bool QpoLines::read(const QString& designPath, QString& error)
{
    mBytes.clear();
    mLines.clear();
    QslLineReader in;
    if (!in.open(designPath)) {
        error = in.errorString();
        return false;
    }
    // The line ends go, so the file's size is enough for the text: it is
    // never copied to grow.
    mBytes.reserve(QFileInfo(nativePath(designPath)).size());
    while (!in.atEnd()) {
        const QString text = in.readPhysicalLine();
        const QByteArray bytes = toAnsi(text);
        if (bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
            throw TarnError(QStringLiteral("qpo: a line of more than 4 GB"), ErrNo::Overflow);
        Entry e;
        e.begin = mBytes.size();
        e.length = uint32_t(bytes.size());
        parse(e, text);
        mBytes += bytes;
        mLines.push_back(e);
    }
    // Not squeezed: that would copy the whole text to give back the bytes of
    // the line ends.
    return true;
}

void QpoLines::parse(Entry& e, const QString& text)
{
    try {
        e.quantity = numParam(text, QStringLiteral("Stck"));
        e.qm = kindOf(GetParam(text, QStringLiteral("Qm")));
        e.unexpanded = e.qm == Qm::Qsl && isUnexpandedSubList(text);
        e.parsed = true;
    } catch (const std::exception&) {
        e = Entry{e.begin, 0, e.length};
    }
}

QString QpoLines::line(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return fromAnsi(QByteArray::fromRawData(mBytes.constData() + e.begin, qsizetype(e.length)));
}

double QpoLines::quantity(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.quantity : numParam(line(i), QStringLiteral("Stck"));
}

QpoLines::Qm QpoLines::qm(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.qm : kindOf(GetParam(line(i), QStringLiteral("Qm")));
}

bool QpoLines::unexpandedSubList(qsizetype i) const
{
    const Entry& e = mLines[size_t(i)];
    return e.parsed ? e.unexpanded : isUnexpandedSubList(line(i));
}

std::shared_ptr<const QpoLines> reportQpo(QString& error)
{
    ReportState& s = reportState();
    if (s.Qpo)
        return s.Qpo;
    auto lines = std::make_shared<QpoLines>();
    if (!lines->read(scratchFile(Slot::Tp2, QStringLiteral("qpo")), error))
        return nullptr;
    if (s.QpoKept)
        s.Qpo = lines;
    return lines;
}

std::shared_ptr<const QpoLines> reportQpoOrNotFound()
{
    QString error;
    std::shared_ptr<const QpoLines> lines = reportQpo(error);
    if (!lines)
        throw TarnError(QStringLiteral("File not found: %1").arg(scratchFile(Slot::Tp2, QStringLiteral("qpo"))),
                        ErrNo::FileNotFound);
    return lines;
}

QpoRunScope::QpoRunScope() : mOuter(!reportState().QpoKept)
{
    reportState().QpoKept = true;
}

QpoRunScope::~QpoRunScope()
{
    if (!mOuter)
        return;
    ReportState& s = reportState();
    s.QpoKept = false;
    s.Qpo.reset();
}
