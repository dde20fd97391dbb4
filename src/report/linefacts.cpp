#include "report/linefacts.h"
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
    f.quantity = numParam(Stc, QStringLiteral("Stck"));
    f.bac = GetParam(w[Slot::Q], QStringLiteral("Bac"));
    f.identityBlank = w[Slot::Ident].trimmed().isEmpty();
    f.mainPathQuantity = f.summary() ? numParam(w[Slot::R], QStringLiteral("Stck_Hw")) : 0;
    f.onMainPath = GetParam(w[Slot::R], QStringLiteral("Nbw")).isEmpty();
    const QString operating = withoutArx(w[Slot::S]);
    f.individualData = anythingBesidesCommasAndBlanks(operating);
    f.operatingData = !operating.trimmed().remove(u',').isEmpty();
    QString F = w[Slot::F];
    for (QString code = GetParam(F, QStringLiteral("Err")); !code.isEmpty(); code = GetParam(F, QStringLiteral("Err"))) {
        f.errors << code;
        SetParam(F, QStringLiteral("Err"), QString());
    }
    for (size_t k = 1; k <= 3; ++k) {
        const ParamPair r = GetParamPair(w[Slot::R], kResultKeys[k]);
        // Both are of single precision already.
        f.rateMin[k] = float(r.valueMin);
        f.rateMax[k] = float(r.valueMax);
    }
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
