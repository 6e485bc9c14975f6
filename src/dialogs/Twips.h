#pragma once

// Layout measures are designed in twips: 15 twips make one pixel at 96 dpi.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}
