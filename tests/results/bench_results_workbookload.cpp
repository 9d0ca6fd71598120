// Not a test: loads the crafted workbooks at growing sizes as the load command does and
// prints, per file, its size, the load's processor time and its peak memory, both above those
// of a process that loads nothing. Both must grow at most with the file's size.
// Usage: bench_results_workbookload [folder for the files] (default: a temporary folder)
#include "tests/results/CraftedWorkbooks.h"
#include "tests/results/MeasuredLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

struct Shape {
    const char* what;
    QList<int> sizes;
    std::function<QByteArray(int)> make;
};

void Measure(const QString& folder, const Shape& shape, const Measured& baseline)
{
    for (int n : shape.sizes) {
        const QByteArray bytes = shape.make(n);
        const QString path = folder + QStringLiteral("/crafted.xls");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return;
        file.close();
        const Measured m = InChild([&] { return LoadOutcome(path); });
        const QByteArray outcome = m.ended ? QByteArray(m.report).replace(QFile::encodeName(path) + ": ", "") : "did not end";
        std::printf("| %s, %d | %lld | %.0f | %.1f | %s |\n", shape.what, n, static_cast<long long>(bytes.size()),
                    (m.cpuSeconds - baseline.cpuSeconds) * 1000.0, (m.peakKb - baseline.peakKb) / 1024.0,
                    outcome.constData());
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const Shape shapes[] = {
        {"one string of 32,767 characters, cells", {1000, 2000, 4000, 8000, 16000},
         [](int n) { return Crafted::OneLongStringManyCells(n, 32767); }},
        {"sheet entries naming one sheet of as many cells", {7500, 15000, 30000, 60000},
         [](int n) { return Crafted::ManyEntriesOneSheet(n, n); }},
        {"256 sheet entries naming one sheet, cells", {7500, 15000, 30000, 60000},
         [](int n) { return Crafted::ManyEntriesOneSheet(256, n); }},
        {"numbers far apart in columns A and IV", {2048, 8192, 32768, 65536},
         [](int n) { return Crafted::FarApartCells(n); }},
    };
    const Measured baseline = InChild([] { return QByteArray(); });
    std::printf("| shape, size | file bytes | processor ms | peak MB | outcome |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Shape& shape : shapes)
        Measure(folder, shape, baseline);
    return 0;
}
