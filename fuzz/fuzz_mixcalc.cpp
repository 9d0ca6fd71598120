// MixCalc's field parsing and the checks of a button press on what the fields gave.
#include "fuzz/FuzzSupport.h"
#include "mixcalc/FieldExchange.h"
#include "mixcalc/RunChecks.h"

#include <QList>

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Init();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    // Fields separated by newlines, as the dialog's edits would hold them; the text both as
    // the 8-bit code page and as UTF-16.
    const QList<QByteArray> fields = bytes.split('\n');
    std::array<int32_t, 15> carriers{};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        for (const QString& text : {QString::fromLatin1(fields[i]), QString::fromUtf8(fields[i])}) {
            if (const std::optional<float> value = ParseFloatField(text)) {
                carriers[static_cast<std::size_t>(i % 15)] = CarrierTenths(*value);
                RangeTenths(*value);
            }
        }
    }
    // The first field as the carrier count, the last two as the IM range, a byte for the flags.
    RunCheckInput input;
    input.count = fields.isEmpty() ? 0 : fields.first().toInt();
    input.carriers = carriers;
    input.orderKnown = size > 0 && (data[0] & 1);
    input.checkRange = size > 0 && (data[0] & 2);
    if (fields.size() >= 2) {
        input.imFrom = RangeTenths(ParseFloatField(QString::fromLatin1(fields[fields.size() - 2])).value_or(0.0f));
        input.imTo = RangeTenths(ParseFloatField(QString::fromLatin1(fields.last())).value_or(0.0f));
    }
    RunCheckMessages(input);
    return 0;
}
