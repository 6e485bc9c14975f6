#pragma once

#include "domains/prefab/PastilleForm.h"

// The Prefab dialog: the brand of the prefabricated elements, the block colour
// and plan name, the field arrows, the connection at the disc's outlet, the
// proposed comments, the disc's insertion factor and number orientation.
class CPrefaForm : public PastilleForm
{
    Q_OBJECT

public:
    explicit CPrefaForm(Session &session);
};
