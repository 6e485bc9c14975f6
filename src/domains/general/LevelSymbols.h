#pragma once

class QPainter;
class QRectF;

// The level symbols the add-on draws, shown above their colour fields. Drawn
// as vector shapes so that they stay sharp at any size and screen scale.
enum class LevelSymbol {
    PlanCircle,      // level in plan: a quartered circle
    SectionFilled,   // level in section: a filled downward triangle
    SectionEmpty,    // level in section: an empty downward triangle
    PlanCross,       // level in plan: a cross
    ElevationHollow, // level in elevation: a hollow mark on a stem with its line
    ElevationFilled  // level in elevation: the same mark filled
};
constexpr int kLevelSymbolCount = 6;

// The elevation marks are twice as wide as the others (32 x 16 against 16 x 16).
bool IsWideLevelSymbol(LevelSymbol symbol);

// Draws symbol over rect, keeping its proportions and centring it.
void PaintLevelSymbol(QPainter &painter, const QRectF &rect, LevelSymbol symbol);
