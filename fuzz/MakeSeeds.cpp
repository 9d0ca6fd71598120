// Writes the seed corpora of the result-file targets: the results the tests save, in every
// form the saver writes (.txt, .dat, the three spreadsheet layouts), with serials of several
// lengths. Usage: fuzz_make_seeds <folder>; the files go to <folder>/fuzz_resultload and
// <folder>/fuzz_workbook.
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "common/NumberFormat.h"
#include "results/ResultFiles.h"
#include "tests/results/ResultSamples.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UseCLocaleForNumbers();
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString texts = root + QStringLiteral("/fuzz_resultload/");
    const QString books = root + QStringLiteral("/fuzz_workbook/");
    QDir().mkpath(texts);
    QDir().mkpath(books);

    ResultData longSerial = AmpsFixedResult();
    longSerial.deviceSerial = "KS000300ABC";
    ResultData dbcSweep = AmpsSweepResult();
    dbcSweep.dbc = true;
    const struct {
        const char* name;
        ResultData data;
    } results[] = {{"fixed", AmpsFixedResult()}, {"sweep", AmpsSweepResult()},
                   {"longserial", longSerial}, {"dbcsweep", dbcSweep}};
    bool ok = true;
    for (const auto& r : results) {
        const QString name = QString::fromLatin1(r.name);
        ok &= SaveResultFile(texts + name + QStringLiteral(".txt"), r.data, SheetLayout::None);
        ok &= SaveResultFile(texts + name + QStringLiteral(".dat"), r.data, SheetLayout::None);
        const SheetLayout layouts[] = {SheetLayout::Fixed, SheetLayout::Split, SheetLayout::Detail};
        for (SheetLayout layout : layouts) {
            if ((layout == SheetLayout::Fixed) == r.data.sweep)
                continue;
            ok &= SaveResultFile(books + name + QString::number(int(layout)) + QStringLiteral(".xls"),
                                 r.data, layout);
        }
    }
    return ok ? 0 : 1;
}
