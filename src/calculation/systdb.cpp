#include "calculation/systdb.h"
#include "calculation/calcinterface.h"
#include "frame/codepage.h"
#include "frame/database.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/subsystemstates.h"
#include "frame/textlib.h"
#include "frame/valuecheck.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

Database& systemDb()
{
    Database* db = prog().SystDb.get();
    if (!db)
        throw DbError(QStringLiteral("Object variable not set: SystDb"), 91);
    return *db;
}

namespace {
Database& userListDb()
{
    Database* db = prog().AwsDb.get();
    if (!db)
        throw DbError(QStringLiteral("Object variable not set: AwsDb"), 91);
    return *db;
}

// Mid$(text, position, 1) = c, where the text is long enough.
void setCharAt(QString& text, int position, QChar c)
{
    if (position >= 1 && position <= text.size())
        text[position - 1] = c;
}

bool isNullOrEmptyText(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

// The characters before the first wildcard must begin every matching key. Where
// they are characters that match only themselves (ASCII, no letter: class and
// technology codes are digits), a range on the indexed key column narrows the
// rows first, and JETLIKE still decides on the rest, so the rows are those of
// the scan. Any other pattern is scanned.
QString bacTecCondition(const QString& pattern, QVariantList& params)
{
    qsizetype fixed = 0;
    while (fixed < pattern.size()) {
        const char16_t c = pattern[fixed].unicode();
        if (c < 0x20 || c >= 0x7F || c == u'*' || c == u'?' || c == u'#' || c == u'[' ||
            QChar::isLetter(char32_t(c)))
            break;
        ++fixed;
    }
    if (fixed == 0) {
        params << pattern;
        return QStringLiteral("JETLIKE([BacTec], ?)");
    }
    const QString low = pattern.left(fixed);
    QString high = low;
    high[fixed - 1] = QChar(char16_t(high[fixed - 1].unicode() + 1));
    params << low << high << pattern;
    return QStringLiteral("[BacTec] >= ? AND [BacTec] < ? AND JETLIKE([BacTec], ?)");
}


QString DalesXls(const QString& Table, const QString& KeyColumn, const QString& KeyValue, const QString& Field)
{
    try {
        return systemDb().fieldText(Table, KeyColumn, KeyValue, Field);
    } catch (const DbError& e) {
        abortOnDbError(QStringLiteral("  XHAP: DalesXls !   "), e);
    }
}

// ---- LesSin

// The rows of a rate look-up with the places of the fields the look-ups
// read, found once for the statement: -1 where it has no such field (a
// look-up that needs it fails as on a field unknown by name).
struct RateRows {
    Snapshot rows;
    int k1 = -1, bacTec = -1, bacm = -1, dcode = -1, armin = -1, armax = -1, tref = -1;
    // What the check of a table row said of a row's rates, by row, once asked.
    std::vector<std::optional<RateRowVerdict>> verdicts;
    // The places of the handed columns, by the column list asked for.
    struct Handed {
        QString columns;
        std::array<int, 4> fields{};
        int count = 0;
    };
    std::vector<Handed> handed;
    // The rows chosen: the rows answer the same look-up of the same key and
    // complexity alike (a look-up that ends without a row is asked again).
    struct Chosen {
        QString key;
        double k1max = 0;
        bool lenient = false;
        int row = 0;
        QString result;
    };
    static constexpr size_t MostChosen = 64;
    std::vector<Chosen> chosen;
    // What was read of the fields handed out, by row and field, once asked.
    std::vector<std::optional<LesSinValue::Read>> read;
    LesSinValue::Read odd; // what was read last of a row of another width

    // Valid until the next read of a row of another width than the first.
    const LesSinValue::Read& readOf(size_t row, int field)
    {
        const std::vector<QVariantList>& all = rows.rows();
        const QVariant& value = all[row][field];
        const size_t width = size_t(all.front().size());
        if (size_t(all[row].size()) != width)
            return odd = LesSinValue::readOf(value);
        if (read.empty())
            read.resize(all.size() * width);
        std::optional<LesSinValue::Read>& kept = read[row * width + size_t(field)];
        if (!kept)
            kept = LesSinValue::readOf(value);
        return *kept;
    }

    explicit RateRows(Snapshot s) : rows(std::move(s))
    {
        k1 = rows.fieldIndex(QStringView(u"K1"));
        bacTec = rows.fieldIndex(QStringView(u"BacTec"));
        bacm = rows.fieldIndex(QStringView(u"Bacm"));
        dcode = rows.fieldIndex(QStringView(u"Dcode"));
        armin = rows.fieldIndex(QStringView(u"Armin"));
        armax = rows.fieldIndex(QStringView(u"Armax"));
        tref = rows.fieldIndex(QStringView(u"Tref"));
    }
    RateRows() = default;
};

// The rows of a look-up, under a key of their kind: which database (by its
// answers' generation, so that answers forgotten there go here too), what is
// selected, and the first seven characters of the class and technology key. A
// position asks the same few questions as the one before, and is answered
// without a text key or a copy of the rows.
struct RateRowsState::Lookups {
    struct Key {
        quint64 generation = 0;
        uint8_t select = 0;
        uint8_t length = 0;
        std::array<char16_t, 7> chars{};
        bool operator==(const Key& o) const
        {
            return generation == o.generation && select == o.select && length == o.length && chars == o.chars;
        }
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            // A few multiplications: the key is short, and asked often.
            quint64 h = (seed ^ k.generation) * 0x9E3779B97F4A7C15ull ^ (quint64(k.select) << 8 | k.length);
            for (int i = 0; i < k.length; ++i)
                h = (h ^ k.chars[size_t(i)]) * 0x100000001B3ull;
            return size_t(h ^ (h >> 29));
        }
    };
    QHash<Key, RateRows> rows;
    // Changes whenever rows are added or removed: the rows of the hash may
    // have moved, and the places kept below no longer hold.
    quint64 rowsEpoch = 1;
    // The generations the rows were read under; rows of an older one go.
    quint64 systemGeneration = 0, userGeneration = 0;

    // What LesSin and the rate models (componentInputs) read of the
    // component data asked for last: a position asks several look-ups of the
    // same data (and of its sub-components'), and the positions of a list
    // mostly repeat a few components. The copy shares the data's characters,
    // so that data with the same characters at the same place and of the
    // same length is this text, unchanged (any change of the data makes the
    // changed string take characters of its own first); other data of the
    // same text is found by comparing the text. All but the rows depend on
    // the text alone, and go with it.
    struct ComponentKey {
        QString data;
        bool classOne = false; // the class code begins with "1"
        double k1max = 0;
        QString key;           // the key of the rates (sharedRateKey)
        ComponentInputs inputs; // the values the rate models read (readComponentInputs)
        // The kept rows of the key, by what is selected and from which
        // database (2 x select + user list), found while epoch held. Shared
        // by the copies of the component's entry, so that the rows found at
        // one position serve the next position of the same text.
        struct Rows {
            std::array<RateRows*, 6> of{};
            // Where the chosen rows of of[i] hold the text's choice, one up (0: unknown).
            std::array<uint8_t, 6> chosen{};
            quint64 epoch = 0;
        };
        std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    };
    std::array<ComponentKey, 4> components;
    size_t nextComponent = 0;
    // What was read of data that is not kept (over characters it does not
    // own), valid until the next such data is read: a look-up reads it anew
    // each time, and asks nothing of it once it has its answer.
    ComponentKey unkept;
    // What was read of each component text of the run, for data of a text
    // asked before (a list repeats its components from position to
    // position); begun anew when it holds MaxTexts texts.
    static constexpr qsizetype MaxTexts = 4096;
    QHash<QString, ComponentKey> byText;

    // The names of class keys by column (N1, N2), read under the answers of
    // the system database of namesGeneration.
    std::array<QHash<QString, std::optional<QString>>, 2> names;
    quint64 namesGeneration = 0;

    // The rows of a rate of 0 met since they were last taken (noteZeroRateRow),
    // and how often they were taken or forgotten.
    std::vector<ZeroRateRow> zeroRows;
    quint64 zeroRowsTaken = 0;
};

RateRowsState::RateRowsState() : mLookups(std::make_unique<Lookups>()) {}
RateRowsState::~RateRowsState() = default;

void RateRowsState::invalidate() noexcept
{
    Lookups& k = *mLookups;
    k.rows.clear();
    // The places of rows that components hold go with the rows.
    ++k.rowsEpoch;
    k.systemGeneration = 0;
    k.userGeneration = 0;
    for (Lookups::ComponentKey& c : k.components)
        c = Lookups::ComponentKey{};
    k.unkept = Lookups::ComponentKey{};
    k.nextComponent = 0;
    k.byText.clear();
    for (auto& column : k.names)
        column.clear();
    k.namesGeneration = 0;
    k.zeroRows.clear();
    ++k.zeroRowsTaken;
}

void noteZeroRateRow(const ZeroRateRow& row)
{
    std::vector<ZeroRateRow>& rows = subsystemStates().state<RateRowsState>().lookups().zeroRows;
    if (std::find(rows.begin(), rows.end(), row) == rows.end())
        rows.push_back(row);
}

std::vector<ZeroRateRow> takeZeroRateRows()
{
    RateRowsState::Lookups& k = subsystemStates().state<RateRowsState>().lookups();
    ++k.zeroRowsTaken;
    return std::exchange(k.zeroRows, {});
}

quint64 zeroRateRowsTaken()
{
    return subsystemStates().state<RateRowsState>().lookups().zeroRowsTaken;
}

ScopedCache& rateRowsCache()
{
    return subsystemStates().state<RateRowsState>();
}

std::optional<QString> keptClassName(Database& db, bool english, const QString& key)
{
    auto read = [&]() -> std::optional<QString> {
        const Snapshot s = db.snapshot(QStringLiteral("SELECT [%1] FROM [SINNAME] WHERE [BacTec] = ?")
                                           .arg(english ? QStringLiteral("N2") : QStringLiteral("N1")),
                                       {key});
        if (s.recordCount() > 0)
            return AnsiToOem(s.text(0));
        return std::nullopt;
    };
    if (!db.lookupCache() || !db.readOnly())
        return read();
    RateRowsState::Lookups& state = subsystemStates().state<RateRowsState>().lookups();
    if (state.namesGeneration != db.answersGeneration()) {
        for (auto& column : state.names)
            column.clear();
        state.namesGeneration = db.answersGeneration();
    }
    QHash<QString, std::optional<QString>>& names = state.names[english ? 1 : 0];
    const auto found = names.constFind(key);
    if (found != names.constEnd())
        return *found;
    const std::optional<QString> name = read();
    names.insert(key, name);
    return name;
}

namespace {
QString abortMark()
{
    return QStringLiteral("ABBRUCH");
}

// Upper bound of the complexity K1 of the component data; 0 when none is given.
double complexityBound(const QString& componentData)
{
    QString k1 = GetParam(componentData, QStringLiteral("K1"));
    double k1max = 0;
    if (!k1.isEmpty()) {
        double lo = 0;
        ValBereich(k1, lo, k1max);
    }
    return k1max;
}

} // namespace

void shareVariantCharacters(QString& key)
{
    switch (int(readLeadingNumber(QStringView(key).left(2)))) {
    case 53:
        setCharAt(key, 4, u'0');
        setCharAt(key, 7, u'0');
        break;
    case 54:
        setCharAt(key, 5, u'0');
        break;
    case 58:
        setCharAt(key, 6, u'0');
        setCharAt(key, 7, u'0');
        break;
    default:
        break;
    }
}

// Some groups share their rates across technology variants: the
// distinguishing characters of the key are neutralised. Memories of NMOS and
// BiCMOS take the rates of CMOS.
QString sharedRateKey(QStringView bac, QStringView tec)
{
    QString key;
    key.reserve(bac.size() + tec.size());
    key += bac;
    key += tec;
    if (int(readLeadingNumber(bac.left(2))) == 11 && (tec.startsWith(u'3') || tec.startsWith(u'5')))
        setCharAt(key, 5, u'4');
    shareVariantCharacters(key);
    return key;
}

namespace {

// The parameter text of the class, from the list of classes held in memory.
void classParameter(const QString& pattern, LesSinValue& value)
{
    value.clear();
    Snapshot* list = prog().BacTecListe.get();
    if (!list)
        throw DbError(QStringLiteral("Object variable not set: BacTecListe"), 91);
    const int bacTec = list->fieldIndex(QStringLiteral("BacTec"));
    if (list->findFirst([&](const Snapshot& s) { return jetLikeMatch(s.text(bacTec), pattern); })) {
        const QVariant parameter = list->value(QStringLiteral("Parameter"));
        if (!parameter.isNull())
            value.assign(parameter.toString());
    }
}

bool classExists(const QString& pattern)
{
    QVariantList params;
    const QString where = bacTecCondition(pattern, params);
    const Snapshot s =
        systemDb().snapshot(QStringLiteral("SELECT [BacTec],[K1] FROM [ARMILQRM] WHERE ") + where, params);
    return s.recordCount() != 0;
}

// What a look-up selects: the columns of the rows it reads.
enum class RateSelect : uint8_t { Bacm, Qrm, Rates };

RateSelect rateSelect(const QString& columns)
{
    if (columns == QLatin1String("Bacm"))
        return RateSelect::Bacm;
    if (columns == QLatin1String("QRM"))
        return RateSelect::Qrm;
    return RateSelect::Rates;
}

QString selectText(RateSelect select)
{
    switch (select) {
    case RateSelect::Bacm: return QStringLiteral("SELECT [BacTec],[K1],[Bacm]");
    case RateSelect::Qrm: return QStringLiteral("SELECT [BacTec],[K1],[Dcode],[QRM]");
    case RateSelect::Rates: break;
    }
    return QStringLiteral("SELECT [BacTec],[K1],[Armin],[Armax],[Tref],[Dcode]");
}

// The columns a look-up hands back (at most four): the one of "Bacm" and
// "QRM", else the comma list's names, empty items left out.
struct HandedColumns {
    QStringView names[4];
    int count = 0;
};

HandedColumns handedColumns(RateSelect select, const QString& columns)
{
    HandedColumns h;
    if (select != RateSelect::Rates) {
        h.names[h.count++] = columns;
        return h;
    }
    for (const QStringView item : QStringView(columns).tokenize(QChar(u','), Qt::SkipEmptyParts)) {
        h.names[h.count++] = item;
        if (h.count == 4)
            break;
    }
    return h;
}

RateRowsState::Lookups& rateRowsState()
{
    return subsystemStates().state<RateRowsState>().lookups();
}

Snapshot readRates(Database& db, RateSelect select, const QString& key)
{
    QVariantList params;
    const QString where = bacTecCondition(key.left(7) + u'?', params);
    return db.snapshot(
        selectText(select) + QStringLiteral(" FROM [ARMILQRM] WHERE ") + where + QStringLiteral(" ORDER BY [BacTec],[K1]"),
        params);
}

// The rows for the key of c; read once and then kept while the database
// keeps its answers, else read each time into own.
RateRows& rateRows(RateRowsState::Lookups& state, Database& db, bool userList, RateSelect select,
                   RateRowsState::Lookups::ComponentKey& c, std::optional<RateRows>& own)
{
    const QString& key = c.key;
    if (!db.lookupCache() || !db.readOnly())
        return own.emplace(readRates(db, select, key));
    quint64& known = userList ? state.userGeneration : state.systemGeneration;
    if (known != db.answersGeneration()) {
        // Whatever was kept for this database no longer holds.
        state.rows.removeIf(
            [&](QHash<RateRowsState::Lookups::Key, RateRows>::iterator e) { return e.key().generation == known; });
        ++state.rowsEpoch;
        known = db.answersGeneration();
    }
    const size_t which = size_t(select) * 2 + (userList ? 1 : 0);
    RateRowsState::Lookups::ComponentKey::Rows& kept = *c.rows;
    if (kept.epoch == state.rowsEpoch && kept.of[which])
        return *kept.of[which];
    RateRowsState::Lookups::Key k;
    k.generation = known;
    k.select = uint8_t(select);
    k.length = uint8_t(std::min<qsizetype>(key.size(), 7));
    for (int i = 0; i < k.length; ++i)
        k.chars[size_t(i)] = key[i].unicode();
    auto found = state.rows.find(k);
    if (found == state.rows.end()) {
        found = state.rows.insert(k, RateRows(readRates(db, select, key)));
        ++state.rowsEpoch;
    }
    if (kept.epoch != state.rowsEpoch) {
        kept.of.fill(nullptr);
        kept.chosen.fill(0);
        kept.epoch = state.rowsEpoch;
    }
    kept.of[which] = &*found;
    return *found;
}

// The place of a field the look-up needs; a statement without it fails as a
// field unknown by name does.
int fieldOrThrow(int field, QStringView name)
{
    if (field < 0)
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(name), 3265);
    return field;
}

// The places of the handed columns of a column list, found once per list.
const RateRows::Handed& handedFields(RateRows& r, RateSelect select, const QString& columns)
{
    // The callers ask with the same few texts, mostly the very same ones.
    for (const RateRows::Handed& h : r.handed)
        if ((h.columns.constData() == columns.constData() && h.columns.size() == columns.size()) ||
            h.columns == columns)
            return h;
    const HandedColumns names = handedColumns(select, columns);
    RateRows::Handed h;
    h.columns = columns;
    h.count = names.count;
    for (int k = 0; k < names.count; ++k)
        h.fields[size_t(k)] = r.rows.fieldIndex(names.names[k]);
    r.handed.push_back(std::move(h));
    return r.handed.back();
}

// Whether a row holds what the model of the look-up reads from it: a model
// name; for the rates of the norm and the user list (and the temperature the
// conditions take from them) the key of the norm's data and the reference
// temperature; for the report's fields the key of the norm's data. A row kept
// for another look-up alone (a band of the handbook's model the norm list does
// not have) serves no other, and a look-up passes over it to a row that does.
bool rowServes(const RateRows& r, const QVariantList& row, RateSelect select)
{
    switch (select) {
    case RateSelect::Bacm: return !isNullOrEmptyText(row[fieldOrThrow(r.bacm, u"Bacm")]);
    case RateSelect::Qrm: return !isNullOrEmptyText(row[fieldOrThrow(r.dcode, u"Dcode")]);
    case RateSelect::Rates: break;
    }
    return !isNullOrEmptyText(row[fieldOrThrow(r.dcode, u"Dcode")]) && !row[fieldOrThrow(r.tref, u"Tref")].isNull();
}

// The first row whose complexity reaches the bound and that serves the
// look-up. Without one, a strict look-up ends (nullopt, code appended); a
// lenient one takes the last row that serves it (the class's last band of its
// kind: of the norm list for rates, of the handbook for a model) and tells its
// complexity.
std::optional<QString> rowByComplexity(const RateRows& r, int& row, double k1max, RateSelect select,
                                       std::optional<int> mode)
{
    // The criterion names the complexity as a whole number.
    const double bound = std::nearbyint(k1max);
    const int k1Field = fieldOrThrow(r.k1, u"K1");
    const std::vector<QVariantList>& rows = r.rows.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QVariant& k = rows[i][k1Field];
        if (!k.isNull() && k.toDouble() >= bound && rowServes(r, rows[i], select)) {
            row = int(i);
            return QString();
        }
    }
    if (!mode) {
        appendErr(select == RateSelect::Bacm ? QStringLiteral("BacMil") : QStringLiteral("Kom1SAw"));
        return std::nullopt;
    }
    row = int(rows.size()) - 1;
    while (row > 0 && !rowServes(r, rows[size_t(row)], select))
        --row;
    const QVariant& k = rows[size_t(row)][k1Field];
    return QStringLiteral("K1max=") + (k.isNull() ? QString() : plainNumber(k.toDouble()));
}

// Without a complexity, the row of exactly the key where the key names one
// variant and there is a choice; else the first row: each the first of its
// kind that serves the look-up, the first row where none does.
int rowByKey(const RateRows& r, const QString& key, RateSelect select)
{
    const std::vector<QVariantList>& rows = r.rows.rows();
    if (r.rows.recordCount() > 1 && !(key.size() >= 8 && key[7] == u'0')) {
        const int bacTec = fieldOrThrow(r.bacTec, u"BacTec");
        for (size_t i = 0; i < rows.size(); ++i) {
            const QVariant& v = rows[i][bacTec];
            if ((v.isNull() ? QString() : v.toString()).compare(key, Qt::CaseInsensitive) == 0 &&
                rowServes(r, rows[i], select))
                return int(i);
        }
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rowServes(r, rows[i], select))
            return int(i);
    return 0;
}

// What the check of a table row says of the rates of row, made once for the
// rows kept: a row refused names its class key and band as the list holds
// them, and its rates as stored.
const RateRowVerdict& rowVerdict(RateRows& r, int row, bool userList)
{
    if (r.verdicts.empty())
        r.verdicts.resize(r.rows.rows().size());
    std::optional<RateRowVerdict>& kept = r.verdicts[size_t(row)];
    if (kept)
        return *kept;
    const QVariantList& fields = r.rows.rows()[size_t(row)];
    const QString minText = storedRateText(fields[fieldOrThrow(r.armin, u"Armin")]);
    const QString maxText = storedRateText(fields[fieldOrThrow(r.armax, u"Armax")]);
    const RateRowCheck check = checkRateRow(minText, maxText);
    RateRowVerdict& v = kept.emplace();
    if (check.ok()) {
        v.min = toSingle(check.min.value);
        v.max = toSingle(check.max.value);
        v.shown = factorFormS(v.min, v.max, 2);
        return v;
    }
    ZeroRateRow& refused = v.refused.emplace();
    refused.userList = userList;
    refused.min = minText;
    refused.max = maxText;
    refused.refusal = check.refusal();
    LesSinValue(refused.bacTec).assign(fields[fieldOrThrow(r.bacTec, u"BacTec")]);
    LesSinValue(refused.k1).assign(fields[fieldOrThrow(r.k1, u"K1")]);
    return v;
}

// The class code, the complexity bound and the rate key of component data:
// read once for data asked again (see RateRowsState::Lookups::components). Data
// over characters it does not own may change under a copy: it is read each
// time, into the state's unkept.
RateRowsState::Lookups::ComponentKey& componentKey(RateRowsState::Lookups& state, const QString& data)
{
    const bool keep = !data.isEmpty() && data.data_ptr().isMutable();
    if (keep) {
        for (RateRowsState::Lookups::ComponentKey& known : state.components)
            if (known.data.size() == data.size() &&
                (known.data.constData() == data.constData() || known.data == data))
                return known;
    }
    RateRowsState::Lookups::ComponentKey& c = keep ? state.components[state.nextComponent] : state.unkept;
    if (keep) {
        state.nextComponent = (state.nextComponent + 1) % state.components.size();
        const auto seen = state.byText.constFind(data);
        if (seen != state.byText.constEnd()) {
            // The text's entry with this string as its data, taken once.
            c.data = data;
            std::tie(c.classOne, c.k1max, c.key, c.inputs, c.rows) =
                std::tie(seen->classOne, seen->k1max, seen->key, seen->inputs, seen->rows);
            return c;
        }
    }
    c = {};
    c.inputs = readComponentInputs(data);
    // Views into data, which stands unchanged while the key is made.
    const QStringView bac = componentValue(data, c.inputs, &ComponentInputs::bac, u"Bac");
    QStringView tec = componentValue(data, c.inputs, &ComponentInputs::tec, u"Tec");
    if (tec.isEmpty())
        tec = u"0000";
    c.classOne = bac.startsWith(u'1');
    c.k1max = complexityBound(data);
    c.key = sharedRateKey(bac, tec);
    if (keep) {
        c.data = data;
        if (state.byText.size() >= RateRowsState::Lookups::MaxTexts)
            state.byText.clear();
        state.byText.insert(data, c);
    }
    return c;
}

// The row chosen before for the key and complexity of c: first where mark (the
// place kept for the text of c, one up; null for rows not kept) points, then kept there.
const RateRows::Chosen* chosenBefore(const RateRows& r, const RateRowsState::Lookups::ComponentKey& c, bool lenient,
                                     uint8_t* mark)
{
    if (mark && *mark != 0 && r.chosen[*mark - 1u].lenient == lenient)
        return &r.chosen[*mark - 1u];
    const auto kept = std::find_if(r.chosen.begin(), r.chosen.end(), [&](const RateRows::Chosen& k) {
        return k.k1max == c.k1max && k.lenient == lenient && k.key == c.key;
    });
    if (kept == r.chosen.end())
        return nullptr;
    if (mark)
        *mark = uint8_t(kept - r.chosen.begin() + 1);
    return &*kept;
}

// Where a look-up hands out the verdict on its row: the one kept with the
// rows, or a copy in spare where the rows go with the look-up.
struct VerdictOut {
    const RateRowVerdict*& kept;
    RateRowVerdict& spare;
};

// Strict and lenient look-ups of the rate list; see LesSin.
QString lookUpRates(RateRowsState::Lookups& state, RateRowsState::Lookups::ComponentKey& c, int useUserList,
                    const QString& columns, LesSinValue* const (&values)[4], std::optional<int> mode,
                    const VerdictOut* verdict)
{
    const QString& key = c.key;
    const double k1max = c.k1max;
    const RateSelect select = rateSelect(columns);
    Database& db = useUserList != 0 ? userListDb() : systemDb();
    std::optional<RateRows> own;
    RateRows& r = rateRows(state, db, useUserList != 0, select, c, own);
    if (r.rows.recordCount() == 0) {
        appendErr(QStringLiteral("BacFit"));
        return abortMark();
    }

    uint8_t* mark = own ? nullptr : &c.rows->chosen[size_t(select) * 2 + (useUserList != 0 ? 1 : 0)];
    const RateRows::Chosen* kept = chosenBefore(r, c, mode.has_value(), mark);
    QString result;
    int row = 0;
    if (kept) {
        row = kept->row;
    } else {
        if (k1max != 0) {
            const std::optional<QString> found = rowByComplexity(r, row, k1max, select, mode);
            if (!found)
                return abortMark();
            result = *found;
        } else {
            row = rowByKey(r, key, select);
        }
        if (r.chosen.size() < RateRows::MostChosen)
            r.chosen.push_back({key, k1max, mode.has_value(), row, result});
    }

    const QVariantList& chosen = r.rows.rows()[size_t(row)];
    const RateRows::Handed& handed = handedFields(r, select, columns);
    for (int k = 0; k < 4; ++k) {
        if (k >= handed.count) {
            values[k]->clear();
            continue;
        }
        const int field = handed.fields[size_t(k)];
        if (field < 0)
            fieldOrThrow(field, handedColumns(select, columns).names[k]);
        // A value without a variable of the caller takes nothing.
        if (values[k]->isSet())
            values[k]->assign(chosen[field], r.readOf(size_t(row), field));
    }
    if (verdict) {
        const RateRowVerdict& v = rowVerdict(r, row, useUserList != 0);
        verdict->kept = own ? &(verdict->spare = v) : &v;
    }

    if (select == RateSelect::Bacm) {
        const QVariant& bacm = chosen[fieldOrThrow(r.bacm, u"Bacm")];
        if ((bacm.isNull() ? QString() : bacm.toString()).trimmed().isEmpty()) {
            appendErr(QStringLiteral("BacMil"));
            return abortMark();
        }
    }
    return kept ? kept->result : result;
}
} // namespace

namespace {
// LesSin, and the verdict on the rates of the row chosen where one is asked.
QString lesSin(const QString& ComponentData, int UseUserList, const QString& Columns,
               LesSinValue* const (&values)[4], std::optional<int> Mode, const VerdictOut* verdict)
{
    try {
        RateRowsState::Lookups& state = rateRowsState();
        RateRowsState::Lookups::ComponentKey& c = componentKey(state, ComponentData);
        if (Mode == 3) {
            classParameter(c.key.left(7) + u'?', *values[0]);
            return QString();
        }
        if (c.classOne && c.k1max == 0 && Mode != 2) {
            appendErr(QStringLiteral("Kom"));
            return abortMark();
        }
        if (Mode == 2) {
            if (classExists(c.key.left(7) + u'?'))
                return QString();
            appendErr(QStringLiteral("BacFit"));
            return abortMark();
        }
        return lookUpRates(state, c, UseUserList, Columns, values, Mode, verdict);
    } catch (const DbError& e) {
        abortOnDbError(QStringLiteral("  XHAP: LesSin !   "), e);
    }
}
} // namespace

ComponentInputs componentInputs(const QString& data)
{
    // A text that long is not read ahead (its key may be refused where its
    // steps read it), and its key is made where a look-up asks for it.
    if (data.size() > LongestReadAhead)
        return ComponentInputs{};
    return componentKey(rateRowsState(), data).inputs;
}

QString LesSin(const QString& ComponentData, int UseUserList, const QString& Columns, LesSinValue Value1,
               LesSinValue Value2, LesSinValue Value3, LesSinValue Value4, std::optional<int> Mode)
{
    LesSinValue* const values[4] = {&Value1, &Value2, &Value3, &Value4};
    return lesSin(ComponentData, UseUserList, Columns, values, Mode, nullptr);
}

QString lookUpKeptRates(const QString& ComponentData, int UseUserList, const RateRowVerdict*& verdict,
                        RateRowVerdict& spare, LesSinValue tref, LesSinValue dcode, std::optional<int> Mode)
{
    LesSinValue none;
    LesSinValue* const values[4] = {&none, &none, &tref, &dcode};
    const VerdictOut out{verdict, spare};
    return lesSin(ComponentData, UseUserList, QStringLiteral("Armin,Armax,Tref,Dcode"), values, Mode, &out);
}

QString lookUpCheckedRates(const QString& ComponentData, int UseUserList, RateRowVerdict& verdict, LesSinValue tref,
                           LesSinValue dcode, std::optional<int> Mode)
{
    const RateRowVerdict* kept = nullptr;
    QString result = lookUpKeptRates(ComponentData, UseUserList, kept, verdict, tref, dcode, Mode);
    if (kept && kept != &verdict)
        verdict = *kept;
    return result;
}
