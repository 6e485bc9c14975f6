#include "cli/ConsoleOutput.h"

#include "platform/TextCodec.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

ConsoleDevice::ConsoleDevice(ConsoleBytes kind, Show show) : m_kind(kind), m_show(std::move(show))
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ConsoleDevice::writeData(const char *data, qint64 size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, size);
    QString text;
    if (m_kind == ConsoleBytes::Profile) {
        // export writes its profile whole: UTF-8 when it was asked for and
        // is valid as such, otherwise the files' own code page.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = DecodeAnsi(bytes);
    } else {
        // A character cut between two writes is completed by the next one.
        text = m_utf8.decode(bytes);
    }
    return text.isEmpty() || m_show(text) ? size : -1;
}

#ifdef Q_OS_WIN
namespace {
bool WriteToConsole(HANDLE console, const QString &text)
{
    const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        // Consoles take a limited amount at once: write in pieces.
        const DWORD piece = DWORD(qMin<qsizetype>(left, 8192));
        if (!WriteConsoleW(console, chars, piece, &written, nullptr) || written == 0)
            return false;
        chars += written;
        left -= written;
    }
    return true;
}
} // namespace
#endif

std::unique_ptr<QIODevice> OpenOutput(FILE *stream, ConsoleBytes kind)
{
#ifdef Q_OS_WIN
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return std::make_unique<ConsoleDevice>(kind, [handle](const QString &text) { return WriteToConsole(handle, text); });
    // A profile goes out byte for byte: no line end translated.
    _setmode(_fileno(stream), _O_BINARY);
#else
    Q_UNUSED(kind);
#endif
    auto file = std::make_unique<QFile>();
    if (!file->open(stream, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return nullptr;
    return file;
}
