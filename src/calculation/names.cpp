#include "calculation/names.h"
#include "calculation/calcinterface.h"
#include "calculation/systdb.h"
#include "frame/codepage.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"

#include <algorithm>
#include <array>

namespace {
void setCharAt(QString& text, int position, QChar c)
{
    if (position >= 1 && position <= text.size())
        text[position - 1] = c;
}

int numberOf(const QString& digits)
{
    return int(readLeadingNumber(digits));
}

// The English noun behind a count, in the singular for one ("1 contact",
// "2 contacts").
QString countNoun(const QString& count, const char* noun)
{
    return u' ' + QLatin1String(noun) + (readLeadingNumber(count) == 1 ? QString() : QStringLiteral("s"));
}

// Complexity classes by the count of the class's unit.
QString generalScale(double v)
{
    if (v >= 1 && v <= 10)
        return QStringLiteral("SSI");
    if (v >= 11 && v <= 100)
        return QStringLiteral("MSI");
    if (v >= 101 && v <= 1000)
        return QStringLiteral("LSI");
    if (v >= 1001 && v <= 10000)
        return QStringLiteral("VLSI");
    if (v >= 10001 && v <= 100000)
        return QStringLiteral("ULSI");
    if (v >= 100001 && v <= 1000000)
        return QStringLiteral("SLSI");
    return QString();
}

// Only the capital letters multiply here; "5kg" is five gates.
double countWithMultiplier(const QString& text)
{
    double v = readLeadingNumber(text);
    if (text.contains(u'K'))
        v *= 1000;
    if (text.contains(u'M'))
        v *= 1000000;
    return v;
}

// The SINNAME key of a class: the class code and the first three technology
// characters. Lamps (group 37) share one name across their variants; relays,
// switches and group 58 share the characters their rates share.
QString nameKey(const QString& bac, const QString& tec)
{
    QString key = bac + tec.left(3);
    if (numberOf(bac.left(2)) == 37) {
        setCharAt(key, 5, u'0');
        setCharAt(key, 6, u'0');
    }
    shareVariantCharacters(key);
    return key;
}

} // namespace

QString ClassName(const QString& bac, const QString& tec, int Language)
{
    Database* db = prog().SystDb.get();
    if (!db)
        return QString();
    const Snapshot s = db->snapshot(QStringLiteral("SELECT [%1] FROM [SINNAME] WHERE [BacTec] = ?")
                                        .arg(Language == 2 ? QStringLiteral("N2") : QStringLiteral("N1")),
                                    {nameKey(bac, tec.isEmpty() ? QStringLiteral("0000") : tec)});
    return s.recordCount() > 0 ? s.text(0) : QString();
}

void KomplexText(const QString& ComponentData, QString& Kompl, QString& Text)
{
    const QString bac = GetParam(ComponentData, QStringLiteral("Bac"));
    QString k1 = GetParam(ComponentData, QStringLiteral("K1"));
    QString k2 = GetParam(ComponentData, QStringLiteral("K2"));
    // The unit letter (b bits, g gates, t transistors) stands apart; a count
    // written without one is shown as it was typed, every digit of it.
    auto unitOf = [](QString& k) {
        if (k.size() < 2 || !(k.endsWith(u'b') || k.endsWith(u'g') || k.endsWith(u't')))
            return QString();
        const QString unit = k.right(1);
        k.chop(1);
        return unit;
    };
    const QString u1 = unitOf(k1), u2 = unitOf(k2);
    const QString bound = k1.isEmpty() ? QString() : GetParamPair(QStringLiteral("K1=") + k1, QStringLiteral("K1")).textMax;
    auto withUnit = [](const QString& k, const QString& unit) { return unit.isEmpty() ? k : k + u' ' + unit; };
    const QString group = bac.left(2);
    const QString bac3 = bac.left(3);
    const QString counted = withUnit(k1, u1);

    auto setClass = [&](const QString& cls) {
        Kompl = cls;
        Text = cls + u' ' + counted;
    };

    if (group == QLatin1String("11")) {
        Kompl = k1;
        Text = counted;
    } else if (group == QLatin1String("12")) {
        if (bac3 == QLatin1String("121") || bac3 == QLatin1String("122") || bac3 == QLatin1String("123")) {
            Text = counted;
            if (!k2.isEmpty()) {
                Kompl = withUnit(k2, u2);
                Text += QStringLiteral(" + ") + Kompl;
            }
        } else if (bac3 == QLatin1String("126")) {
            setClass(generalScale(countWithMultiplier(bound)));
        }
    } else if (group == QLatin1String("16")) {
        if (bac3 == QLatin1String("165") || bac3 == QLatin1String("166") || bac3 == QLatin1String("167")) {
            const double v = readLeadingNumber(bound);
            QString cls;
            if (v <= 10)
                cls = QStringLiteral("SSI");
            else if (v >= 12 && v <= 14)
                cls = QStringLiteral("MSI");
            else if (v >= 16)
                cls = QStringLiteral("LSI");
            setClass(cls);
        } else {
            const double v = countWithMultiplier(bound);
            QString cls;
            if (v >= 1 && v <= 30)
                cls = QStringLiteral("SSI");
            else if (v >= 31 && v <= 300)
                cls = QStringLiteral("MSI");
            else if (v >= 301 && v <= 3000)
                cls = QStringLiteral("LSI");
            setClass(cls);
        }
    } else {
        setClass(generalScale(countWithMultiplier(bound)));
    }
}

namespace {
// Classes found without a name in this thread so far (each told by a
// warning): a position's kept name tells whether a part had none.
thread_local quint64 unnamedClasses = 0;

// The name of the class key in the column; none (and the warning appended)
// where the system database has none.
QString className(Program& p, const QString& key, const QString& NameColumn, bool english, bool& named)
{
    named = true;
    try {
        if (NameColumn != QLatin1String("N1") && !english)
            throw DbError(QStringLiteral("Item not found in this collection: %1").arg(NameColumn), 3265);
        Database* db = p.SystDb.get();
        if (!db)
            throw DbError(QStringLiteral("Object variable not set: SystDb"), 91);
        const std::optional<QString> found = keptClassName(*db, english, key);
        if (found)
            return *found;
        named = false;
        ++unnamedClasses;
        appendWarn(QStringLiteral("BtName"));
    } catch (const DbError& e) {
        abortOnDbError(QStringLiteral("  XHAP: BtName !   "), e);
    }
    return QString();
}

// The codes of a component record a name is made of: the class and
// technology codes, the count of the classes named with it (Vf) and the
// complexities of integrated circuits (K1, K2).
struct NameCodes {
    QStringView bac, tec, vf, k1, k2;
    bool read = false; // vf, k1, k2 read with bac and tec
};

// The name of a component record of the codes, and whether its class has a
// name in the system database.
QString nameOf(Program& p, const QString& ComponentData, const NameCodes& codes, const QString& NameColumn,
               bool english, bool& named)
{
    QString name = className(p, nameKey(p.RunStr[RunSlot::Bac], p.RunStr[RunSlot::Tec]), NameColumn, english, named);
    const QStringView group = codes.bac.left(2);
    const QStringView vf = codes.read ? codes.vf : GetParamView(ComponentData, u"Vf");
    if (codes.bac.startsWith(u'1')) {
        QString kompl, text;
        KomplexText(ComponentData, kompl, text);
        name += u' ' + kompl;
    } else if (group == QLatin1String("52") && !vf.isEmpty()) {
        name += u' ' + vf.toString() + (english ? countNoun(vf.toString(), "pin") : QStringLiteral(" polig"));
    } else if ((group == QLatin1String("53") || group == QLatin1String("54")) && !vf.isEmpty()) {
        name += u' ' + vf.toString() + (english ? countNoun(vf.toString(), "contact") : QStringLiteral(" KS"));
    }
    return name;
}

// The names made during a run, by the codes they were made of: the positions
// of a list name the same few classes again and again. A name is kept for
// the system database and the generation of its answers it was read under,
// while a scope of componentNamesCache() lasts (a run), and only of
// the codes that go into it (the count of the classes named with it, the
// complexities of integrated circuits), in a few places by a cheap hash of
// them; codes too long for a place are named each time.
struct KeptName {
    const Database* db = nullptr;
    quint64 generation = 0;
    bool english = false;
    std::array<char16_t, 48> codes{};
    qsizetype size = -1;
    QString name;
    bool named = true;
};
// The names of whole positions (PosBtName) made during a run: the lines of a
// report name the same few classes again and again. A place is kept for the
// system database and the generation of its answers, the language, the codes
// of the component data a name is made of (Bac, Tec, Vf, K1, K2) and its own
// copy of the sub-components, compared whole, so that every code the name
// reads is in its key; it holds the name, whether a part of it had no name
// (the warning), and the run slots naming leaves. Eight places taken in turn,
// forgotten with the kept names.
struct KeptPositionName {
    const Database* db = nullptr;
    quint64 generation = 0;
    int language = 0;
    std::array<QString, 5> codes; // Bac, Tec, Vf, K1, K2
    QString z, name;
    std::array<QString, 5> runTexts; // RunStr Bac, Bac2, Bac3, Bac1, Tec
    bool unnamed = false;
};
class KeptNames : public ScopedCache {
public:
    void invalidate() noexcept override
    {
        names.fill(KeptName{});
        turn = 0;
        for (KeptPositionName& k : positions)
            k.db = nullptr;
        positionTurn = 0;
    }
    std::array<KeptName, 64> names;
    size_t turn = 0;
    std::array<KeptPositionName, 8> positions;
    size_t positionTurn = 0;
};
thread_local KeptNames keptNames;

// The codes that go into the name, in a place's form; false when too long.
bool codesOfName(const NameCodes& codes, std::array<char16_t, 48>& out, qsizetype& size)
{
    const QStringView group = codes.bac.left(2);
    const bool counted = group == u"52" || group == u"53" || group == u"54";
    const bool complex = codes.bac.startsWith(u'1');
    const QStringView parts[] = {codes.bac, codes.tec, counted ? codes.vf : QStringView(),
                                 complex ? codes.k1 : QStringView(), complex ? codes.k2 : QStringView()};
    size = 0;
    for (const QStringView part : parts) {
        if (size + part.size() + 1 > qsizetype(out.size()))
            return false;
        std::copy(part.utf16(), part.utf16() + part.size(), out.begin() + size);
        size += part.size();
        out[size_t(size++)] = u'\0';
    }
    return true;
}

// The place of the codes among the kept names (empty where none is kept).
KeptName* keptNameOf(const Database& db, bool english, const std::array<char16_t, 48>& codes, qsizetype size)
{
    quint32 h = 2166136261u ^ quint32(english);
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ codes[size_t(i)]) * 16777619u;
    const size_t home = size_t(h ^ (h >> 16));
    constexpr size_t Ways = 4;
    for (size_t w = 0; w < Ways; ++w) {
        KeptName& k = keptNames.names[(home + w) % keptNames.names.size()];
        if (k.db == &db && k.generation == db.answersGeneration() && k.english == english && k.size == size &&
            std::equal(codes.begin(), codes.begin() + size, k.codes.begin()))
            return &k;
    }
    KeptName& place = keptNames.names[(home + keptNames.turn) % keptNames.names.size()];
    keptNames.turn = (keptNames.turn + 1) % Ways;
    place = KeptName{};
    return &place;
}
} // namespace

ScopedCache& componentNamesCache()
{
    return keptNames;
}

namespace {
// The codes a name is made of, read where they stand: in one walk where the
// record allows it, else (once false) each when it is needed.
struct RecordCodes {
    std::array<QStringView, 5> views; // Bac, Tec, Vf, K1, K2
    bool once = false;
};

RecordCodes recordCodes(const QString& ComponentData)
{
    RecordCodes r;
    r.once = GetParamViews(ComponentData, {u"Bac", u"Tec", u"Vf", u"K1", u"K2"}, r.views.data());
    return r;
}

QStringView recordBac(const QString& ComponentData, const RecordCodes& read)
{
    return read.once ? read.views[0] : GetParamView(ComponentData, u"Bac");
}

// BtName of the codes read of ComponentData.
QString nameOfRecord(Program& p, const QString& ComponentData, const RecordCodes& read, const QString& NameColumn)
{
    // The run slots keep the texts they hold when the class is the one
    // before (a list's positions mostly share their classes).
    const std::array<QStringView, 5>& views = read.views;
    const bool once = read.once;
    NameCodes codes;
    codes.bac = recordBac(ComponentData, read);
    codes.tec = once ? views[1] : GetParamView(ComponentData, u"Tec");
    if (codes.tec.isEmpty())
        codes.tec = u"0000";
    assignText(p.RunStr[RunSlot::Bac], codes.bac);
    assignText(p.RunStr[RunSlot::Bac2], codes.bac.left(2));
    assignText(p.RunStr[RunSlot::Bac3], codes.bac.left(3));
    assignText(p.RunStr[RunSlot::Bac1], codes.bac.left(1));
    assignText(p.RunStr[RunSlot::Tec], codes.tec);

    const bool english = NameColumn == QLatin1String("N2");
    Database* db = p.SystDb.get();
    std::array<char16_t, 48> key;
    qsizetype size = 0;
    KeptName* kept = nullptr;
    if (once) {
        codes.vf = views[2];
        codes.k1 = views[3];
        codes.k2 = views[4];
        codes.read = true;
        if (db && keptNames.keeping() && db->lookupCache() && db->readOnly() &&
            (english || NameColumn == QLatin1String("N1")) && codesOfName(codes, key, size))
            kept = keptNameOf(*db, english, key, size);
    }
    if (kept && kept->db) {
        if (!kept->named) {
            ++unnamedClasses;
            appendWarn(QStringLiteral("BtName"));
        }
        return kept->name;
    }
    bool named = true;
    QString name = nameOf(p, ComponentData, codes, NameColumn, english, named);
    if (kept)
        *kept = KeptName{db, db->answersGeneration(), english, key, size, name, named};
    return name;
}

} // namespace

QString BtName(const QString& ComponentData, const QString& NameColumn)
{
    return nameOfRecord(prog(), ComponentData, recordCodes(ComponentData), NameColumn);
}

namespace {
constexpr std::array<int, 5> kNameRunSlots{RunSlot::Bac, RunSlot::Bac2, RunSlot::Bac3, RunSlot::Bac1,
                                               RunSlot::Tec};

// The system database a position's name may be kept for: one whose answers
// are kept, for a class code read with the others and a language of the name
// table; none where names are not kept now.
const Database* positionNamesDb(const Program& p, const RecordCodes& read, int Language)
{
    const Database* db = p.SystDb.get();
    if (!db || !keptNames.keeping() || !db->lookupCache() || !db->readOnly() || !read.once ||
        read.views[0].isEmpty() || (Language != 1 && Language != 2))
        return nullptr;
    return db;
}

const KeptPositionName* keptPositionName(const Database& db, int Language, const RecordCodes& read, const QString& z)
{
    for (const KeptPositionName& k : keptNames.positions) {
        if (k.db == &db && k.generation == db.answersGeneration() && k.language == Language &&
            std::equal(k.codes.begin(), k.codes.end(), read.views.begin()) && k.z.size() == z.size() && k.z == z)
            return &k;
    }
    return nullptr;
}

// Keeps the name just made of codes and z, and the run slots it left.
void keepPositionName(const Program& p, const Database& db, int Language, const RecordCodes& read,
                      const QString& z, const QString& name, bool unnamed)
{
    KeptPositionName& k = keptNames.positions[keptNames.positionTurn];
    keptNames.positionTurn = (keptNames.positionTurn + 1) % keptNames.positions.size();
    for (size_t i = 0; i < k.codes.size(); ++i)
        k.codes[i] = read.views[i].toString();
    // A copy of its own: the work slot may be written again in place.
    k.z.resize(0);
    k.z.append(z.constData(), z.size());
    k.name = name;
    for (size_t i = 0; i < kNameRunSlots.size(); ++i)
        k.runTexts[i] = p.RunStr[kNameRunSlots[i]];
    k.unnamed = unnamed;
    k.language = Language;
    k.generation = db.answersGeneration();
    k.db = &db;
}

// The name of the position; keepable false for the names of sub-lists, which
// leave the run slots but the class code as they were.
QString positionName(Program& p, int Language, const RecordCodes& read, bool& keepable)
{
    keepable = false;
    const QString& q = p.WorkStr[Slot::Q];
    const QStringView bac = recordBac(q, read);
    assignText(p.RunStr[RunSlot::Bac], bac);
    if (bac == QLatin1String("0000"))
        return QStringLiteral("Qsl");
    if (bac == QLatin1String("0100"))
        return QStringLiteral("Modul mit eigener Qsl");
    keepable = true;
    const QString column = Language == 1   ? QStringLiteral("N1")
                           : Language == 2 ? QStringLiteral("N2")
                                           : QStringLiteral("N") + QString::number(Language);
    QString name = nameOfRecord(p, q, read, column);
    const QString z = p.WorkStr[Slot::Z];
    if (!z.isEmpty() && z.contains(QLatin1String("Bac="))) {
        const QStringList entries = splitSubComponents(z);
        // A component record holds at most nine sub-components.
        for (qsizetype i = 0; i < entries.size() && i < 9; ++i) {
            const QString sub = BtName(entries[i], column);
            if (!sub.isEmpty())
                name += QStringLiteral(" + ") + sub;
        }
    }
    return name;
}
} // namespace

QString PosBtName(int Language)
{
    Program& p = prog();
    // The component data are read once, for the class asked here and the name.
    const RecordCodes read = recordCodes(p.WorkStr[Slot::Q]);
    bool keepable = false;
    const Database* db = positionNamesDb(p, read, Language);
    if (!db)
        return positionName(p, Language, read, keepable);
    const QString& z = p.WorkStr[Slot::Z];
    if (const KeptPositionName* kept = keptPositionName(*db, Language, read, z)) {
        for (size_t i = 0; i < kNameRunSlots.size(); ++i)
            assignText(p.RunStr[kNameRunSlots[i]], kept->runTexts[i]);
        if (kept->unnamed)
            appendWarn(QStringLiteral("BtName"));
        return kept->name;
    }
    const quint64 unnamedBefore = unnamedClasses;
    QString name = positionName(p, Language, read, keepable);
    if (keepable)
        keepPositionName(p, *db, Language, read, z, name, unnamedClasses != unnamedBefore);
    return name;
}
