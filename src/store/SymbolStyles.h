#pragma once

#include "store/Domain.h"

// The picture selectors' option sets that several domains write with the same
// line texts: the field arrows and the cross / circle symbols.

// The six arrow styles of symbol (1 to 6), bound to the pictures
// Image<firstImage> to Image<firstImage + 5>.
QList<ChoiceOption> ArrowStyleOptions(const QString &symbol, int firstImage);

// Cross, hollow circle and filled circle (1 to 3) of symbol, each line
// commented "<comment> - croix" and so on, bound to Image<firstImage> onward.
QList<ChoiceOption> RoundStyleOptions(const QString &symbol, const QString &comment, int firstImage);
