// The .txt/.dat loader as the load command runs it: the file's bytes through CurrentShow
// (descrambling, the parse at fixed offsets, the value checks, the view's read-outs), and
// the legacy layout.
#include "fuzz/FrameForFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "results/DatScramble.h"
#include "results/LegacyResult.h"
#include "results/ResultLoad.h"
#include "shell/CMainFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMainFrame& frame = FuzzSupport::Frame();
    FuzzSupport::ResetRecords();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    frame.CurrentShow(FuzzSupport::PutInput(QStringLiteral("input.dat"), bytes));

    // The pure parts on the same text, the legacy layout included.
    const QByteArray text = ResultTextFromFileBytes(bytes);
    const LoadedResult r = ParseResultText(text);
    UnrepresentableField(r);
    LoadedTwoToneTimeMs(r);
    LoadedFixedTickMs(r);
    LoadedSweepScale(r, 600);
    ReportTextsOf(r);
    const LegacyResult legacy = ParseLegacyResult(text);
    LegacyTwoToneTimeMs(legacy);
    LegacySweepScaleOf(legacy, 2, 600);
    return 0;
}
