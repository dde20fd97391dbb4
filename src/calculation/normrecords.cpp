#include "calculation/normrecords.h"
#include "frame/database.h"
#include "frame/heapbytes.h"
#include "frame/mappedarena.h"
#include "frame/program.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace {

// The tables, their keys and the models lie in an arena given back whole when
// the scope ends; the records' texts, handed out shared, lie in the heap.
class RecordModels : public ScopedCache {
public:
    RecordModels() { makeTables(); }

    QString record(const QString& dcode, QString (*read)(const QString&))
    {
        if (!usable())
            return read(dcode);
        const auto found = mRecords->find(QStringView(dcode));
        if (found != mRecords->end())
            return found->second;
        QString rec = read(dcode);
        if (fits(heapBytes(rec), dcode.size()))
            mRecords->emplace(mArena.copy(dcode), rec);
        return rec;
    }
    TemperatureModel model(QStringView dcode, QStringView bac, QStringView tec,
                           const std::function<TemperatureModel()>& make)
    {
        if (!usable())
            return make();
        // The key is formed on the stack, character by character: a look-up
        // that finds its model makes no string and calls nothing to copy.
        const qsizetype length = dcode.size() + bac.size() + tec.size() + 2;
        QVarLengthArray<char16_t, 64> chars(length);
        char16_t* out = std::copy_n(dcode.utf16(), dcode.size(), chars.data());
        *out++ = u'\0';
        out = std::copy_n(bac.utf16(), bac.size(), out);
        *out++ = u'\0';
        std::copy_n(tec.utf16(), tec.size(), out);
        const QStringView key(chars.data(), length);
        const auto found = mModels->find(key);
        if (found != mModels->end())
            return found->second;
        const TemperatureModel m = make();
        if (fits(0, length))
            mModels->emplace(mArena.copy(key), m);
        return m;
    }
    void invalidate() noexcept override
    {
        // The tables live in the arena: they go before it.
        mRecords.reset();
        mModels.reset();
        mArena.release();
        makeTables();
        mTextBytes = 0;
    }

private:
    // Whether the cache keeps now; forgets what no longer holds.
    bool usable()
    {
        if (!keeping())
            return false;
        const Program& p = prog();
        const quint64 now = p.SystDb ? p.SystDb->answersGeneration() : 0;
        if (now != mGeneration) {
            invalidate();
            mGeneration = now;
        }
        return true;
    }
    // Whether an entry with a text of textBytes in the heap and a key of
    // keyLength characters is kept: the arena's bytes, the entry's and the
    // texts' stay within the bound.
    bool fits(qsizetype textBytes, qsizetype keyLength)
    {
        constexpr qsizetype entry = 64; // the table's node and its share of the buckets
        const qsizetype bytes = textBytes + keyLength * qsizetype(sizeof(QChar)) + entry;
        if (qsizetype(mArena.taken()) + mTextBytes + bytes > RecordModelsKeptBytes)
            return false;
        mTextBytes += textBytes;
        return true;
    }
    void makeTables() noexcept
    {
        mRecords.emplace(&mArena);
        mModels.emplace(&mArena);
    }

    MappedArena mArena;
    std::optional<ArenaTextTable<QString>> mRecords;
    std::optional<ArenaTextTable<TemperatureModel>> mModels;
    qsizetype mTextBytes = 0; // of the records kept
    quint64 mGeneration = 0;
};

thread_local RecordModels recordModels;

} // namespace

ScopedCache& recordModelsCache()
{
    return recordModels;
}

QString keptRecord(const QString& dcode, QString (*read)(const QString& dcode))
{
    return recordModels.record(dcode, read);
}

TemperatureModel keptTemperatureModel(QStringView dcode, QStringView bac, QStringView tec,
                                      const std::function<TemperatureModel()>& make)
{
    return recordModels.model(dcode, bac, tec, make);
}
