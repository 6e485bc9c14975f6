#pragma once

class QPainter;
class QRectF;

// The small drawing subjects of the About dialog, designed at 16 x 16.
enum class Subject { Bars, UserFolder, Chart, SteelProfile, BentBar, Layers, SectionLine, LevelMark, Pencil };
constexpr int kSubjectCount = 9;
void PaintSubject(QPainter &painter, const QRectF &rect, Subject subject);
