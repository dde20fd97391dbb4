#pragma once
#include "calculation/componentinputs.h"
#include "frame/scopedcache.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Look-ups in the read-only system database (SystDb) and the user failure-rate
// list (AwsDb). A database error shows message 473 and throws CalculationAborted
// (calcinterface.h), except in LesRth, whose errors (DbError) reach the caller.

// The rows of the rate list that the look-ups read while a database keeps its
// answers (a prediction), kept under a typed key and handed out by reference;
// a state of the running program, made with the others at its start. A scoped
// cache (frame/scopedcache.h): rows are kept only while their
// database keeps its answers, and a run begins and ends them, so that it
// starts with none and keeps none after its end.
class RateRowsState : public ScopedCache {
public:
    RateRowsState();
    ~RateRowsState() override;
    struct Lookups;
    Lookups& lookups() { return *mLookups; }
    void invalidate() noexcept override;

private:
    std::unique_ptr<Lookups> mLookups;
};

// The rows kept for the look-ups of the current program.
ScopedCache& rateRowsCache();

class Database;

// The name of a class key in the name column N1 or N2 of the name table of db,
// as the screen shows it; none when the table has no row for the key. Kept
// for the run while db keeps its answers (a run asks the names of the same
// few classes again and again).
std::optional<QString> keptClassName(Database& db, bool english, const QString& key);

// The open system database (SystDb); DbError 91 when none is open.
Database& systemDb();

// One field of the first row of Table whose KeyColumn equals KeyValue, read from
// the system database; the empty text when no row matches or the field is Null.
QString DalesXls(const QString& Table, const QString& KeyColumn, const QString& KeyValue, const QString& Field);

// A variable of the caller that LesSin fills: a text or a number. Numbers are
// held in single precision, as the table's rates and temperatures are.
class LesSinValue {
public:
    LesSinValue() = default;
    LesSinValue(QString& text) : mText(&text) {}
    LesSinValue(double& number) : mNumber(&number) {}
    // The field as stored, for a caller that checks it before it reads it.
    LesSinValue(QVariant& stored) : mStored(&stored) {}

    bool isSet() const { return mText || mNumber || mStored; }
    // A Null field empties a text and leaves a number as it was.
    void assignNull();
    void assign(const QVariant& value);
    // The same, from what was read of the value once: its text as
    // storedRateText gives it and the number assign reads of it.
    struct Read {
        bool null = true;
        QString text;
        double number = 0;
    };
    static Read readOf(const QVariant& value);
    void assign(const QVariant& value, const Read& read);
    void clear(); // empty text, or 0

private:
    QString* mText = nullptr;
    double* mNumber = nullptr;
    QVariant* mStored = nullptr;
};

// A row of a rate table whose rates the check of a table row refuses (a rate
// of 0 or none, a bound that is no rate, the minimum above the maximum): it
// gives the classes it serves no rate of its method.
struct ZeroRateRow {
    bool userList = false; // of the user list, else of the norm table
    QString bacTec;
    double k1 = 0;
    QString min, max; // the rates as stored (storedRateText)
    QString refusal;  // why the row gives no rate (checkRateRow)
    bool operator==(const ZeroRateRow& o) const
    {
        return userList == o.userList && bacTec == o.bacTec && k1 == o.k1;
    }
};

// What the check of a table row (checkRateRow) says of the rates of a row:
// the pair it gives (single precision), or none and the row to be named.
struct RateRowVerdict {
    double min = 0, max = 0; // 0 while refused
    std::optional<ZeroRateRow> refused;
    // The pair as the results show a base rate (factorFormS, two decimals);
    // empty while refused. Made once for a row kept.
    QString shown;
};

// The row of the failure-rate list ARMILQRM that applies to the component
// (keys Bac, Tec, K1 of ComponentData) and up to four of its columns.
//   UseUserList != 0: the user list AwsDb, else the system database.
//   Columns: "Bacm", "QRM", "Parameter" (Mode 3), "" (Mode 2), or a comma list of
//            up to four of Armin, Armax, Tref, Dcode, BacTec, K1, handed back in
//            that order.
//   Mode: absent strict; 2 existence check; 3 parameter of the class (from the
//         snapshot BacTecListe); any other value lenient (a complexity above every
//         row falls back to the largest row).
// Result: "" when found; "K1max=" and the K1 of the row used after a lenient
// fall-back; "ABBRUCH" when no row applies (one code appended to slot 7).
QString LesSin(const QString& ComponentData, int UseUserList, const QString& Columns,
               LesSinValue Value1 = {}, LesSinValue Value2 = {}, LesSinValue Value3 = {},
               LesSinValue Value4 = {}, std::optional<int> Mode = std::nullopt);

// What the rate models of the norm and the handbook read of component data
// (readComponentInputs), read once with the key of its rates for data asked
// again, as LesSin reads that key; not read (and nothing looked up) for a text
// longer than LongestReadAhead.
ComponentInputs componentInputs(const QString& data);

// The rates of the row LesSin chose, with the columns "Armin,Armax,Tref,Dcode"
// (Mode as there), as the check of a table row takes them (RateRowVerdict); tref
// and dcode receive the row's Tref and Dcode as LesSin's Value3 and Value4. A
// row is checked once while the rows are kept (a run), however many positions
// take it. The result is LesSin's; the verdict is set when a row was chosen.
QString lookUpCheckedRates(const QString& ComponentData, int UseUserList, RateRowVerdict& verdict,
                           LesSinValue tref = {}, LesSinValue dcode = {}, std::optional<int> Mode = std::nullopt);
// As lookUpCheckedRates, pointing verdict to the verdict kept with the rows (to
// spare, holding a copy, where the rows are not kept) instead of copying it: valid
// until the next look-up. Left as it was where no row was chosen.
QString lookUpKeptRates(const QString& ComponentData, int UseUserList, const RateRowVerdict*& verdict,
                        RateRowVerdict& spare, LesSinValue tref, LesSinValue dcode, std::optional<int> Mode);

// A rate field of a table row as stored, for the check and the messages: a
// number in the program's form, a text as it stands, a Null as empty.
QString storedRateText(const QVariant& stored);
// Notes a row that gave a component no rate. The rows noted are kept, each
// once, until they are taken or a run's rate rows begin or end
// (rateRowsCache).
void noteZeroRateRow(const ZeroRateRow& row);
// The rows noted since the last taking, in the order met.
std::vector<ZeroRateRow> takeZeroRateRows();
// How often the rows noted were taken or forgotten: whoever keeps what a
// position noted knows when it is no longer noted.
quint64 zeroRateRowsTaken();

// The look-up key of the failure-rate list ARMILQRM: class code and technology,
// with the characters that variants sharing one row of rates have in common
// set to "0" (memories of NMOS and BiCMOS take the row of CMOS; relays,
// switches and group 58 by shareVariantCharacters).
QString sharedRateKey(QStringView bac, QStringView tec);
// The characters of a key (the class code followed by the technology, or its
// first three characters) that the variants of relays (group 53), switches (54)
// and group 58 share, set to "0". The rate key and the name key both take them
// from here, so that a class is named from the row its rate comes from.
void shareVariantCharacters(QString& key);

// The condition of a statement on ARMILQRM that selects the rows whose BacTec is
// like Pattern (Jet wildcards, case-insensitive); its parameters are appended to
// Params. Uses the index on BacTec where the pattern begins with fixed digits.
QString bacTecCondition(const QString& Pattern, QVariantList& Params);

// Junction temperature from power dissipation and the housing's thermal
// resistance (stress data Rtk, component data Rte, or table GECRTH with the
// air-flow correction of the fan speed FanSpeed, the run's Vl). Result: the range with one
// decimal, or "" when no temperature can be worked out. Appends Rtv/Rtr to slot
// 8 and the warnings RtrDat/RtrRef to slot 7; sets RunStr 24 to the raw Pin.
void LesRth(double FanSpeed, QString& Result);
