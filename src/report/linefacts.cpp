#include "report/linefacts.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"

#include <utility>

namespace {

// Lines up to this length are looked up: every position in them stays below
// the length a parameter list may have, so no look-up of their sections throws.
constexpr qsizetype LookedUpLength = 32000;

// The value of a plain key (no brace, no "," or "=") in a parameter list of at
// most LookedUpLength characters, as GetParam gives it: the first item that
// begins with the key and "=", its value up to the next "," (the end mark of
// the last item left out), without blanks around it. The sections are scanned
// here and not through GetParam because each is asked for a few keys once.
QStringView paramValue(QStringView list, QStringView key)
{
    const qsizetype n = list.size();
    const qsizetype length = key.size();
    for (qsizetype item = 0; item <= n;) {
        qsizetype comma = list.indexOf(u',', item);
        if (comma < 0)
            comma = n;
        if (comma - item > length && list[item + length] == u'=' && list.sliced(item, length) == key) {
            qsizetype end = comma;
            if (end == n && n > 0 && list[n - 1] == EndeZeichen)
                --end;
            const qsizetype valueStart = item + length + 1;
            if (end < valueStart)
                return QStringView();
            return list.sliced(valueStart, end - valueStart).trimmed();
        }
        item = comma + 1;
    }
    return QStringView();
}

// The values of every item of a plain key in their order, up to the first
// empty one: what GetParam gives when each item is removed after it is read.
QStringList paramValues(QStringView list, QStringView key)
{
    QStringList values;
    const qsizetype n = list.size();
    const qsizetype length = key.size();
    for (qsizetype item = 0; item <= n;) {
        qsizetype comma = list.indexOf(u',', item);
        if (comma < 0)
            comma = n;
        if (comma - item > length && list[item + length] == u'=' && list.sliced(item, length) == key) {
            const QStringView value = paramValue(list.sliced(item, n - item), key);
            if (value.isEmpty())
                break;
            values << value.toString();
        }
        item = comma + 1;
    }
    return values;
}

// GetParamPair(list, key): both values of single precision.
void ratePair(QStringView list, QStringView key, float& valueMin, float& valueMax)
{
    const QStringView v = paramValue(list, key);
    const qsizetype slash = v.indexOf(u'/');
    const QStringView textMin = slash >= 0 ? v.first(slash) : v;
    const QStringView textMax = slash >= 0 ? v.sliced(slash + 1) : v;
    valueMin = float(readLeadingNumber(textMin));
    valueMax = float(readLeadingNumber(textMax));
}

QString withoutArx(const QString& sSection)
{
    QString rest = sSection;
    SetParam(rest, QStringLiteral("Arx"), QString());
    return rest;
}

bool anythingBesidesCommasAndBlanks(const QString& text)
{
    for (QChar c : text)
        if (c != u',' && c != u' ')
            return true;
    return false;
}

void lookUp(const QString& Stc, LineFacts& f)
{
    const auto& w = prog().WorkStr;
    const QString& R = w[Slot::R];
    f.quantity = readLeadingNumber(paramValue(Stc, u"Stck"));
    f.bac = paramValue(w[Slot::Q], u"Bac").toString();
    f.identityBlank = w[Slot::Ident].trimmed().isEmpty();
    f.mainPathQuantity = f.summary() ? readLeadingNumber(paramValue(R, u"Stck_Hw")) : 0;
    f.onMainPath = paramValue(R, u"Nbw").isEmpty();
    const QString operating = withoutArx(w[Slot::S]);
    f.individualData = anythingBesidesCommasAndBlanks(operating);
    f.operatingData = !operating.trimmed().remove(u',').isEmpty();
    f.errors = paramValues(w[Slot::F], u"Err");
    for (size_t k = 1; k <= 3; ++k)
        ratePair(R, kResultKeys[k], f.rateMin[k], f.rateMax[k]);
}

} // namespace

QpoFacts::QpoFacts(std::shared_ptr<const QpoLines> qpo)
    : mQpo(std::move(qpo)), mState(size_t(mQpo->size()), State::Unknown), mFacts(size_t(mQpo->size()))
{
}

const LineFacts* QpoFacts::of(qsizetype i)
{
    State& state = mState[size_t(i)];
    if (state == State::Unknown) {
        state = State::None;
        if (mQpo->line(i).size() <= LookedUpLength) {
            auto& w = prog().WorkStr;
            std::array<QString, Slot::R - Slot::Ident + 1> kept;
            for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
                kept[size_t(slot - Slot::Ident)] = w[slot];
            try {
                QString Stc;
                mQpo->split(i, Stc);
                lookUp(Stc, mFacts[size_t(i)]);
                state = State::Known;
            } catch (const std::exception&) {
                mFacts[size_t(i)] = LineFacts{};
            }
            for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
                w[slot] = std::move(kept[size_t(slot - Slot::Ident)]);
        }
    }
    return state == State::Known ? &mFacts[size_t(i)] : nullptr;
}

std::shared_ptr<QpoFacts> reportFacts(const std::shared_ptr<const QpoLines>& qpo)
{
    ReportState& s = reportState();
    if (!s.QpoKept)
        return std::make_shared<QpoFacts>(qpo);
    if (!s.Facts || &s.Facts->qpo() != qpo.get())
        s.Facts = std::make_shared<QpoFacts>(qpo);
    return s.Facts;
}

void dropReportFacts()
{
    reportState().Facts.reset();
}

PendingSplit::~PendingSplit()
{
    if (mLine < 0)
        return;
    QString Stc;
    mQpo.split(mLine, Stc);
}
