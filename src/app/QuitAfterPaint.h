#pragma once

class QWidget;

// Ends the application right after widget has been painted for the first
// time: the moment a user sees the window, for start-up measurements.
void QuitAfterFirstPaint(QWidget *widget);
