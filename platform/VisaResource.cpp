// Resource texts and the GPIB alias file.
#include <QRegularExpression>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/VisaResources.h"

namespace {

constexpr int kMaxBoard = 99;
constexpr int kMaxAddress = 99;
constexpr int kMaxHostChars = 253;
constexpr int kMaxAliasFileBytes = 65536;
constexpr char kDefaultDevice[] = "inst0";

// Texts are matched without regard to case, as VISA reads them.
const QRegularExpression& GpibPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^GPIB(\\d{0,2})::(\\d{1,2})::INSTR$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& SocketPattern()
{
    // Up to five digits match as a port, so 99999 gets through here and is turned down by the
    // range check in ParseSocket.
    static const QRegularExpression pattern(
        QStringLiteral("^TCPIP(\\d{0,2})::([A-Za-z0-9.-]+)::(\\d{1,5})::SOCKET$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& InstrPattern()
{
    // A host cannot hold a colon, so the optional group takes only a whole further part:
    // "TCPIP::box::INSTR" leaves it empty, "TCPIP::box::inst1::INSTR" captures "inst1".
    static const QRegularExpression pattern(
        QStringLiteral("^TCPIP(\\d{0,2})::([A-Za-z0-9.-]+)(?:::([A-Za-z0-9_,.]+))?::INSTR$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A left-out board number counts as 0, so "GPIB::7::INSTR" and "GPIB0::7::INSTR" give the same
// resource.
int BoardOf(const QString& digits) { return digits.isEmpty() ? 0 : digits.toInt(); }

// The patterns already limit the characters of a host; this adds the length limit and refuses a
// leading '-' or '.', which they let through.
bool HostAllowed(const QString& host)
{
    return host.size() <= kMaxHostChars && !host.startsWith(u'-') && !host.startsWith(u'.');
}

std::optional<VisaResource> ParseGpib(const QString& text)
{
    const auto match = GpibPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    VisaResource resource;
    resource.kind = VisaResource::Gpib;
    resource.board = BoardOf(match.captured(1));
    resource.address = match.captured(2).toInt();
    if (resource.board > kMaxBoard || resource.address > kMaxAddress)
        return std::nullopt;
    return resource;
}

std::optional<VisaResource> ParseSocket(const QString& text)
{
    const auto match = SocketPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int port = match.captured(3).toInt();
    // The range is checked on the int, before the cast to 16 bits, where 65537 would wrap to port
    // 1.
    if (port < 1 || port > 65535 || !HostAllowed(match.captured(2)))
        return std::nullopt;
    VisaResource resource;
    resource.kind = VisaResource::TcpSocket;
    resource.board = BoardOf(match.captured(1));
    resource.host = match.captured(2);
    resource.port = static_cast<quint16>(port);
    return resource;
}

std::optional<VisaResource> ParseInstr(const QString& text)
{
    const auto match = InstrPattern().match(text);
    if (!match.hasMatch() || !HostAllowed(match.captured(2)))
        return std::nullopt;
    VisaResource resource;
    resource.kind = VisaResource::TcpInstr;
    resource.board = BoardOf(match.captured(1));
    resource.host = match.captured(2);
    resource.deviceName =
        match.captured(3).isEmpty() ? QString::fromLatin1(kDefaultDevice) : match.captured(3);
    return resource;
}

}  // namespace

// Built from the parsed numbers, so different spellings end in one text: "gpib::07::instr" has
// board 0 and address 7 and gives "GPIB0::7::INSTR". The keys of the alias map depend on this.
QString VisaResource::Text() const
{
    switch (kind) {
    case Gpib:
        return QStringLiteral("GPIB%1::%2::INSTR").arg(board).arg(address);
    case TcpSocket:
        return QStringLiteral("TCPIP%1::%2::%3::SOCKET").arg(board).arg(host).arg(port);
    case TcpInstr:
        return QStringLiteral("TCPIP%1::%2::%3::INSTR").arg(board).arg(host, deviceName);
    }
    return {};
}

// Prefix and ending keep the three forms apart, so at most one parser accepts a text and the order
// of the attempts does not matter.
std::optional<VisaResource> ParseVisaResource(const QString& text)
{
    if (auto gpib = ParseGpib(text))
        return gpib;
    if (auto socket = ParseSocket(text))
        return socket;
    return ParseInstr(text);
}

VisaAliases ReadVisaAliases()
{
    VisaAliases aliases;
    const auto bytes = ReadExistingSettingFile(QString::fromLatin1(kVisaAliasFile),
                                               kMaxAliasFileBytes);
    if (!bytes)
        return aliases;
    int lineNo = 0;
    for (const QByteArray& raw : bytes->split('\n')) {
        // Blank and comment lines count too, so the trace names the line as an editor shows it.
        ++lineNo;
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Without '=' the index is -1 and left() gives the whole line, which may well parse as
        // GPIB; the empty target then gets the line ignored.
        const auto gpib = ParseGpib(line.left(equals).trimmed());
        const auto target = equals < 0 ? std::nullopt : ParseVisaResource(line.mid(equals + 1).trimmed());
        // A GPIB target is refused, so an alias leads to a TCPIP resource in one step and cannot
        // form a chain or a loop.
        if (!gpib || !target || target->kind == VisaResource::Gpib) {
            TraceOut("%s line %d ignored\n", kVisaAliasFile, lineNo);
            continue;
        }
        // When an address appears twice, the later line wins.
        aliases[gpib->Text()] = *target;
    }
    return aliases;
}
