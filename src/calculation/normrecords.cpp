#include "calculation/normrecords.h"
#include "frame/database.h"
#include "frame/heapbytes.h"
#include "frame/program.h"

#include <QHash>

namespace {

class RecordModels : public ScopedCache {
public:
    QString record(const QString& dcode, QString (*read)(const QString&))
    {
        if (!usable())
            return read(dcode);
        const auto found = mRecords.constFind(dcode);
        if (found != mRecords.constEnd())
            return *found;
        QString rec = read(dcode);
        if (fits(heapBytes(dcode) + heapBytes(rec) + hashEntryBytes(qsizetype(2 * sizeof(QString)))))
            mRecords.insert(dcode, rec);
        return rec;
    }
    TemperatureModel model(QStringView dcode, QStringView bac, QStringView tec,
                           const std::function<TemperatureModel()>& make)
    {
        if (!usable())
            return make();
        QString key;
        key.reserve(dcode.size() + bac.size() + tec.size() + 2);
        key.append(dcode).append(QChar(0)).append(bac).append(QChar(0)).append(tec);
        const auto found = mModels.constFind(key);
        if (found != mModels.constEnd())
            return *found;
        const TemperatureModel m = make();
        if (fits(heapBytes(key) + hashEntryBytes(qsizetype(sizeof(QString) + sizeof(TemperatureModel)))))
            mModels.insert(key, m);
        return m;
    }
    void invalidate() noexcept override
    {
        mRecords.clear();
        mModels.clear();
        mBytes = 0;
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
    bool fits(qsizetype bytes)
    {
        if (mBytes + bytes > RecordModelsKeptBytes)
            return false;
        mBytes += bytes;
        return true;
    }
    QHash<QString, QString> mRecords;
    QHash<QString, TemperatureModel> mModels;
    qsizetype mBytes = 0;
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
