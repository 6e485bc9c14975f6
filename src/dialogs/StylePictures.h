#pragma once

#include <QPixmap>

class QStyle;

// Reading a PNG by file name makes Qt ask every installed image-format plugin
// (gif, ico, jpeg) whether it reads PNG, loading each library first: a
// millisecond or two before the first paint of any dialog with a frame, since
// Qt's Fusion style draws a group box's frame from a PNG of its own. This
// reads that picture with Qt's built-in PNG reader alone and leaves it where
// QPixmap looks before reading the file, so no plugin is loaded. Does nothing
// for another style. Returns the picture left there, null if none.
QPixmap PreloadStylePictures(const QStyle *style);
