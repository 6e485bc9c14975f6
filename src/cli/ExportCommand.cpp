// export: a profile of the domains' values on standard output.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/TextCodec.h"
#include "store/SettingsProfile.h"

#include <QCommandLineParser>
#include <QIODevice>

namespace {

int runExport(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    const QList<const DomainEntry *> domains = s.domainList(args, &code);
    if (domains.isEmpty())
        return code;
    const QString encoding = parser.value(QStringLiteral("encoding")).toLower();
    const bool utf8 = encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8");
    if (!encoding.isEmpty() && !utf8 && encoding != QLatin1String("windows-1252"))
        return s.fail(kExitUsage, s.say(kLabelUnknownEncoding, {parser.value(QStringLiteral("encoding"))}));
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat seat = s.seatOf(parser);
    if (const int readCode = s.readable(seat))
        return readCode;
    QList<ProfileSection> sections;
    for (const DomainEntry *domain : domains) {
        DomainState state;
        if (const int loadCode = s.load(seat, domain->def(), &state))
            return loadCode;
        sections << ProfileSection{&domain->def(), SavedValues(domain->def(), state)};
    }
    QByteArray bytes;
    if (const Outcome made = EncodeSettingsProfile(QStringLiteral(VELMOR_VERSION), sections, &bytes); !made)
        return s.fail(kExitRefused, s.outcomeText(made));
    if (utf8)
        bytes = DecodeAnsi(bytes).toUtf8(); // the same text, for editors on Linux
    if (!s.bytes || s.bytes->write(bytes) != bytes.size())
        return s.fail(kExitFile, s.say(kLabelCannotWrite, {QStringLiteral("-"), s.bytes ? s.systemReason(s.bytes->errorString()) : QString()}));
    return kExitOk;
}

} // namespace

const Command &ExportCommand()
{
    static const Command command{
        QStringLiteral("export"),
        QStringLiteral("export [DOMAIN|all]... [--encoding windows-1252|utf-8] [--user NAME]"),
        QStringLiteral("writes a profile of the domains' values to standard output"),
        QStringLiteral("Writes a profile, the domains' var.ini sections as a save writes them under\n"
                       "a first line naming the version, to standard output: windows-1252 with CR LF\n"
                       "(byte for byte as var.ini holds them), or UTF-8 without byte-order mark with\n"
                       "--encoding utf-8. import reads both."),
        {QCommandLineOption(QStringLiteral("encoding"),
                            QStringLiteral("windows-1252 (the default) or utf-8."), QStringLiteral("NAME"))},
        true,
        QStringLiteral("  0  written\n  2  the command line is wrong\n  3  a value a profile cannot hold\n"
                       "  4  a file or directory could not be read or written\n"),
        runExport};
    return command;
}
