#pragma once

// The program's dialogs, one instance of each at most.
enum class DialogKind {
    Menu,          // CChoixForm
    About,         // CAboutForm
    General,       // CGeneralForm
    Reinforcement, // CArmatureForm
    Steel,         // CMetalForm
    DoRizo,        // CRipaForm
    Prefab,        // CPrefaForm
    Mesh,          // CTreillisForm
    Maps           // CMapsForm
};
