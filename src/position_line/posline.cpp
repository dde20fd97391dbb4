#include "position_line/posline.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
struct Marker {
    const char16_t* text;
    int slot;
};
// In the order of the canonical join.
constexpr std::array<Marker, 6> Markers{{{u",Q,", 3}, {u",Z,", 4}, {u",S,", 6}, {u",F,", 7}, {u",R,", 8}, {u",B,", 5}}};
// A line is joined in the order it is split.
constexpr bool markersInJoinedOrder()
{
    for (size_t k = 0; k < Markers.size(); ++k)
        if (Markers[k].slot != JoinedSlots[k])
            return false;
    return true;
}
static_assert(markersInJoinedOrder());

// Lines shorter than this hold no position that the parameter functions refuse
// (their positions stop at 32767), so the quantity item is found and cut out
// here by the same rules, in one walk over the items.
constexpr qsizetype ShortLine = 32767;

// Stc and the line without its quantity item, as GetParam and SetParam of the
// key "Stck" give them: the first item that begins with "Stck=", its value
// trimmed (a last item without its end mark); the item cut out with the comma
// behind it, or, as the last item, with the comma before it.
QString cutQuantity(const QString& Pos, QString& Stc)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(Pos.constData());
    const qsizetype n = Pos.size();
    qsizetype p = 0;
    for (;;) {
        qsizetype end = p;
        while (end < n && s[end] != u',')
            ++end;
        if (end - p >= 5 && s[p] == u'S' && s[p + 1] == u't' && s[p + 2] == u'c' && s[p + 3] == u'k' &&
            s[p + 4] == u'=') {
            qsizetype valueEnd = end;
            if (end == n && s[n - 1] == EndeZeichen.unicode())
                --valueEnd;
            Stc = QStringLiteral("Stck=");
            if (valueEnd > p + 5)
                Stc += QStringView(s + p + 5, valueEnd - p - 5).trimmed();
            if (n - end < 2) // nothing or a lone comma behind the item
                return p > 0 ? Pos.left(p - 1) : QString();
            QString rest;
            rest.reserve(n - (end + 1 - p));
            rest.append(QStringView(s, p));
            rest.append(QStringView(s + end + 1, n - end - 1));
            return rest;
        }
        if (end >= n)
            break;
        p = end + 1;
    }
    Stc = QStringLiteral("Stck=");
    return Pos;
}

void splitLine(const QString& Pos, QString& Stc)
{
    auto& w = prog().WorkStr;
    for (int i = Slot::Ident; i <= Slot::R; ++i)
        w[i].clear();
    QString copy;
    if (Pos.size() < ShortLine) {
        copy = cutQuantity(Pos, Stc);
    } else {
        Stc = QStringLiteral("Stck=") + GetParam(Pos, QStringLiteral("Stck"));
        copy = Pos;
        SetParam(copy, QStringLiteral("Stck"), QString());
    }
    if (copy.isEmpty())
        return;
    // A Q section right behind the quantity lost its leading comma with the item.
    if (copy.startsWith(QLatin1String("Q,")))
        copy.prepend(u',');

    struct Found {
        qsizetype pos;
        int slot;
    };
    // The first place of each marker: every marker begins at a comma, so one
    // walk from comma to comma meets them in the order in which they stand.
    std::array<Found, std::size(Markers)> found{};
    size_t count = 0;
    bool hasQ = false;
    {
        const char16_t* c = reinterpret_cast<const char16_t*>(std::as_const(copy).constData());
        const qsizetype n = copy.size();
        unsigned seen = 0;
        for (qsizetype i = 0; i + 2 < n && count < found.size(); ++i) {
            if (c[i] != u',' || c[i + 2] != u',')
                continue;
            const int slot = sectionMarkerSlot(c[i + 1]);
            if (slot < 0 || (seen & (1u << slot)))
                continue;
            seen |= 1u << slot;
            found[count++] = {i, slot};
            hasQ = hasQ || slot == Slot::Q;
        }
    }
    if (count == 0) {
        w[Slot::Ident] = copy;
        return;
    }

    w[Slot::Ident] = copy.left(found[0].pos);
    if (!hasQ) {
        // A sub-list reference in the work file carries its head in the B section;
        // its code and technology belong to the identity of the position.
        const QString behind = copy.mid(found[0].pos + 3);
        // Made once: the work file's sub-list references are split line after line.
        static const std::array<QString, 2> keys{QStringLiteral("Code"), QStringLiteral("Tec")};
        for (const QString& k : keys) {
            const QString v = GetParam(behind, k);
            if (!v.isEmpty())
                SetParam(w[Slot::Ident], k, v);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const qsizetype start = found[i].pos + 3;
        const qsizetype end = (i + 1 < count) ? found[i + 1].pos : copy.size();
        w[found[i].slot] = copy.mid(start, end - start);
    }
}

void joinLine(const QString& Stc, QString& Pos)
{
    auto& w = prog().WorkStr;
    // The line is put together in one piece of the length it has: its size is
    // known before a character is copied.
    const QString& ident = w[Slot::Ident];
    JoinedSections sections;
    for (size_t k = 0; k < JoinedSlots.size(); ++k) {
        QString& slot = w[JoinedSlots[k]];
        if (!slot.isEmpty() && slot.at(0) == u',')
            slot.remove(0, 1);
        sections[k] = slot;
    }
    const qsizetype size = joinedSize(Stc, ident, sections);
    // Nothing behind the quantity: the line is Stc itself, null or not.
    if (size == Stc.size()) {
        Pos = Stc;
        return;
    }
    // A line that holds its block alone, with room, is written into it (a
    // pass writes a line a position into the same string); else, or when it
    // is one of the pieces, into a block of its own.
    const bool inPlace = !Pos.data_ptr().needsDetach() && Pos.capacity() >= size && &Pos != &Stc &&
                         &Pos != &ident && std::none_of(Markers.begin(), Markers.end(), [&](const Marker& m) {
                             return &Pos == &w[m.slot];
                         });
    QString line;
    if (inPlace)
        Pos.resize(size);
    else
        line = QString(size, Qt::Uninitialized);
    writeJoined(reinterpret_cast<char16_t*>((inPlace ? Pos : line).data()), Stc, ident, sections);
    if (!inPlace)
        Pos = std::move(line);
}

// The error handler's answers: 0 repeat, 1/2 leave with what is there, 3 end.
template <typename F>
void withHandler(const char* module, const char* proc, F&& body)
{
    for (;;) {
        try {
            body();
            return;
        } catch (const ProgramEndRequested&) {
            throw;
        } catch (const std::exception& e) {
            const int a = ErrPtnr::OnError(QString::fromLatin1(module), QString::fromLatin1(proc), e);
            if (a == 0)
                continue;
            if (a == 3)
                throw ProgramEndRequested();
            return;
        }
    }
}
} // namespace

qsizetype joinedSize(QStringView Stc, QStringView ident, const JoinedSections& sections)
{
    qsizetype size = Stc.size() + (ident.isEmpty() ? 0 : 1 + ident.size());
    for (const QStringView section : sections)
        size += section.isEmpty() ? 0 : 3 + section.size();
    return size;
}

char16_t* writeJoined(char16_t* to, QStringView Stc, QStringView ident, const JoinedSections& sections)
{
    const auto put = [&to](QStringView text) {
        std::copy_n(text.utf16(), text.size(), to);
        to += text.size();
    };
    put(Stc);
    if (!ident.isEmpty()) {
        *to++ = u',';
        put(ident);
    }
    for (size_t k = 0; k < sections.size(); ++k) {
        if (!sections[k].isEmpty()) {
            // The three characters of the marker are stored one by one: every
            // line of a pass is joined, and a copy of three would cost more.
            const char16_t* marker = Markers[k].text;
            to[0] = marker[0];
            to[1] = marker[1];
            to[2] = marker[2];
            to += 3;
            put(sections[k]);
        }
    }
    return to;
}

void PosTrenn(const QString& Pos, QString& Stc)
{
    ErrPtnr::CallStack(QStringLiteral("[EQSL] Sub PosTrenn(Pos$, Stc$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Pos"), Pos);
    withHandler("EQSL", "PosTrenn", [&] { splitLine(Pos, Stc); });
}

void PosFueg(const QString& Stc, QString& Pos)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub PosFueg(Stc$, Pos$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), Stc);
    withHandler("XHAP", "PosFueg", [&] { joinLine(Stc, Pos); });
}

void PosRwSetz(const QString& Rw, const QString& Chpfg)
{
    if (Rw != QLatin1String("1") && Chpfg.isEmpty())
        return;
    auto& w = prog().WorkStr;
    QString Stc;
    PosTrenn(w[Slot::Line], Stc);
    if (Rw == QLatin1String("1"))
        SetParam(w[Slot::S], QStringLiteral("Rw"), QStringLiteral("1"));
    if (!Chpfg.isEmpty())
        SetParam(w[Slot::S], QStringLiteral("Chpfg"), Chpfg);
    QString line;
    PosFueg(Stc, line);
    w[Slot::Line] = line;
}

QString positionLine(const QString& quantityAndIdentity, const QString& sl, bool subList, const QString& comment)
{
    QString line = QStringLiteral("Stck=") + quantityAndIdentity;
    if (!sl.isEmpty())
        line += QStringLiteral(",Sl=") + sl;
    if (subList)
        line += QStringLiteral(",Qm=Qsl");
    if (!comment.trimmed().isEmpty())
        line += QStringLiteral("! ") + comment;
    return line;
}
