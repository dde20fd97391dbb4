#include "calculation/recordconstants.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <algorithm>
#include <array>

namespace {

double readConstant(const QString& record, QStringView key)
{
    return readLeadingNumber(GetParamView(record, key));
}

// The records met last, each with the constants read of it. A record has a
// few places by the address of its characters; a record asked anew takes an
// empty one of them, else the one whose turn it is. Holding the record's text
// keeps its characters where they are and as they are: no other text can
// have them while it is held, and a text shared is changed only in a copy.
class RecordConstants : public ScopedCache {
public:
    double of(const QString& record, QStringView key)
    {
        if (!keeping() || !record.data_ptr().isMutable() || key.isEmpty() || key.size() > KeyLength)
            return readConstant(record, key);
        Record& r = recordOf(record);
        for (size_t i = 0; i < r.count; ++i) {
            const Constant& c = r.constants[i];
            if (c.size == key.size() && std::equal(key.utf16(), key.utf16() + key.size(), c.key.begin()))
                return c.value;
        }
        const double value = readConstant(record, key);
        Constant& c = r.constants[r.count < r.constants.size() ? r.count++ : r.next++ % r.constants.size()];
        c.size = key.size();
        std::copy(key.utf16(), key.utf16() + key.size(), c.key.begin());
        c.value = value;
        return value;
    }
    void invalidate() noexcept override
    {
        mRecords.fill(Record{});
        mTurn = 0;
    }

private:
    static constexpr qsizetype KeyLength = 8;
    static constexpr size_t Ways = 4;
    struct Constant {
        std::array<char16_t, KeyLength> key{};
        qsizetype size = 0;
        double value = 0;
    };
    struct Record {
        QString text;
        std::array<Constant, 12> constants;
        size_t count = 0;
        size_t next = 0;
    };

    Record& recordOf(const QString& record)
    {
        const quintptr address = quintptr(record.constData());
        const size_t home = size_t((address >> 4) * 0x9E3779B97F4A7C15ull >> 58);
        for (size_t w = 0; w < Ways; ++w) {
            Record& r = mRecords[(home + w) % mRecords.size()];
            if (r.text.constData() == record.constData() && r.text.size() == record.size())
                return r;
        }
        size_t place = home + mTurn;
        for (size_t w = 0; w < Ways; ++w) {
            if (mRecords[(home + w) % mRecords.size()].text.isNull()) {
                place = home + w;
                break;
            }
        }
        mTurn = (mTurn + 1) % Ways;
        Record& r = mRecords[place % mRecords.size()];
        r = Record{};
        r.text = record;
        return r;
    }

    std::array<Record, 64> mRecords;
    size_t mTurn = 0;
};

thread_local RecordConstants recordConstants;

} // namespace

double recordConstant(const QString& record, QStringView key)
{
    return recordConstants.of(record, key);
}

ScopedCache& recordConstantsCache()
{
    return recordConstants;
}
