#pragma once

#include "domains/prefab/PastilleForm.h"

// The Do-Rizo dialog: the block drawn for an element (slab or waiting bars)
// and its colour, then the field arrows, the connection at the disc's outlet,
// the proposed comments and the disc's insertion factor as in the Prefab
// dialog.
class CRipaForm : public PastilleForm
{
    Q_OBJECT

public:
    explicit CRipaForm(Session &session);
};
