#pragma once

#include "lang/LabelSlots.h"
#include "platform/InstallSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The state every dialog relies on: installation values, the language code and
// the label tables. One object per run, handed to whoever needs it, so that a
// test can build a fresh one.
class MainModule : public InstallSettings
{
public:
    // Language code (the General variable x_lang).
    QString m_sLang = QStringLiteral("FRA");

    // Labels 1 to 2000; absent until a main language file was read.
    // Index n - 1 holds label n.
    std::optional<QStringList> m_asLabels;
    // Labels 2001 to 20000, loaded per block of 2000; index n - 1 holds label n.
    LabelSlots m_asExtraLabels;
    std::array<bool, 11> m_abExtraLoaded{}; // index = block number, 1 to 10
    bool m_bExtraReady = false;
    QString m_sExtraInstallPath;
    QString m_sExtraLang;

    // How language files are read; tests replace it to count or fail reads.
    // Empty means ReadTextFileAuto.
    std::function<QString(const QString &path)> m_readTextFile;
};
