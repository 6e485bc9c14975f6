#pragma once

class Navigator;

// Makes every dialog the program has available to the navigator.
void RegisterDialogs(Navigator &navigator);
