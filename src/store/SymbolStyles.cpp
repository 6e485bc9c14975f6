/*
 * Builds the option lists of picture selectors whose choices are written as numbered setq lines.
 * The two public functions supply the look names and the comment text, and styles() numbers the
 * looks from 1 and pairs each with its picture control.
 */
#include "store/SymbolStyles.h"

namespace {

QString image(int n)
{
    return QStringLiteral("Image%1").arg(n);
}

// Option n has the value "n", a line text made of the setq line plus the comment and look, and
// picture Image<firstImage + n - 1>. For RoundStyleOptions("S", "c", 4), the third option is "3",
// "(setq S 3) ;c - rond plein" and Image6.
QList<ChoiceOption> styles(const QString &symbol, const QString &comment, const QStringList &looks, int firstImage)
{
    QList<ChoiceOption> options;
    for (int style = 1; style <= looks.size(); ++style) {
        const QString n = QString::number(style);
        options << ChoiceOption{n, "(setq " + symbol + " " + n + ") ;" + comment + looks[style - 1],
                                image(firstImage + style - 1)};
    }
    return options;
}

} // namespace

QList<ChoiceOption> ArrowStyleOptions(const QString &symbol, int firstImage)
{
    return styles(symbol, QStringLiteral("Style de la fléche des champ - < "),
                  {QStringLiteral("ouverte avec marque"), QStringLiteral("fermée avec marque"),
                   QStringLiteral("pleine avec marque"), QStringLiteral("ouverte sans marque"),
                   QStringLiteral("fermée sans marque"), QStringLiteral("pleine sans marque")},
                  firstImage);
}

QList<ChoiceOption> RoundStyleOptions(const QString &symbol, const QString &comment, int firstImage)
{
    return styles(symbol, comment + QStringLiteral(" - "),
                  {QStringLiteral("croix"), QStringLiteral("rond vide"), QStringLiteral("rond plein")}, firstImage);
}
