// Feeds arbitrary bytes to the plan-file reader. Whatever it reads must write and read back to a fixed
// point: a second write gives the bytes of the first (the first may normalise row order and columns).
#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace duxo::plans;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const AdtgReadResult read = readAdtg(bytes);
    if (!read.ok()) {
        if (read.error->german.isEmpty() || read.error->english.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray written = writeAdtg(read.table);
    const AdtgReadResult again = readAdtg(written);
    if (!again.ok() || writeAdtg(again.table) != written)
        std::abort();
    return 0;
}
