/*
 * Binds a session to its program state and seams, and passes label lookups by an optional
 * observer.
 */
#include "dialogs/Session.h"

#include "lang/Language.h"

Session::Session(MainModule &module, MessageSeam &messageSeam, OpenFileSeam &openFileSeam, EndSeam &endSeam)
    : m(module), messages(messageSeam), openFile(openFileSeam), ending(endSeam), navigator(*this)
{
}

QString Session::legend(int n)
{
    // The observer runs only when set, and sees n before the lookup.
    if (legendObserver)
        legendObserver(n);
    return GetLegend(m, n);
}
